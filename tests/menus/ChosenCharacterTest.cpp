// The character chosen on the home scene plays: the play scene's character takes the chosen
// character's ID (and its pictures and animations, when the look has them), and keeps its own
// when nothing was chosen.
#include <gtest/gtest.h>

#include "menus/CharacterHolder.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/data/ObjectTemplate.h"
#include "platformer/PlaySceneSupport.h"

namespace {

using platformer::GameManager;

class ChosenCharacterTest : public platformertest::PlaySceneTest {
 protected:
  ~ChosenCharacterTest() override { GameManager::pickedCharacter = nullptr; }
};

TEST_F(ChosenCharacterTest, TheSceneCharacterTakesTheChosenLookAndId) {
  WriteFile("templates/looks/mira.json", R"({"name": "Mira", "active": false, "components": [
    {"type": "Player", "ID": 2}]})");
  std::string error;
  auto look = sd::Resources::Load<sd::ObjectTemplate>("templates/looks/mira", error);
  ASSERT_TRUE(look) << error;
  for (bool chosen : {false, true}) {
    GameManager::pickedCharacter = [&]() -> const sd::ObjectTemplate* {
      return chosen ? look.get() : nullptr;
    };
    LoadPlayScene();
    EXPECT_EQ(Hero().ID, chosen ? 2 : 1);
    EXPECT_EQ(sd::FindObjectsOfType<platformer::Player>().size(), 1u)
        << "one character, the scene's own";
    EXPECT_EQ(sd::Find("Mira"), nullptr) << "the look object is gone";
  }
}

// The store decides which character plays: after a reset (the store emptied, the holder still
// alive across scenes) the level plays its own character, not the one bought before.
TEST_F(ChosenCharacterTest, AfterAResetTheLevelPlaysTheCharacterTheStoreHoldsChosen) {
  WriteFile("templates/looks/one.json", R"({"name": "One", "active": false, "components": [
    {"type": "Player", "ID": 1}]})");
  WriteFile("templates/looks/two.json", R"({"name": "Two", "active": false, "components": [
    {"type": "Player", "ID": 2}]})");
  store().SetInt("ChoosenCharacterInstanceID", 2);
  store().SetInt("choosenCharacterID", 2);
  LoadSceneText(R"({"objects": [{"name": "Holder", "components": [{"type": "CharacterHolder",
    "Characters": ["templates/looks/one", "templates/looks/two"]}]}]})");
  ASSERT_NE(menus::CharacterHolder::Instance, nullptr);
  LoadPlayScene();
  EXPECT_EQ(Hero().ID, 2) << "the bought and chosen character";
  store().DeleteAll();  // what the settings' reset button does
  LoadPlayScene();
  EXPECT_EQ(Hero().ID, 1);
  EXPECT_EQ(menus::CharacterHolder::Instance->CharacterPicked, nullptr);
  sd::DestroyImmediate(&menus::CharacterHolder::Instance->gameObject());
}

}  // namespace
