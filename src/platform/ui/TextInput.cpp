// Text field editing by code points, masking and placeholder.
#include "platform/ui/TextInput.h"

#include "platform/core/Reflection.h"

#include "platform/ui/UiSystem.h"

namespace sd {

namespace {
bool IsContinuationByte(unsigned char c) {
  return (c & 0xC0) == 0x80;
}

size_t CountCodePoints(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s)
    if (!IsContinuationByte(c)) ++n;
  return n;
}

// Typed text without control characters (a stray newline or tab must not enter a field).
std::string Printable(const std::string& utf8) {
  std::string out;
  for (unsigned char c : utf8)
    if (c >= 0x20 && c != 0x7F) out += static_cast<char>(c);
  return out;
}
}  // namespace

void TextInput::Describe(TypeInfo<TextInput>& t) {
  t.Base<Selectable>();
  t.Field("text", &TextInput::text);
  t.Field("textComponent", &TextInput::textComponent);
  t.Field("placeholder", &TextInput::placeholder);
  t.Field("isPassword", &TextInput::isPassword);
  t.Field("characterLimit", &TextInput::characterLimit);
  t.Field("caretBlinkRate", &TextInput::caretBlinkRate);
  t.Field("caretWidth", &TextInput::caretWidth);
  t.Field("onValueChanged", &TextInput::onValueChanged);
  t.Field("onSubmit", &TextInput::onSubmit);
  t.Method("Focus", &TextInput::Focus);
  t.Method("Unfocus", &TextInput::Unfocus);
}

bool TextInput::isFocused() const {
  UiSystem* ui = UiSystem::Get();
  return ui && ui->focused() == this;
}

void TextInput::Focus() {
  if (UiSystem* ui = UiSystem::Get(); ui && IsInteractable()) ui->SetFocus(this);
}

void TextInput::Unfocus() {
  if (UiSystem* ui = UiSystem::Get(); ui && ui->focused() == this) ui->SetFocus(nullptr);
}

void TextInput::Insert(const std::string& utf8) {
  std::string typed = Printable(utf8);
  if (typed.empty()) return;
  std::string before = text;
  // Whole characters only: a limit never cuts a multi-byte character in half.
  size_t count = CountCodePoints(text);
  for (size_t i = 0; i < typed.size();) {
    size_t end = i + 1;
    while (end < typed.size() && IsContinuationByte(static_cast<unsigned char>(typed[end]))) ++end;
    if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit)) break;
    text.append(typed, i, end - i);
    ++count;
    i = end;
  }
  if (text != before) onValueChanged.Invoke();
}

void TextInput::DeleteBack() {
  if (text.empty()) return;
  size_t end = text.size() - 1;
  while (end > 0 && IsContinuationByte(static_cast<unsigned char>(text[end]))) --end;
  text.erase(end);
  onValueChanged.Invoke();
}

std::string TextInput::DisplayText() const {
  if (!isPassword) return text;
  std::string dots;
  for (size_t i = 0, n = CountCodePoints(text); i < n; ++i) dots += "\xE2\x80\xA2";  // U+2022
  return dots;
}

Text* TextInput::displayComponent() const {
  if (Text* t = textComponent.get()) return t;
  return GetComponent<Text>();
}

void TextInput::SyncLook() {
  if (Text* t = displayComponent()) t->text = DisplayText();
  if (Text* p = placeholder.get(); p && p != displayComponent()) p->SetEnabled(text.empty());
}

void TextInput::OnDisable() {
  Selectable::OnDisable();
  Unfocus();
}

}  // namespace sd
