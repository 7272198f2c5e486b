// Text fields: focus by touch, typing, deleting by whole characters, length limit, password dots,
// placeholder, Tab between fields, Enter submits, the keyboard request to the platform, editing in
// the middle of the text, the caret kept in view of a long text, and the focus look.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <functional>
#include <iterator>
#include <string>

#include "platform/app/SdlEventRouter.h"
#include "platform/input/InputSystem.h"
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

  // The last caret quad drawn (a plain quad in the text's colour), or null.
  const DrawQuad* Caret(const Color& textColor) const {
    for (auto q = device.draws.rbegin(); q != device.draws.rend(); ++q)
      if (q->texture == nullptr && q->color.r == textColor.r && q->color.g == textColor.g &&
          q->color.b == textColor.b)
        return &*q;
    return nullptr;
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

// A full field says so while the player types in it: one notice serves both fields of the
// screen, shows the limit while the focused field is full, and goes once it no longer is (a
// deletion, or the focus moving to a field with room).
TEST_F(TextFields, AFullFieldSaysItsLimitWhileItHasTheFocus) {
  SceneObject& noticeObject = Element("Limit", 20, 140, 300, 40);
  Text& notice = noticeObject.AddComponent<Text>();
  notice.SetEnabled(false);
  email->characterLimit = password->characterLimit = 4;
  email->limitNotice = password->limitNotice = &notice;
  const struct {
    std::function<void()> act;
    bool shown;
  } steps[] = {
      {[&] {
         email->Focus();
         Type("abc");
       },
       false},
      {[&] { Type("de"); }, true},  // the fourth character fills it, the fifth is refused
      {[&] { Key(UiKey::Backspace); }, false},
      {[&] { Type("z"); }, true},
      {[&] {
         password->Focus();
         Frame();
       },
       false},
      {[&] { Type("wxyz"); }, true},
      {[&] { Key(UiKey::Tab); }, true},  // onto the full e-mail field
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    steps[i].act();
    EXPECT_EQ(notice.enabled(), steps[i].shown);
    if (steps[i].shown) {
      EXPECT_EQ(notice.text, "Limit reached: 4 characters");
    }
  }
  EXPECT_EQ(email->text, "abcz");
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

TEST_F(TextFields, EditingKeysWorkAnywhereInTheText) {
  struct Case {
    const char* start;
    std::vector<UiKey> keys;
    const char* typed;
    const char* expected;
    size_t caret;  // characters from the start afterwards
  };
  const std::vector<Case> cases = {
      {"helo", {UiKey::Left}, "l", "hello", 4},
      {"world", {UiKey::Home}, "hello ", "hello world", 6},
      {"abc", {UiKey::Home, UiKey::Delete}, "", "bc", 0},
      {"abc", {UiKey::Home, UiKey::Right, UiKey::Backspace}, "", "bc", 0},
      {"aéb", {UiKey::Left, UiKey::Left, UiKey::Delete}, "", "ab", 1},      // whole characters
      {"abc", {UiKey::Home, UiKey::Left, UiKey::Backspace}, "", "abc", 0},  // nothing before
      {"abc", {UiKey::End, UiKey::Right, UiKey::Delete}, "!", "abc!", 4},   // nothing after
      {"abc", {UiKey::Home, UiKey::End}, "d", "abcd", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    email->text = c.start;  // set from code: the caret goes to the end
    email->Focus();
    Frame();
    for (UiKey k : c.keys) ui->PushKey(k);
    ui->PushText(c.typed);
    Frame();
    EXPECT_EQ(email->text, c.expected);
    EXPECT_EQ(email->caretCharacter(), c.caret);
  }
}

TEST_F(TextFields, HeldAndQuickKeysFromTheWindowAllCount) {
  // The window reports a held Backspace as repeated key-downs, and quick presses may land in the
  // same frame: every one of them edits.
  InputSystem input;
  SdlEventRouter router(input);
  email->Focus();
  Type("abcdef");
  auto keyDown = [&](SDL_Keycode key, bool repeat) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    router.Route(&e);
  };
  keyDown(SDLK_BACKSPACE, false);
  keyDown(SDLK_BACKSPACE, true);
  keyDown(SDLK_BACKSPACE, true);
  keyDown(SDLK_LEFT, false);
  keyDown(SDLK_DELETE, false);
  Frame();
  EXPECT_EQ(email->text, "ab");
}

TEST_F(TextFields, LongTextScrollsSoThatTheCaretStaysInTheField) {
  email->caretBlinkRate = 0;
  Color ink{0, 1, 0, 1};
  email->textComponent->color = ink;
  email->textComponent->wrap = false;
  email->Focus();
  device.draws.clear();
  Type(std::string(60, 'w'));  // far wider than the 300-pixel field
  const Rect box{20, 20, 300, 40};
  auto insideBox = [&](const DrawQuad& q) {
    return q.dest.x >= box.x - 0.5f && q.dest.x + q.dest.width <= box.x + box.width + 0.5f;
  };
  const DrawQuad* caret = Caret(ink);
  ASSERT_NE(caret, nullptr);
  EXPECT_TRUE(insideBox(*caret)) << caret->dest.x;
  EXPECT_GT(caret->dest.x, box.x + box.width / 2);  // at the end, on the right
  for (const DrawQuad& q : device.draws) {
    if (q.texture) {
      EXPECT_TRUE(insideBox(q)) << "text drawn outside the field at " << q.dest.x;
    }
  }

  for (int i = 0; i < 30; ++i) ui->PushKey(UiKey::Left);  // into the middle
  ui->PushText("X");
  Frame();
  EXPECT_EQ(email->text, std::string(30, 'w') + "X" + std::string(30, 'w'));
  caret = Caret(ink);
  ASSERT_NE(caret, nullptr);
  EXPECT_TRUE(insideBox(*caret)) << caret->dest.x;

  ui->PushKey(UiKey::Home);
  Frame();
  caret = Caret(ink);
  ASSERT_NE(caret, nullptr);
  EXPECT_NEAR(caret->dest.x, box.x, 4);  // scrolled back to the start
}

TEST_F(TextFields, TouchPlacesTheCaretBetweenCharacters) {
  email->textComponent->wrap = false;
  email->Focus();
  Type("iiiiiiiiii");
  Frame();
  Tap({20, 40});  // the left edge: before the first character
  EXPECT_EQ(email->caretCharacter(), 0u);
  Tap({300, 40});  // well after the text: its end
  EXPECT_EQ(email->caretCharacter(), 10u);
  password->textComponent->wrap = false;
  password->Focus();
  Type("secret");
  Frame();
  Tap({22, 100});  // a password places the caret by its dots
  EXPECT_EQ(password->caretCharacter(), 0u);
  Type("my");
  EXPECT_EQ(password->text, "mysecret");
}

TEST_F(TextFields, TheFocusedFieldShowsItsFocus) {
  Image& emailBox = *email->GetComponent<Image>();
  Image& passwordBox = *password->GetComponent<Image>();
  email->Focus();
  Frame();
  EXPECT_EQ(emailBox.tint(), email->focusedColor);
  EXPECT_EQ(passwordBox.tint(), password->normalColor);
  Key(UiKey::Tab);
  EXPECT_EQ(emailBox.tint(), email->normalColor);
  EXPECT_EQ(passwordBox.tint(), password->focusedColor);
}

}  // namespace
}  // namespace sd::uitest
