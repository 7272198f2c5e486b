// Story comic.
#include "menus/StoryComic.h"

#include <algorithm>

#include "menus/LoadWithProgress.h"
#include "menus/Show.h"
#include "menus/TextTyper.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platformer/MenuManager.h"
#include "platformer/SoundManager.h"

namespace menus {

using platformer::SoundManager;

// Plays the panels in order as one routine and then loads the next scene. Start keeps the
// routine's id in playing_, which Skip uses to stop it. Both the natural end and Skip arrive in
// LoadScene, where the loading flag lets only the first call through. A panel's caption,
// animation, sound and object start together, and its sceneLengthTime alone decides when the next
// one begins.
void SceneData::Describe(sd::TypeInfo<SceneData>& t) {
  t.Field("message", &SceneData::message)
      .Field("sceneLengthTime", &SceneData::sceneLengthTime)
      .Field("stopBackgroundMusic", &SceneData::stopBackgroundMusic)
      .Field("activeObj", &SceneData::activeObj)
      .Field("sound", &SceneData::sound);
}

void StoryComic::Describe(sd::TypeInfo<StoryComic>& t) {
  t.Field("anim", &StoryComic::anim)
      .Field("textTyper", &StoryComic::textTyper)
      .Field("textObj", &StoryComic::textObj)
      .Field("animNextScene", &StoryComic::animNextScene)
      .Field("delay", &StoryComic::delay)
      .Field("nextSceneName", &StoryComic::nextSceneName)
      .Field("LoadingObj", &StoryComic::LoadingObj)
      .Field("backgroundMusic", &StoryComic::backgroundMusic)
      .Field("sceneDatas", &StoryComic::sceneDatas)
      .Field("slider", &StoryComic::slider)
      .Field("progressText", &StoryComic::progressText)
      .Field("blackScreen", &StoryComic::blackScreen)
      .Method("Skip", &StoryComic::Skip)
      .Method("LoadScene", &StoryComic::LoadScene);
}

void StoryComic::Start() {
  playing_ = StartRoutine(Play());
}

sd::Routine StoryComic::Play() {
  SoundManager::PlayMusic(backgroundMusic, 0.8f);
  Show(textObj, false);
  Show(LoadingObj, false);
  co_await sd::Seconds{delay};
  Show(textObj, true);
  for (const SceneData& panel : sceneDatas) {
    ++panelShown;
    if (textTyper) textTyper->Reset(panel.message);
    if (anim) anim->SetTrigger(animNextScene);
    SoundManager::PlaySfx(panel.sound);
    // No later panel resumes the music in this routine, so one such panel affects the rest of the
    // comic.
    if (panel.stopBackgroundMusic) SoundManager::PauseMusic(true);
    // Nothing here hides the object again, so those of earlier panels stay active beside the new
    // one.
    Show(panel.activeObj, true);
    co_await sd::Seconds{panel.sceneLengthTime};
  }
  // Without a cover the fade is skipped along with its two seconds, and loading follows the last
  // panel directly.
  if (blackScreen) {
    // Two seconds of fade to black, then the next scene.
    for (float t = 0; t < 2; t += sd::Time::deltaTime()) {
      blackScreen->alpha = t / 2;
      co_await sd::NextFrame{};
    }
    // The loop ends before writing full black, so the last step is set here.
    blackScreen->alpha = 1;
  }
  // The routine is about to finish, so its id is dropped before loading and Skip has nothing left
  // to stop.
  playing_ = 0;
  LoadScene();
}

void StoryComic::Skip() {
  if (loading) return;  // the next scene is already on its way
  // Stopped before loading; otherwise captions and sounds of further panels would go on behind the
  // loading screen.
  if (playing_) StopRoutine(playing_);
  playing_ = 0;
  LoadScene();
}

void StoryComic::LoadScene() {
  if (loading) return;
  loading = true;
  Show(LoadingObj, true);
  StartRoutine(LoadWithProgress(nextSceneName, slider, progressText));
}

}  // namespace menus
