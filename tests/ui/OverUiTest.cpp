// The per-finger over-UI test and the hit order behind it.
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/UiTestScene.h"

namespace sd::uitest {
namespace {

// Checks which element a screen point hits and whether each finger counts as being over the UI.
// The fixture puts one button at (10, 10) to (70, 70), clear of the elements that the tests add.
// Finger tests queue events with Finger, let Frame process them, and then ask by finger id. The
// hit order test uses no fingers: it calls Layout after each change and then Raycast.
class OverUi : public UiTestScene {
 protected:
  OverUi() {
    SceneObject& pause = Element("PauseButton", 10, 10, 60, 60);
    pause.AddComponent<Image>();
    pause.AddComponent<Button>();
  }
};

TEST_F(OverUi, AnsweredPerFinger) {
  Finger(1, UiPointerPhase::Began, {30, 30});    // on the button
  Finger(2, UiPointerPhase::Began, {300, 200});  // free screen
  Frame();
  EXPECT_TRUE(UiSystem::IsPointerOverUI(1));
  EXPECT_FALSE(UiSystem::IsPointerOverUI(2));
  EXPECT_FALSE(UiSystem::IsPointerOverUI(7)) << "a finger the UI never saw";

  Finger(1, UiPointerPhase::Stationary, {30, 30});
  // The answer follows where the finger is now, not where it began: (40, 40) lies inside the
  // button's 10 to 70 span.
  Finger(2, UiPointerPhase::Moved, {40, 40});  // slides onto the button
  Frame();
  EXPECT_TRUE(UiSystem::IsPointerOverUI(1));
  EXPECT_TRUE(UiSystem::IsPointerOverUI(2));
}

TEST_F(OverUi, LiftedFingerKeepsItsAnswerForItsLastFrameOnly) {
  Finger(1, UiPointerPhase::Began, {30, 30});
  Frame();
  Finger(1, UiPointerPhase::Ended, {30, 30});
  Frame();
  EXPECT_TRUE(UiSystem::IsPointerOverUI(1));
  // No event is queued for finger 1 here, so this is the first frame without it and its answer
  // drops to false.
  Frame();
  EXPECT_FALSE(UiSystem::IsPointerOverUI(1));
}

TEST_F(OverUi, OnlyRaycastTargetsAndBlockingGroupsCount) {
  SceneObject& label = Element("Label", 100, 100, 100, 40);
  label.AddComponent<Text>().text = "Score";
  SceneObject& overlay = Element("Overlay", 200, 100, 100, 100);
  CanvasGroup& group = overlay.AddComponent<CanvasGroup>();
  overlay.AddComponent<Image>();
  // Each finger tests one element: (150, 120) lies only in the label and (250, 150) only in the
  // overlay.
  Finger(1, UiPointerPhase::Began, {150, 120});
  Finger(2, UiPointerPhase::Began, {250, 150});
  Frame();
  EXPECT_FALSE(UiSystem::IsPointerOverUI(1)) << "a text is no raycast target by default";
  EXPECT_TRUE(UiSystem::IsPointerOverUI(2));
  // Finger 2 does not move, so the flag alone must change its answer in the next frame.
  group.blocksRaycasts = false;
  Finger(2, UiPointerPhase::Stationary, {250, 150});
  Frame();
  EXPECT_FALSE(UiSystem::IsPointerOverUI(2)) << "the group lets touches through";
}

TEST_F(OverUi, LaterSiblingsAndHigherCanvasesAreHitFirst) {
  SceneObject& below = Element("Below", 100, 100, 100, 100);
  below.AddComponent<Image>();
  SceneObject& above = Element("Above", 150, 150, 100, 100);
  above.AddComponent<Image>();
  ui->Layout();
  // (175, 175) lies in both boxes, which overlap from 150 to 200, so the later sibling wins; (120,
  // 120) lies only in the first.
  EXPECT_EQ(ui->Raycast({175, 175}), &above);
  EXPECT_EQ(ui->Raycast({120, 120}), &below);

  SceneObject& popupCanvas = engine.CreateObject("Popup");
  popupCanvas.AddComponent<Canvas>().referenceResolution = {kWidth, kHeight};
  popupCanvas.GetComponent<Canvas>()->sortingOrder = 5;
  SceneObject& popup = Element("PopupPanel", 100, 100, 50, 50, &popupCanvas);
  popup.AddComponent<Image>();
  // At (120, 120) both Below and the popup panel qualify. With orders 10 and 5 the first canvas
  // wins, with 0 and 5 the popup does.
  canvas->sortingOrder = 10;  // the first canvas now draws on top despite its creation order
  ui->Layout();
  EXPECT_EQ(ui->Raycast({120, 120}), &below);
  canvas->sortingOrder = 0;
  ui->Layout();
  EXPECT_EQ(ui->Raycast({120, 120}), &popup);
}

TEST_F(OverUi, ATouchRightAfterAClickThatClosesAPanelGoesThrough) {
  SceneObject& under = Element("Under", 100, 100, 50, 50);
  under.AddComponent<Image>();
  UiClickTarget& underClicks = ClickTarget();
  Wire(under.AddComponent<Button>().onClick, underClicks);
  SceneObject& panel = Element("Panel", 100, 100, 200, 150);
  panel.AddComponent<Image>();
  // Close covers the same square as Under, 100 to 150 on both axes, so one point can press either.
  SceneObject& close = Element("Close", 0, 0, 50, 50, &panel);
  close.AddComponent<Image>();
  close.AddComponent<Button>().onClick.AddListener([&] { panel.SetActive(false); });
  Finger(1, UiPointerPhase::Began, {120, 120});
  Frame();
  Finger(1, UiPointerPhase::Ended, {120, 120});
  // The order of these two events matters: finger 1's lift must close the panel before finger 2's
  // press is matched to an element, or the press would land on Close.
  Finger(2, UiPointerPhase::Began, {120, 120});  // same frame, after the click
  Frame();
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_TRUE(UiSystem::IsPointerOverUI(1)) << "lifted on the close button";
  Finger(2, UiPointerPhase::Ended, {120, 120});
  Frame();
  EXPECT_EQ(underClicks.hits, 1) << "the second touch pressed what lay under the closed panel";
}

}  // namespace
}  // namespace sd::uitest
