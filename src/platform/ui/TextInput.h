// A one-line text field (e-mail, password, name): a touch focuses it, typed text arrives through
// the platform's text input (which shows the on-screen keyboard on phones), Backspace deletes,
// Enter submits and Tab moves to the next field. A password field shows one dot per character and
// keeps the typed text; a placeholder text shows while the field is empty.
#pragma once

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
  int characterLimit = 0;        // characters (not bytes); 0: no limit
  float caretBlinkRate = 0.85f;  // blinks per second
  float caretWidth = 3;          // canvas units
  SceneEvent onValueChanged;     // after typing or deleting changed the text
  SceneEvent onSubmit;           // Enter in the focused field

  bool isFocused() const;
  void Focus();
  void Unfocus();

  // Editing, as the focused field receives it.
  void Insert(const std::string& utf8);
  void DeleteBack();
  void Submit() { onSubmit.Invoke(); }

  // What the text component shows: the text, or a dot (U+2022) per character for a password.
  std::string DisplayText() const;
  Text* displayComponent() const;
  void SyncLook() override;

  static void Describe(TypeInfo<TextInput>& t);

 protected:
  void OnDisable() override;
};

}  // namespace sd
