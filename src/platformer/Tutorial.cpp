// Tutorial panel.
#include "platformer/Tutorial.h"

#include "platform/core/Reflection.h"

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platformer/GameManager.h"
#include "platformer/Player.h"
#include "platformer/SoundManager.h"

namespace platformer {

// Open shows the picture and sets the time scale to 0; Close hides it and sets the scale to 1,
// whatever it was before. openedFrame_ links them to Update, which reacts to Return only while it
// holds a frame number.
void Tutorial::Describe(sd::TypeInfo<Tutorial>& t) {
  t.Field("ImageTut", &Tutorial::ImageTut)
      .Field("Panel", &Tutorial::Panel)
      .Field("sound", &Tutorial::sound)
      .Method("Close", &Tutorial::Close);
}

void Tutorial::Start() {
  Instance = this;
  if (Panel) Panel->SetActive(false);
}

void Tutorial::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void Tutorial::Open(const std::shared_ptr<sd::Sprite>& image) {
  if (GameManager::Instance && GameManager::Instance->Player)
    GameManager::Instance->Player->velocity.x = 0;
  SoundManager::PlaySfx(sound);
  if (ImageTut) ImageTut->sprite = image;
  if (Panel) Panel->SetActive(true);
  sd::Time::SetTimeScale(0);
  // Opened in frame 100, the panel accepts Return from frame 101 on.
  openedFrame_ = static_cast<int>(sd::Time::frameCount());
}

void Tutorial::Close() {
  if (Panel) Panel->SetActive(false);
  sd::Time::SetTimeScale(1);
  // Marks the panel as closed; otherwise each later Return would call Close and reset the time
  // scale.
  openedFrame_ = -1;
}

void Tutorial::Update() {
  // A key that was already down when the panel opened does not close it.
  if (openedFrame_ < 0 || sd::Time::frameCount() <= openedFrame_) return;
  if (sd::Input::GetKeyDown("return")) Close();
}

}  // namespace platformer
