// The hazards' shipped content: every template in assets/templates/hazards builds and carries
// the components the code expects, and every sound of the siege and the laser synthesizes.
#include <gtest/gtest.h>

#include "game/BuildPaths.h"
#include "hazards/Castle.h"
#include "hazards/EnemyHealth.h"
#include "hazards/FireBall.h"
#include "hazards/HazardsTestSupport.h"
#include "hazards/Laser.h"
#include "hazards/Walk.h"
#include "platform/audio/AudioClip.h"
#include "platform/camerarig/VirtualCamera.h"
#include "platform/core/Resources.h"
#include "platform/data/ObjectTemplate.h"
#include "platform/render/ParticleEffect.h"
#include "presentation/CameraShake.h"

namespace {

class HazardAssetsTest : public hazardstest::HazardSceneTest {
 protected:
  HazardAssetsTest() {
    sd::Resources::SetSearchRoots({game::BuiltAssetDir()});
    LoadSceneText(R"({"objects": []})");
  }
  // A template that fails to load is recorded with the loader's own message and gives null, so the
  // caller must check the result before using it.
  static sd::SceneObject* Build(const std::string& path) {
    std::string error;
    auto tmpl = sd::Resources::Load<sd::ObjectTemplate>(path, error);
    EXPECT_TRUE(tmpl) << path << ": " << error;
    return tmpl ? sd::InstantiateTemplate(*tmpl, {0, 0, 0}) : nullptr;
  }
};

TEST_F(HazardAssetsTest, EveryTemplateBuildsWithItsComponents) {
  struct Case {
    const char* path;
    bool (*check)(const sd::SceneObject&);
  };
  const Case cases[] = {
      {"templates/hazards/fireball",
       [](const sd::SceneObject& o) {
         // The checks ask for the references as well as the component, so a template whose effect
         // or sound path no longer resolves fails here and not in play.
         const auto* f = o.GetComponent<hazards::FireBall>();
         return f && f->blastEffect && f->blastSoundEffect &&
                o.layer == sd::Layers::NameToLayer("Enemy Fire");
       }},
      {"templates/hazards/laser",
       [](const sd::SceneObject& o) {
         // The hit effect must be present but switched off, so that a fresh laser does not show a
         // hit.
         const auto* l = o.GetComponent<hazards::Laser>();
         return l && l->rb && l->laserHitEffect && o.CompareTag("Player Laser") &&
                !l->laserHitEffect->activeSelf();
       }},
      {"templates/hazards/enemy",
       [](const sd::SceneObject& o) {
         const auto* h = o.GetComponent<hazards::EnemyHealth>();
         return h && h->hitEffect && h->hitSound && o.GetComponent<hazards::Walk>() &&
                o.layer == sd::Layers::NameToLayer("Enemy");
       }},
      {"templates/hazards/castle",
       [](const sd::SceneObject& o) {
         // The Castle sits on a child of the template's root, hence the search through the
         // children. Its song is not checked, because the scene supplies that through overrides.
         const auto* c = o.GetComponentInChildren<hazards::Castle>(true);
         // The same rule the castle applies when it runs: with no more sprites than explosion
         // times it would stay idle.
         return c && c->castleSprites.size() > c->explosionTimes.size() &&
                c->firePoints.size() == 2 && c->boss2Manager && c->cameraShake &&
                c->fireShootTemplate && c->shootIndicationEffectTemplate && c->explosionTemplate;
       }},
      {"templates/hazards/fireball_blast",
       [](const sd::SceneObject& o) { return o.GetComponent<sd::ParticleEffect>() != nullptr; }},
      {"templates/hazards/castle_explosion",
       [](const sd::SceneObject& o) { return o.GetComponent<sd::ParticleEffect>() != nullptr; }},
      {"templates/hazards/muzzle_flash",
       [](const sd::SceneObject& o) { return o.GetComponent<sd::ParticleEffect>() != nullptr; }},
      {"templates/hazards/shoot_warning",
       [](const sd::SceneObject& o) { return o.GetComponent<sd::ParticleEffect>() != nullptr; }},
      {"templates/hazards/enemy_death_effect",
       [](const sd::SceneObject& o) { return o.GetComponent<sd::ParticleEffect>() != nullptr; }},
  };
  for (const Case& c : cases) {
    sd::SceneObject* obj = Build(c.path);
    // Ends the test at the first template that does not build, since each check dereferences the
    // object.
    ASSERT_NE(obj, nullptr) << c.path;
    EXPECT_TRUE(c.check(*obj)) << c.path;
  }
}

TEST_F(HazardAssetsTest, EverySoundSynthesizes) {
  for (const char* path : {"audio/fireball_shot", "audio/explosion", "audio/laser",
                           "audio/enemy_hit", "audio/enemy_death"}) {
    std::string error;
    auto clip = sd::Resources::Load<sd::AudioClip>(path, error);
    ASSERT_TRUE(clip) << path << ": " << error;
    // The bounds catch a clip that came out empty or nearly so, and one that runs on far too long
    // for a short effect.
    EXPECT_GT(clip->length(), 0.05) << path;
    EXPECT_LT(clip->length(), 1.5) << path;
  }
}

// The shipped siege in a small run scene: the boss view takes over, shells land on the ground
// and shake it.
TEST_F(HazardAssetsTest, TheShippedCastleShellsTheGroundUnderItsBossView) {
  // The ground below names its layer as text, so the name must exist before the scene is loaded.
  sd::Layers::SetName(runnertest::kForegroundLayer, "Foreground");
  // The ground is 200 wide and 2 high around y -1, so its top lies at y 0 and it reaches from x
  // -100 to 100, under wherever a shell comes down. The overrides give the song to both the castle
  // and its manager.
  LoadSceneText(R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
     "components": [{"type": "Camera", "orthographicSize": 7}, {"type": "CameraBrain"}]},
    {"name": "Sound", "components": [{"type": "AudioPlayer"}]},
    {"id": "song", "name": "Background Music",
     "components": [{"type": "AudioSource", "playOnAwake": false}]},
    {"name": "Player", "tag": "Player", "components": [{"type": "PlayerHealth"}]},
    {"name": "Ground", "layer": "Foreground", "position": [0, -1],
     "components": [{"type": "BoxCollider", "size": [200, 2]}]},
    {"name": "Siege", "template": "templates/hazards/castle", "position": [0, 0],
     "overrides": {"castle/Castle": {"bgMusic": "#song"},
                   "boss2/Boss2Manager": {"bgMusic": "#song"}}}
  ]})");
  Step(2);
  EXPECT_EQ(sd::VirtualCamera::Highest(),
            sd::Find("Castle Boss View")->GetComponent<sd::VirtualCamera>());

  int blasts = 0;
  // Waits at most 8 s at 60 steps a second and stops at the first blast, so the shake is read
  // right after the landing.
  for (int i = 0; i < 8 * 60 && blasts == 0; ++i) {
    Step();
    blasts = CountNamed("FireBall Blast");
  }
  EXPECT_GE(blasts, 1);
  EXPECT_GT(sd::FindObjectOfType<presentation::CameraShake>()->totalShakeTime, 0);
  // Only errors fail the test; warnings and information may appear.
  for (const auto& line : log().lines()) EXPECT_NE(line.level, sd::LogLevel::Error) << line.text;
}

}  // namespace
