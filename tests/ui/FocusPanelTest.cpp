// The keys' focus: moves by direction among the topmost live panel's usable controls, confirm
// and back, the hand-over between panels, what pointer use does to it, text fields under it,
// the mark drawn round it, and the focus keys of the keyboard and a gamepad.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "platform/app/InputUiBridge.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FocusPanel.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextInput.h"
#include "ui/UiTestScene.h"

namespace sd::uitest {
namespace {

// Drives the UI system's directional focus through a five-button panel and checks where the focus
// lands and which buttons were pressed. Tests queue navigation steps, keys, text or taps, and a
// frame must run before their effect is read. The fixture gives each button its own click counter,
// so a press that reaches the wrong control shows up. At the start no focus is visible, and the
// first navigation step is spent on showing it, which is why tests open with an extra Down. The
// last test feeds real key and gamepad names through the input systems instead of queuing steps
// directly.
class FocusKeys : public UiTestScene {
 protected:
  // A panel over the whole screen with a 2 x 2 grid of buttons and a wide one below them:
  //   A B
  //   C D
  //   Wide
  FocusKeys() {
    panel = &Element("Panel", 0, 0, kWidth, kHeight);
    focus = &panel->AddComponent<FocusPanel>();
    // Creation order matters: with no explicit first control set, the tests expect the focus to
    // start on A. Spelling out the tuple type once lets the remaining rows be plain braces.
    for (auto [name, x, y, w] : {std::tuple{"A", 40, 40, 100},
                                 {"B", 240, 40, 100},
                                 {"C", 40, 120, 100},
                                 {"D", 240, 120, 100},
                                 {"Wide", 40, 200, 300}})
      buttons[name] = &AddButton(name, x, y, w, 50, *panel);
  }
  // Position is relative to the parent. A button made here gets a counter in hits but no entry in
  // buttons, so tests that add extra ones keep the returned reference if they need it.
  Button& AddButton(const char* name, float x, float y, float w, float h, SceneObject& parent) {
    SceneObject& o = Element(name, x, y, w, h, &parent);
    o.AddComponent<Image>();
    auto& b = o.AddComponent<Button>();
    auto& target = ClickTarget();
    Wire(b.onClick, target);
    hits[&b] = &target;
    return b;
  }
  // Runs a full frame, so the move has been handled by the time this returns. Two calls are two
  // frames, never two moves in one.
  void Nav(UiNav move) {
    ui->PushNavigation(move);
    Frame();
  }
  // Reads the keys' focus, which is separate from ui->focused(), the text field being typed into.
  // An empty string means that no control has the focus.
  std::string Focused() const {
    Selectable* s = ui->navigationFocus();
    return s ? s->gameObject().name : "";
  }
  // Takes only the names of the five grid buttons, because the lookup goes through the buttons
  // map.
  int Hits(const char* name) { return hits[buttons[name]]->hits; }

  SceneObject* panel = nullptr;
  FocusPanel* focus = nullptr;
  std::map<std::string, Button*> buttons;
  std::map<Button*, UiClickTarget*> hits;
};

TEST_F(FocusKeys, ArrowsMoveToTheNearestControlInLineFirst) {
  // Wide is centred at x 190, with C at 90 and D at 290, so both are equally far sideways and the
  // table settles the tie on C. Moves with nothing in their direction, such as Left from A, keep
  // the focus where it is.
  const struct {
    const char* from;
    UiNav move;
    const char* to;
  } cases[] = {
      {"A", UiNav::Right, "B"}, {"B", UiNav::Left, "A"},    {"A", UiNav::Down, "C"},
      {"C", UiNav::Up, "A"},    {"D", UiNav::Down, "Wide"}, {"Wide", UiNav::Up, "C"},
      {"A", UiNav::Left, "A"},  {"A", UiNav::Up, "A"},      {"Wide", UiNav::Down, "Wide"},
      {"C", UiNav::Right, "D"}, {"B", UiNav::Down, "D"},
  };
  Nav(UiNav::Down);  // the first key shows the focus on the panel's first control
  ASSERT_EQ(Focused(), "A");
  for (const auto& k : cases) {
    // Every case restarts from its own control, so the end of one move does not become the start
    // of the next.
    focus->first = buttons[k.from];
    panel->SetActive(false);  // shown again, the panel places the focus on its first control
    Frame();
    panel->SetActive(true);
    Frame();
    ASSERT_EQ(Focused(), k.from);
    // Hiding the panel did not end key use, so this step moves at once instead of merely showing
    // the focus.
    Nav(k.move);
    EXPECT_EQ(Focused(), k.to) << "from " << k.from;
  }
}

TEST_F(FocusKeys, SubmitPressesTheFocusedButtonAndBackPressesThePanelsBack) {
  Nav(UiNav::Down);
  // The Down before this showed the focus on A, so Right reaches B and Submit must press B alone.
  Nav(UiNav::Right);
  Nav(UiNav::Submit);
  EXPECT_EQ(Hits("B"), 1);
  EXPECT_EQ(Hits("A"), 0);

  Nav(UiNav::Back);
  EXPECT_FALSE(ui->backTaken()) << "no back button: the key stays with the game";
  focus->back = buttons["Wide"];
  ui->PushNavigation(UiNav::Back);
  Frame();
  EXPECT_EQ(Hits("Wide"), 1);
  EXPECT_TRUE(ui->backTaken()) << "in the frame of the press";
  Frame();
  EXPECT_FALSE(ui->backTaken()) << "the next frame";
  buttons["Wide"]->interactable = false;
  Nav(UiNav::Back);
  EXPECT_EQ(Hits("Wide"), 1) << "an unusable back button is not pressed";
  EXPECT_FALSE(ui->backTaken());
}

TEST_F(FocusKeys, TheTopmostLivePanelHoldsTheFocus) {
  SceneObject& popup = Element("Popup", 100, 60, 200, 150);
  popup.AddComponent<FocusPanel>();
  auto& ok = AddButton("Ok", 150, 100, 100, 40, popup);
  auto& cancel = AddButton("Cancel", 150, 160, 100, 40, popup);
  Nav(UiNav::Down);
  EXPECT_EQ(Focused(), "Ok") << "the panel drawn last";
  Nav(UiNav::Down);
  EXPECT_EQ(Focused(), "Cancel");
  Nav(UiNav::Up);
  // The first Up went from Cancel to Ok. This one has nothing above it inside the popup and must
  // not escape to the panel underneath.
  Nav(UiNav::Up);
  EXPECT_EQ(Focused(), "Ok") << "the panel below is out of reach";

  auto& group = popup.AddComponent<CanvasGroup>();
  // Contrast with the step further down: a group that takes no input removes the popup from the
  // choice, whereas unusable buttons in a live popup still block the panel below.
  group.interactable = false;
  Frame();
  EXPECT_EQ(Focused(), "A") << "a panel that takes no input does not hold the keys";
  group.interactable = true;
  ok.interactable = cancel.interactable = false;
  Frame();
  EXPECT_EQ(Focused(), "") << "a live panel without a usable control holds the keys with no focus";
  // With no focus there is nothing to press, and the key must not fall through to A.
  Nav(UiNav::Submit);
  EXPECT_EQ(Hits("A"), 0);
  popup.SetActive(false);
  Frame();
  EXPECT_EQ(Focused(), "A") << "back to the panel below, on its first control";
}

TEST_F(FocusKeys, ControlsHiddenCoveredOrInANestedPanelAreNotInTheParentsFocus) {
  // B moves past the right edge but stays in A's row, so Right from A would still find it if
  // controls off the screen counted.
  buttons["B"]->gameObject().GetComponent<RectTransform>()->anchoredPosition = {kWidth + 50, -40};
  AddButton("Cover", 40, 120, 100, 50, *panel);  // drawn over C
  SceneObject& nested = Element("Nested", 0, 280, kWidth, 20, panel);
  nested.AddComponent<FocusPanel>().SetEnabled(false);
  AddButton("Inner", 40, 0, 100, 20, nested);
  Nav(UiNav::Down);
  Nav(UiNav::Right);
  EXPECT_EQ(Focused(), "D") << "B lies beside the screen: the one askew is next";
  Nav(UiNav::Left);
  EXPECT_EQ(Focused(), "Cover") << "C lies under Cover";
  // From Cover the first Down reaches Wide and the second reaches Inner, which shows that Inner is
  // in the parent's reach while the nested panel is off.
  Nav(UiNav::Down);
  Nav(UiNav::Down);
  EXPECT_EQ(Focused(), "Inner") << "a switched-off panel's controls belong to its parent";
  nested.GetComponent<FocusPanel>()->SetEnabled(true);
  Frame();
  EXPECT_EQ(Focused(), "Inner") << "the nested panel is drawn last: it takes the keys";
  Nav(UiNav::Up);
  EXPECT_EQ(Focused(), "Inner") << "nothing of the parent's is in its reach";
}

TEST_F(FocusKeys, APointerHidesTheFocusAndTheNextKeyOnlyShowsItAgain) {
  Nav(UiNav::Down);
  Nav(UiNav::Down);
  ASSERT_EQ(Focused(), "C");
  Tap({290, 65});  // B, with the mouse or a finger
  EXPECT_EQ(Hits("B"), 1);
  EXPECT_EQ(Focused(), "");
  // The focus comes back on the panel's first control, not on C where the keys had left it.
  Nav(UiNav::Submit);
  EXPECT_EQ(Focused(), "A");
  EXPECT_EQ(Hits("A"), 0) << "the first key after the pointer presses nothing";
  Nav(UiNav::Submit);
  EXPECT_EQ(Hits("A"), 1);
}

TEST_F(FocusKeys, ATextFieldUnderTheFocusTakesTypingAndItsOwnKeys) {
  auto addField = [this](const char* name, float y) -> TextInput& {
    SceneObject& o = Element(name, 40, y, 300, 20, panel);
    o.AddComponent<Image>();
    o.AddComponent<Text>();
    return o.AddComponent<TextInput>();
  };
  auto& field = addField("Field", 255);
  auto& next = addField("Next field", 278);
  // Four steps are needed: show A, then move to C, Wide and Field.
  Nav(UiNav::Down);
  Nav(UiNav::Down);
  Nav(UiNav::Down);
  Nav(UiNav::Down);
  ASSERT_EQ(Focused(), "Field");
  EXPECT_EQ(ui->focused(), &field) << "typing goes into the field";
  ui->PushText("hi");
  // Submit and Left go to the field being edited: the text stays "hi" and the focus does not move.
  // Up still leaves the field.
  Nav(UiNav::Submit);
  Nav(UiNav::Left);
  EXPECT_EQ(field.text, "hi");
  EXPECT_EQ(Focused(), "Field") << "Left stays with the caret while editing";
  Nav(UiNav::Up);
  EXPECT_EQ(Focused(), "Wide");
  EXPECT_EQ(ui->focused(), nullptr) << "leaving the field ends editing";
  EXPECT_EQ(Hits("Wide"), 0);
  Nav(UiNav::Down);
  // Tab is a text key, not a navigation step, so this checks that moving the typing focus also
  // moves the keys' focus.
  ui->PushKey(UiKey::Tab);
  Frame();
  EXPECT_EQ(ui->focused(), &next);
  EXPECT_EQ(Focused(), "Next field") << "Tab takes the keys' focus along";
}

TEST_F(FocusKeys, TheMarkIsDrawnRoundTheFocusedControlOnlyWhileKeysAreInUse) {
  focus->markColor = {0, 1, 0, 1};
  focus->markWidth = 4;
  auto markQuads = [this] {
    int n = 0;
    for (const DrawQuad& q : device.draws)
      if (!q.texture && q.color == Color{0, 1, 0, 1}) ++n;
    return n;
  };
  // Cleared before the frame so that the count covers that frame alone. The same is done before
  // each later count, since Nav and Tap run frames too.
  device.draws.clear();
  Frame();
  EXPECT_EQ(markQuads(), 0);
  Nav(UiNav::Down);
  device.draws.clear();
  Frame();
  // The mark is four plain quads, one for each side of the control.
  ASSERT_EQ(markQuads(), 4);
  // The widest quad is a horizontal side. A starts at x 40 and is 100 wide, so a 4 px mark starts
  // at 40 - 4 = 36 and spans 100 + 2 * 4 = 108.
  Rect outer{};
  for (const DrawQuad& q : device.draws)
    if (q.color == Color{0, 1, 0, 1} && q.dest.width > outer.width) outer = q.dest;
  EXPECT_FLOAT_EQ(outer.x, 36) << "round A (40..140), 4 px outside it";
  EXPECT_FLOAT_EQ(outer.width, 108);
  // This point is on the panel but on no button: a tap hides the mark even when it clicks nothing.
  Tap({5, 5});
  device.draws.clear();
  Frame();
  EXPECT_EQ(markQuads(), 0);
}

// The keyboard's and a pad's focus keys, through the input bridge: the pad's A and B arrive as
// "space" and "j", which from the keyboard stay the game's.
TEST_F(FocusKeys, TheKeyboardAndAPadMoveConfirmAndGoBack) {
  auto& input = engine.AddSystem(std::make_unique<InputSystem>());
  engine.AddSystem(std::make_unique<InputUiBridge>());
  ScriptedInput keys(input);
  focus->back = buttons["Wide"];
  auto press = [&](auto action) {
    action();
    Frame();
    Frame();  // the bridge runs after the UI in this engine: handled a frame later
  };
  // Shows the focus on A, so that the next key can move it to B.
  press([&] { keys.TapKey("down"); });
  press([&] { keys.TapKey("right"); });
  EXPECT_EQ(Focused(), "B");
  press([&] { keys.TapKey("space"); });
  press([&] { keys.TapKey("j"); });
  EXPECT_EQ(Hits("B"), 0) << "the keyboard's space and j are not the pad's A and B";
  EXPECT_EQ(Hits("Wide"), 0);
  press([&] { keys.TapKey("return"); });
  EXPECT_EQ(Hits("B"), 1);
  // Press and release are handled separately, and the count rises by one for the pair, so a
  // release must not confirm again.
  press([&] { keys.PressGamepadButton("a"); });
  press([&] { keys.ReleaseGamepadButton("a"); });
  EXPECT_EQ(Hits("B"), 2);
  press([&] { keys.PressGamepadButton("dpleft"); });
  press([&] { keys.ReleaseGamepadButton("dpleft"); });
  EXPECT_EQ(Focused(), "A");
  press([&] { keys.PressGamepadButton("b"); });
  press([&] { keys.ReleaseGamepadButton("b"); });
  EXPECT_EQ(Hits("Wide"), 1);
  // Escape takes the same path as the pad's B and presses the panel's back button, wherever the
  // focus is.
  press([&] { keys.TapKey("escape"); });
  EXPECT_EQ(Hits("Wide"), 2);
}

}  // namespace
}  // namespace sd::uitest
