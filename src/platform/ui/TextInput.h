// A one-line text field (e-mail, password, name): a touch focuses it and places the caret, typed
// text arrives through the platform's text input (which shows the on-screen keyboard on phones and
// carries input methods), and the editing keys work anywhere in the text: arrows, Home, End,
// Backspace, Delete; Enter submits and Tab moves to the next field. The field scrolls its text so
// that the caret stays in view and tints its box while it has the focus. A password field shows
// one dot per character and keeps the typed text; a placeholder text shows while the field is
// empty. A field with a character limit says so once the limit is reached: while it has the
// focus and is full, its limit notice shows "Limit reached: N characters" (one notice may serve
// several fields).
#pragma once

#include <cstddef>
#include <string>

#include "platform/core/SceneEvent.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace sd {

class TextInput : public Selectable {
 public:
  std::string text;         // what was typed (UTF-8); code may set it directly
  Ref<Text> textComponent;  // shows the text; unset: the Text on this object
  Ref<Text> placeholder;    // shown while the text is empty
  bool isPassword = false;
  int characterLimit = 0;                  // characters (not bytes); 0: no limit
  Ref<Text> limitNotice;                   // shown while the focused field is full; may be unset
  float caretBlinkRate = 0.85f;            // blinks per second
  float caretWidth = 3;                    // canvas units
  Color focusedColor{1, 0.96f, 0.78f, 1};  // tint of the box while the field has the focus
  SceneEvent onValueChanged;               // after typing or deleting changed the text
  SceneEvent onSubmit;                     // Enter in the focused field

  bool isFocused() const;
  void Focus();
  void Unfocus();

  // Editing at the caret, as the focused field receives it.
  void Insert(const std::string& utf8);
  void DeleteBack();
  void DeleteForward();
  void MoveCaret(int characters);  // negative: to the left
  void CaretHome() { caret_ = 0; }
  void CaretEnd() { caret_ = text.size(); }
  void Submit() { onSubmit.Invoke(); }
  // Puts the caret at the character boundary nearest a screen x (a touch in the field).
  void PlaceCaretAt(float screenX);

  // The caret as a count of characters from the start of the text.
  size_t caretCharacter() const;

  // What the text component shows: the text, or a dot (U+2022) per character for a password.
  std::string DisplayText() const;
  Text* displayComponent() const;
  void SyncLook() override;

  static void Describe(TypeInfo<TextInput>& t);

 protected:
  void OnDisable() override;
  Color NormalLook() const override;
  void OnPointerDown(Vec2 screenPos) override;

 private:
  // Brings the caret back onto a character boundary of the text (code may have changed it).
  void KeepCaretValid();
  // The caret's byte offset in the shown text (dots are three bytes each).
  size_t DisplayCaret() const;
  // Shows the limit notice while this field has the focus and is full; hides it once this field
  // no longer is (a notice another field shows is left alone).
  void SyncLimitNotice();

  size_t caret_ = 0;           // byte offset into text, on a character boundary
  std::string seenText_;       // text as the field last left it; another value came from code
  bool showingLimit_ = false;  // this field showed the limit notice
};

}  // namespace sd
