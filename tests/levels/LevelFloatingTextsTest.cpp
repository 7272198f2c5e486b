// The floating texts of the real play scene: taking a coin, the key or power darts in a shipped
// level shows its text over the spot it was taken from.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "levels/ShippedLevelRun.h"
#include "menus/FloatingText.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"
#include "platformer/GameManager.h"
#include "platformer/ItemType.h"
#include "platformer/KeyItem.h"
#include "platformer/Player.h"

namespace {

using platformer::GameManager;
using platformer::GameState;

// Plays a shipped level once for each table row, puts the character on that row's pickup and
// compares the floating text that appears with the expected text and the pickup's position. The
// rows hold finder functions instead of objects, because a pickup can be looked up only while
// PlayShippedLevel runs the scene. The frame callback first moves the character, then reads the
// texts on later frames until it finds one; the comparisons follow after the level has ended.
struct Case {
  const char* what;
  int level;
  std::function<sd::SceneObject*()> pickup;
  const char* text;
};

sd::SceneObject* ItemOfType(platformer::ItemType::Type type) {
  for (auto* item : sd::FindObjectsOfType<platformer::ItemType>())
    if (item->itemType == type) return &item->gameObject();
  return nullptr;
}

// A floating text whose text field is null is left out, so an empty list makes the caller look
// again on the next frame.
std::vector<std::string> ShownTexts() {
  std::vector<std::string> texts;
  for (auto* floating : sd::FindObjectsOfType<menus::FloatingText>())
    if (floating->floatingText) texts.push_back(floating->floatingText->text);
  return texts;
}

TEST(LevelFloatingTexts, APickupShowsItsTextWhereItWasTaken) {
  const Case cases[] = {
      {"coin", 2, [] { return ItemOfType(platformer::ItemType::Type::coin); }, "+1"},
      {"key", 2,
       [] {
         auto keys = sd::FindObjectsOfType<platformer::KeyItem>();
         return keys.empty() ? nullptr : &keys[0]->gameObject();
       },
       "KEY"},
      {"power darts", 3, [] { return ItemOfType(platformer::ItemType::Type::powerDart); }, "+2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bool placed = false;
    std::vector<std::string> shown;
    sd::Vec2 takenAt, textAt;
    leveltest::PlayShippedLevel(c.level, 300, [&] {
      GameManager* game = GameManager::Instance;
      if (!game || !game->Player || game->State != GameState::Playing) return;
      if (!placed) {
        sd::SceneObject* pickup = c.pickup();
        if (!pickup) return ADD_FAILURE() << "the level holds none";
        // The spot is saved before the character moves onto it, so the later comparison does not
        // need the pickup to exist still.
        takenAt = pickup->transform().position().xy();
        game->Player->transform().SetPosition(pickup->transform().position());
        placed = true;
      } else if (shown.empty()) {
        // Reading stops once a frame shows a text, so shown and textAt describe the same frame.
        shown = ShownTexts();
        auto floating = sd::FindObjectsOfType<menus::FloatingText>();
        if (!floating.empty()) textAt = floating[0]->currentPos;
      }
    });
    ASSERT_TRUE(placed);
    ASSERT_EQ(shown.size(), 1u) << "one text for one pickup";
    EXPECT_EQ(shown[0], c.text);
    EXPECT_NEAR(textAt.x, takenAt.x, 0.01f);
    EXPECT_GT(textAt.y, takenAt.y) << "above the spot";
  }
}

}  // namespace
