// The story told as a comic in a scene of its own: panels one after another, each with a typed
// caption, a sound and optionally an object shown with it; at the end, or on skip, the next
// scene is loaded behind a loading screen with a bar and a percentage.
// Depends on: platform core/ui/render/audio, platformer SoundManager, MenuManager (progress
// text), menus TextTyper.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"
#include "platform/render/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace menus {

class TextTyper;

// One panel of the comic.
struct SceneData {
  std::string message;
  float sceneLengthTime = 3;
  bool stopBackgroundMusic = false;
  sd::Ref<sd::SceneObject> activeObj;
  std::shared_ptr<sd::AudioClip> sound;
  static void Describe(sd::TypeInfo<SceneData>& t);
};

class StoryComic : public sd::Behaviour {
 public:
  sd::Ref<sd::Animator> anim;
  sd::Ref<TextTyper> textTyper;
  sd::Ref<sd::SceneObject> textObj;
  std::string animNextScene = "next";
  float delay = 1;
  std::string nextSceneName = "MainMenu";
  sd::Ref<sd::SceneObject> LoadingObj;
  std::shared_ptr<sd::AudioClip> backgroundMusic;
  std::vector<SceneData> sceneDatas;
  sd::Ref<sd::Slider> slider;
  sd::Ref<sd::Text> progressText;
  // The black cover faded in before the next scene loads (optional).
  sd::Ref<sd::CanvasGroup> blackScreen;
  int panelShown = 0;    // panels begun so far
  bool loading = false;  // the next scene is being loaded

  void Skip();
  void LoadScene();

  static void Describe(sd::TypeInfo<StoryComic>& t);

  void Start() override;

 private:
  sd::Routine Play();
  sd::RoutineId playing_ = 0;
};

}  // namespace menus
