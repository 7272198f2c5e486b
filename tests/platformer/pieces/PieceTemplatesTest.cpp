// The shipped level-piece templates, placed under the character in the play scene: each one is
// stood on and answers as its kind does (the data of the template, not just the code).
#include <gtest/gtest.h>

#include <string>

#include "game/BuildPaths.h"
#include "platform/core/Resources.h"
#include "platform/data/ObjectTemplate.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platformer/CombatSupport.h"

namespace {

class PieceTemplatesTest : public platformertest::CombatTest {
 protected:
  PieceTemplatesTest() { sd::Resources::SetSearchRoots({tempDir(), game::BuiltAssetDir()}); }

  static sd::SceneObject* Build(const std::string& name, sd::Vec3 at) {
    std::string error;
    auto tmpl = sd::Resources::Load<sd::ObjectTemplate>("templates/platformer/" + name, error);
    EXPECT_TRUE(tmpl) << error;
    sd::SceneObject* o = tmpl ? sd::InstantiateTemplate(*tmpl, at) : nullptr;
    sd::Physics::SyncTransforms();
    return o;
  }
};

TEST_F(PieceTemplatesTest, EachPieceAnswersTheCharacterStandingOnIt) {
  struct Case {
    const char* name;
    float halfHeight;  // of its box
    float seconds;     // stood on for this long
    bool launches;     // the character is well above where it stood
    bool boxOn;        // the piece's box still there
  } cases[] = {
      {"spring", 0.25f, 0.3f, true, true},
      {"bridge_plank", 0.125f, 1.0f, false, false},
      {"crumbling_platform", 0.25f, 2.3f, false, false},
  };
  for (const Case& c : cases) {
    StartLevel();
    const float x = Hero().transform().position().x;
    sd::SceneObject* piece = Build(c.name, {x, 1.5f, 0});
    ASSERT_NE(piece, nullptr) << c.name;
    const float standY = 1.5f + c.halfHeight + 0.66f;
    Hero().transform().SetPosition({x, standY, 0});
    StepSeconds(c.seconds);
    EXPECT_EQ(Hero().transform().position().y > standY + 1, c.launches) << c.name;
    EXPECT_EQ(piece->GetComponent<sd::BoxCollider>()->enabled(), c.boxOn) << c.name;
  }
}

}  // namespace
