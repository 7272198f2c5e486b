// Typed text.
#include "menus/TextTyper.h"

#include "platform/core/Log.h"

namespace menus {

// Reveals a message in a text component bit by bit from a routine that Start or Reset launches,
// with typing_ holding the routine's id. Complete stops that routine and puts the full message up.
// Init only stores a text that Start prefers to the component's own, so it has to be called before
// Start to have an effect.
void TextTyper::Describe(sd::TypeInfo<TextTyper>& t) {
  t.Field("letterPause", &TextTyper::letterPause)
      .Field("typeSound1", &TextTyper::typeSound1)
      .Field("typeSound2", &TextTyper::typeSound2)
      .Field("text", &TextTyper::text)
      .Method("Complete", &TextTyper::Complete);
}

void TextTyper::Init(const std::string& value) {
  textComp = value;
}

void TextTyper::Start() {
  if (!text) text = gameObject().GetComponent<sd::Text>();
  if (!text) return;
  message = textComp.empty() ? text->text : textComp;
  text->text.clear();
  typing_ = StartRoutine(TypeText());
}

void TextTyper::Reset(const std::string& value) {
  if (!text) text = gameObject().GetComponent<sd::Text>();
  if (!text) return;
  text->text.clear();
  message = value;
  typing_ = StartRoutine(TypeText());
}

void TextTyper::Complete() {
  if (typing_) StopRoutine(typing_);
  typing_ = 0;
  if (text) text->text = message;
}

sd::Routine TextTyper::TypeText() {
  // The routine types from its own copy, so a later change of message does not alter the text it
  // is walking through.
  const std::string typed = message;
  for (size_t i = 0; i < typed.size(); ++i) {
    text->text.push_back(typed[i]);
    // A character written in several bytes appears whole.
    const bool more =
        i + 1 < typed.size() && (static_cast<unsigned char>(typed[i + 1]) & 0xC0) == 0x80;
    // For é (bytes C3 A9) the step at C3 sees A9 next and skips the pause, so one pause follows
    // the whole character.
    if (more) continue;
    if (typeSound1 && typeSound2) co_await sd::NextFrame{};
    co_await sd::Seconds{letterPause};
  }
  typing_ = 0;
  sd::Log::Info("Done");
}

}  // namespace menus
