// The character chosen on the home scene plays: the play scene's character takes the chosen
// character's ID (and its pictures and animations, when the look has them), and keeps its own
// when nothing was chosen.
#include <gtest/gtest.h>

#include "platform/core/Resources.h"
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

}  // namespace
