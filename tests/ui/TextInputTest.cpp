// Text fields: focus by touch, typing, deleting by whole characters, length limit, password dots,
// placeholder, Tab between fields, Enter submits, and the keyboard request to the platform.
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextInput.h"
#include "ui/UiTestScene.h"

namespace sd::uitest {
namespace {

class TextFields : public UiTestScene {
 protected:
  TextFields() {
    email = &Field("Email", 20, "E-mail");
    password = &Field("Password", 80, "Password");
    password->isPassword = true;
  }

  TextInput& Field(const std::string& name, float y, const std::string& hint) {
    SceneObject& box = Element(name, 20, y, 300, 40);
    box.AddComponent<Image>();
    TextInput& input = box.AddComponent<TextInput>();
    SceneObject& textObject = Element(name + "Text", 0, 0, 300, 40, &box);
    input.textComponent = &textObject.AddComponent<Text>();
    SceneObject& hintObject = Element(name + "Hint", 0, 0, 300, 40, &box);
    Text& hintText = hintObject.AddComponent<Text>();
    hintText.text = hint;
    input.placeholder = &hintText;
    return input;
  }
  void Type(const std::string& s) {
    ui->PushText(s);
    Frame();
  }
  void Key(UiKey k) {
    ui->PushKey(k);
    Frame();
  }

  TextInput* email = nullptr;
  TextInput* password = nullptr;
};

TEST_F(TextFields, PasswordShowsDotsAndKeepsTheTypedText) {
  Tap({100, 100});
  ASSERT_TRUE(password->isFocused());
  Type("s3cr");
  Type("et");
  EXPECT_EQ(password->text, "s3cret");
  EXPECT_EQ(password->textComponent->text, "••••••");
  EXPECT_FALSE(password->placeholder->enabled());
  int dotsDrawn = device.CountCovered(20, 80, 320, 120);
  EXPECT_GT(dotsDrawn, 0);
}

TEST_F(TextFields, PlainFieldShowsItsTextAndThePlaceholderOnlyWhileEmpty) {
  Frame();
  EXPECT_TRUE(email->placeholder->enabled());
  Tap({100, 40});
  Type("me@example.org");
  EXPECT_EQ(email->textComponent->text, "me@example.org");
  EXPECT_FALSE(email->placeholder->enabled());
  email->text.clear();  // cleared from code, as the title menu does
  Frame();
  EXPECT_EQ(email->textComponent->text, "");
  EXPECT_TRUE(email->placeholder->enabled());
}

TEST_F(TextFields, BackspaceAndLimitWorkOnWholeCharacters) {
  email->characterLimit = 4;
  UiClickTarget& changes = ClickTarget();
  Wire(email->onValueChanged, changes);
  email->Focus();
  Type("aé");
  Type("\n\t");  // control characters never enter a field
  Type("bcd");
  EXPECT_EQ(email->text, "aébc");
  EXPECT_EQ(changes.hits, 2);
  Key(UiKey::Backspace);
  Key(UiKey::Backspace);
  Key(UiKey::Backspace);
  EXPECT_EQ(email->text, "a");
  Key(UiKey::Backspace);
  Key(UiKey::Backspace);  // nothing left: no change
  EXPECT_EQ(email->text, "");
  EXPECT_EQ(changes.hits, 6);
}

TEST_F(TextFields, TabMovesFocusAndEnterSubmits) {
  UiClickTarget& submits = ClickTarget();
  Wire(password->onSubmit, submits);
  Tap({100, 40});
  Type("a@b.c");
  Key(UiKey::Tab);
  EXPECT_TRUE(password->isFocused());
  Type("pw");
  Key(UiKey::Return);
  EXPECT_EQ(submits.hits, 1);
  EXPECT_EQ(email->text, "a@b.c");
  EXPECT_EQ(password->text, "pw");
  Key(UiKey::Tab);  // wraps round to the first field
  EXPECT_TRUE(email->isFocused());
  Key(UiKey::ShiftTab);
  EXPECT_TRUE(password->isFocused());
  Key(UiKey::Return);
  EXPECT_EQ(submits.hits, 2);
}

TEST_F(TextFields, TabSkipsFieldsThatCannotBeUsed) {
  TextInput& name = Field("Name", 140, "Name");
  password->interactable = false;
  email->Focus();
  Key(UiKey::Tab);
  EXPECT_TRUE(name.isFocused());
}

TEST_F(TextFields, KeyboardIsRequestedWhileAFieldHasFocus) {
  Tap({100, 40});
  EXPECT_EQ(keyboardRequests, std::vector<bool>({true}));
  Tap({100, 100});  // straight to the next field: the keyboard stays up
  EXPECT_TRUE(password->isFocused());
  EXPECT_EQ(keyboardRequests, std::vector<bool>({true, true}));
  Tap({380, 280});  // empty screen: editing ends
  EXPECT_EQ(ui->focused(), nullptr);
  EXPECT_EQ(keyboardRequests, std::vector<bool>({true, true, false}));
  Type("ignored");
  EXPECT_EQ(email->text, "");
  EXPECT_EQ(password->text, "");
}

TEST_F(TextFields, HidingTheFocusedFieldEndsEditing) {
  email->Focus();
  ASSERT_TRUE(email->isFocused());
  email->gameObject().SetActive(false);
  EXPECT_EQ(ui->focused(), nullptr);
  EXPECT_EQ(keyboardRequests.back(), false);
  Type("x");
  EXPECT_EQ(email->text, "");
}

TEST_F(TextFields, CaretIsDrawnAfterTheTextOfTheFocusedField) {
  email->caretBlinkRate = 0;  // steady caret: no dependence on the frame clock
  email->textComponent->color = {0, 1, 0, 1};
  email->Focus();
  Frame();
  auto isCaret = [](const DrawQuad& q) {
    return q.texture == nullptr && q.color.g == 1 && q.color.r == 0;
  };
  int carets = 0;
  float caretX = 0;
  for (const DrawQuad& q : device.draws)
    if (isCaret(q)) ++carets, caretX = q.dest.x;
  EXPECT_EQ(carets, 1);
  float emptyCaretX = caretX;
  device.draws.clear();
  Type("wide text");
  for (const DrawQuad& q : device.draws)
    if (isCaret(q)) caretX = q.dest.x;
  EXPECT_GT(caretX, emptyCaretX + 40);
}

}  // namespace
}  // namespace sd::uitest
