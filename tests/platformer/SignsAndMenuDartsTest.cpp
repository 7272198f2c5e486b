// Tutorial signs (the control they teach comes back with them and stays; the hint follows the
// character; a spare dart pickup is kept) and the dart-throw menu buttons (one throw at a time,
// the action runs once the dart has hit).
#include <gtest/gtest.h>

#include "platform/physics/CircleCollider.h"
#include "platformer/ControllerInput.h"
#include "platformer/DartButtonManager.h"
#include "platformer/DartButtonUI.h"
#include "platformer/DartChooseUiFx.h"
#include "platformer/InformationSign.h"
#include "platformer/ItemType.h"
#include "platformer/PlaySceneSupport.h"

namespace {

using platformer::ControllerInput;

class SignsAndMenuDartsTest : public platformertest::PlaySceneTest {
 protected:
  float HeroX() { return Hero().transform().position().x; }
  void Place(float x) {
    Hero().transform().SetPosition({x, 0.66f, 0});
    sd::Physics::SyncTransforms();
  }
};

TEST_F(SignsAndMenuDartsTest, ASignBringsItsButtonBackForGoodAndShowsItsHintOnlyNearby) {
  StartLevel();
  sd::SceneObject& jumpButton = sd::CreateObject("JumpButton");
  ControllerInput::Instance->btnJump = &jumpButton;
  const float home = HeroX();
  sd::SceneObject& o = sd::CreateObject("Sign");
  o.SetActive(false);
  o.transform().SetPosition({home + 5, 1, 0});
  auto& sign = o.AddComponent<platformer::InformationSign>();
  sign.activeButton = platformer::InformationSign::SetButton::Jump;
  sd::SceneObject& hint = sd::CreateObject("Hint");
  sign.inforContainer = &hint;
  sd::SceneObject& pickup = sd::CreateObject("SparePickup");
  pickup.AddComponent<sd::CircleCollider>().SetRadius(0.2f);
  pickup.AddComponent<platformer::ItemType>().itemType = platformer::ItemType::Type::dart;
  pickup.SetActive(false);
  sign.spawnItem = true;
  sign.item = &pickup;
  o.SetActive(true);
  StepSeconds(1.2f);
  EXPECT_FALSE(jumpButton.activeSelf());
  EXPECT_FALSE(hint.activeSelf());
  Place(home + 5);
  StepSeconds(0.2f);
  EXPECT_TRUE(jumpButton.activeSelf());
  EXPECT_TRUE(hint.activeSelf());
  Place(home);
  StepSeconds(0.2f);
  EXPECT_FALSE(hint.activeSelf());
  EXPECT_TRUE(jumpButton.activeSelf());  // stays
  // The refill keeps one spare pickup at a time.
  StepSeconds(4.5f);
  EXPECT_EQ(sd::FindObjectsOfType<platformer::ItemType>().size(), 1u);
}

TEST_F(SignsAndMenuDartsTest, OneMenuDartAtATimeAndItsActionRunsOnceTheDartHasHit) {
  StartLevel();
  sd::SceneObject& managerObject = sd::CreateObject("DartManager");
  auto& manager = managerObject.AddComponent<platformer::DartButtonManager>();
  sd::SceneObject& fxTemplate = sd::CreateObject("ThrowFx");
  fxTemplate.AddComponent<platformer::DartChooseUiFx>();
  fxTemplate.SetActive(false);
  manager.dartUiFx = &fxTemplate;
  sd::SceneObject& jumpButton = sd::CreateObject("JumpButton");
  ControllerInput::Instance->btnJump = &jumpButton;
  auto button = [&](const char* name, const char* message) -> platformer::DartButtonUI& {
    auto& b = sd::CreateObject(name).AddComponent<platformer::DartButtonUI>();
    b.target = &ControllerInput::Instance->gameObject();
    b.message = message;
    return b;
  };
  platformer::DartButtonUI& hide = button("HideJump", "TurnJump");
  platformer::DartButtonUI& other = button("HideMelee", "TurnMelee");
  Step();
  hide.OnClick();
  other.OnClick();  // a throw is under way: nothing, and nothing queued
  EXPECT_EQ(platformer::DartButtonManager::ActionButton.size(), 1u);
  auto effects = sd::FindObjectsOfType<platformer::DartChooseUiFx>();
  ASSERT_EQ(effects.size(), 1u);
  Step(5);
  EXPECT_TRUE(jumpButton.activeSelf());  // not before the hit
  effects[0]->Hit();                     // what the effect's animation calls
  StepSeconds(0.3f);
  EXPECT_FALSE(jumpButton.activeSelf());
  EXPECT_TRUE(platformer::DartButtonManager::ActionButton.empty());
  EXPECT_FALSE(manager.isWorking);
}

}  // namespace
