// The shipped spider, mine, chomper and fish: each game template builds with the parts its
// components need (the spider's thread and detector, the mine's two pictures and blast effect,
// the critters' effects and drops, contact damage to the character), every picture is a real
// one, and every sound synthesizes.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/BuildPaths.h"
#include "hazards/platformer/EnemySpider.h"
#include "hazards/platformer/FishAI.h"
#include "hazards/platformer/Miner.h"
#include "hazards/platformer/MonsterUpDown.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Resources.h"
#include "platform/data/ObjectTemplate.h"
#include "platform/render/Animator.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platformer/EnemySpawnItem.h"
#include "platformer/GiveDamageToTarget.h"
#include "platformer/enemies/CheckTargetHelper.h"
#include "runner/RunnerTestSupport.h"

namespace {

// Builds each shipped critter template into an empty scene and inspects the result, then loads the
// critters' sounds. The constructor sets the resource search roots first, because every later load
// resolves its short path against them. Each template case pairs a path with a check that Build's
// result is handed to, and the checks share Drawn and HurtsTheCharacter. The template test steps
// no frame, so the checks see objects as instantiation left them.
class CritterAssetsTest : public runnertest::RunnerSceneTest {
 protected:
  CritterAssetsTest() {
    const std::filesystem::path assets = game::BuiltAssetDir();
    sd::Resources::SetSearchRoots({assets, assets / "resources", game::BuiltCookedDir()});
    LoadSceneText(R"({"objects": []})");
  }
  // A failed load is recorded here with the loader's message and yields null, so a caller has to
  // test the result before using it.
  static sd::SceneObject* Build(const std::string& path) {
    std::string error;
    auto tmpl = sd::Resources::Load<sd::ObjectTemplate>(path, error);
    EXPECT_TRUE(tmpl) << path << ": " << error;
    return tmpl ? sd::InstantiateTemplate(*tmpl, {0, 30, 0}) : nullptr;
  }
  // A sprite can be present and still be only a placeholder, so a non-null pointer is not enough.
  static bool Drawn(const std::shared_ptr<sd::Sprite>& sprite) {
    return sprite && !sprite->placeholder;
  }
  // Having the component is not enough: zero damage or a layer mask without Player also fails.
  static bool HurtsTheCharacter(const sd::SceneObject& o) {
    const auto* touch = o.GetComponent<platformer::GiveDamageToTarget>();
    return touch && touch->Damage > 0 &&
           touch->targetLayer.Contains(sd::Layers::NameToLayer("Player"));
  }
};

TEST_F(CritterAssetsTest, EveryTemplateBuildsWithWhatItsComponentsNeed) {
  struct Case {
    const char* path;
    // A plain function pointer, so the lambdas below can't capture anything; all they know comes
    // through the object.
    bool (*check)(const sd::SceneObject&);
  } cases[] = {
      {"templates/platformer/enemies/spider",
       [](const sd::SceneObject& o) {
         const auto* s = o.GetComponent<hazards::EnemySpider>();
         // The null test on s must stay first, since the later terms read through it. The last
         // term caps a positive speedDown at about 3.33: 2 gives 0.5 and passes, 4 gives 0.25 and
         // fails.
         return s && s->lineRen && s->soundAttack && s->soundHit && s->soundDie &&
                o.GetComponent<platformer::CheckTargetHelper>() && HurtsTheCharacter(o) &&
                Drawn(o.GetComponent<sd::SpriteRenderer>()->sprite) &&
                o.GetComponent<sd::Animator>() && 1 / s->speedDown >= 0.3f;
       }},
      {"templates/platformer/enemies/mine",
       [](const sd::SceneObject& o) {
         const auto* m = o.GetComponent<hazards::Miner>();
         // The size test guards the index into ExplosionFX. Its single effect must be there but
         // switched off.
         return m && m->sprite && Drawn(m->imageOn) && Drawn(m->imageOff) && m->soundDestroy &&
                m->ExplosionFX.size() == 1 && m->ExplosionFX[0] &&
                !m->ExplosionFX[0]->activeSelf() &&
                m->targetLayer.Contains(sd::Layers::NameToLayer("Player")) &&
                m->targetLayer.Contains(o.layer);  // mines set each other off
       }},
      {"templates/platformer/enemies/chomper",
       [](const sd::SceneObject& o) {
         const auto* c = o.GetComponent<hazards::MonsterUpDown>();
         return c && c->destroyFX && c->deadSound && HurtsTheCharacter(o) &&
                o.GetComponent<platformer::EnemySpawnItem>() &&
                Drawn(o.GetComponent<sd::SpriteRenderer>()->sprite);
       }},
      {"templates/platformer/enemies/fish",
       [](const sd::SceneObject& o) {
         const auto* f = o.GetComponent<hazards::FishAI>();
         // Same demands as for the chomper, but the effect field is called DestroyEffect here and
         // destroyFX there.
         return f && f->DestroyEffect && f->deadSound && HurtsTheCharacter(o) &&
                o.GetComponent<platformer::EnemySpawnItem>() &&
                Drawn(o.GetComponent<sd::SpriteRenderer>()->sprite);
       }},
  };
  for (const Case& c : cases) {
    sd::SceneObject* made = Build(c.path);
    // The check takes a reference, so a null object has to end the test here; a failed check only
    // marks its case and the loop goes on.
    ASSERT_NE(made, nullptr) << c.path;
    EXPECT_TRUE(c.check(*made)) << c.path;
  }
}

TEST_F(CritterAssetsTest, EverySoundSynthesizesSomethingAudible) {
  for (const char* name :
       {"spider_drop", "spider_hit", "spider_die", "mine_blast", "critter_pop"}) {
    std::string error;
    // The std::string makes the plus a concatenation; two plain character pointers could not be
    // added.
    auto clip =
        sd::Resources::Load<sd::AudioClip>(std::string("audio/platformer/enemies/") + name, error);
    ASSERT_TRUE(clip) << name << ": " << error;
    EXPECT_GT(clip->length(), 0.05) << name;
  }
}

}  // namespace
