// A small run scene for the hit, offer and panel tests: the character with its health, movement
// and tallies, the hearts, the continue offer, the lose, win and pause panels with a transition
// cover, the music, the difficulty ramp and the backend door; plus the ads stand-in driven by
// hand and an offline backend client. Layers and the build list are set up here.
#pragma once

#include <string>

#include "online/BackendManager.h"
#include "platform/ads/AdsService.h"
#include "platform/ads/HeadlessAdPresenter.h"
#include "platform/backend/BackendClient.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "runner/AdManager.h"
#include "runner/Collect.h"
#include "runner/DifficultyManager.h"
#include "runner/PlayerHealth.h"
#include "runner/PlayerMovement.h"
#include "runner/RunnerTestSupport.h"

namespace runnertest {

// Builds one complete run scene from JSON text and gives tests direct handles on its live
// components. The fixture's constructor names the layers, switches gravity off and makes its own
// ads service and backend client the current ones, all before a scene exists, since the scene text
// refers to layers by name. A test then calls LoadRun, after which the static helpers look objects
// up by name, read their state or hand the character a contact. The destructor puts the earlier
// global pointers back.
inline constexpr int kPlayerLayer = 8, kEnemyLayer = 9, kEnemyObjectsLayer = 10,
                     kEnemyFireLayer = 11, kPitLayer = 13, kSpikesLayer = 14, kDecorLayer = 15;

// References such as "#player/PlayerHealth" go by "id", while the helpers below search by "name",
// so both have to stay in step with their users. The lose, win, offer and pause panels start
// inactive, so a test can see them being opened. The hearts are three with currentMaxActiveIndex
// 2, the index of the last one. "Decor" is left out of whatIsEnemy, which gives tests a layer that
// does not count as an enemy.
inline const char* kRunEndSceneJson = R"({"objects": [
  {"id": "player", "name": "Player", "tag": "Player", "layer": "Player", "components": [
    {"type": "PhysicsBody", "gravityScale": 0, "freezeRotation": true},
    {"type": "BoxCollider", "size": [1, 1]},
    {"type": "SpriteRenderer"},
    {"type": "Animator"},
    {"type": "PlayerMovement"},
    {"type": "Collect"},
    {"type": "PlayerHealth", "animator": "#player/Animator", "loseScreen": "#lose",
     "bodyCollider": "#player/BoxCollider", "feetCollider": "#feet/BoxCollider",
     "bodySpriteRenderer": "#player/SpriteRenderer",
     "whatIsEnemy": ["Enemy", "Enemy Objects", "Enemy Fire", "Pit", "Spikes"],
     "invulnerableDurationSeconds": 1, "mainSongAudioSource": "#song/AudioSource",
     "pauseButton": "#pause"}],
   "children": [
    {"id": "feet", "name": "Feet", "layer": "Player", "position": [0, -0.5],
     "components": [{"type": "BoxCollider", "size": [0.5, 0.2]}]},
    {"name": "Pistol", "components": [{"type": "SpriteRenderer"}]}]},
  {"id": "hearts", "name": "Hearts", "components": [
    {"type": "HealthView", "hearts": ["#h0", "#h1", "#h2"], "currentMaxActiveIndex": 2}],
   "children": [{"id": "h0", "name": "Heart 0"}, {"id": "h1", "name": "Heart 1"},
                {"id": "h2", "name": "Heart 2"}]},
  {"name": "Ads", "components": [{"type": "AdManager", "AdShowScreen": "#offer",
    "timeSlider": "#offer-bar/Slider", "titleText": "#offer-title/Text",
    "acceptButton": "#accept/Button", "rejectButton": "#reject/Button", "waitingTimeForAd": 5}]},
  {"id": "offer", "name": "Offer", "active": false, "children": [
    {"id": "offer-bar", "name": "Bar", "components": [
      {"type": "Slider", "minValue": 0, "maxValue": 5, "value": 3}]},
    {"id": "offer-title", "name": "Title", "components": [{"type": "Text", "text": "Continue?"}]},
    {"id": "accept", "name": "Accept", "components": [{"type": "Button"}]},
    {"id": "reject", "name": "Reject", "components": [{"type": "Button"}]}]},
  {"id": "cover", "name": "Cover", "components": [{"type": "CanvasGroup", "alpha": 0}]},
  {"id": "lose", "name": "Lose Panel", "active": false, "components": [
    {"type": "CanvasGroup"},
    {"type": "LoseScreen", "transitionCanvasGroup": "#cover/CanvasGroup",
     "coinText": "#lose-coins/Text", "killCountText": "#lose-kills/Text"}],
   "children": [{"id": "lose-coins", "name": "Lose Coins", "components": [{"type": "Text"}]},
                {"id": "lose-kills", "name": "Lose Kills", "components": [{"type": "Text"}]}]},
  {"id": "win", "name": "Win Panel", "active": false, "components": [
    {"type": "CanvasGroup"},
    {"type": "WinScreen", "transitionCanvasGroup": "#cover/CanvasGroup",
     "coinText": "#win-coins/Text", "kelvoCoinsText": "#win-special/Text",
     "killCountText": "#win-kills/Text"}],
   "children": [{"id": "win-coins", "name": "Win Coins", "components": [{"type": "Text"}]},
                {"id": "win-special", "name": "Win Special", "components": [{"type": "Text"}]},
                {"id": "win-kills", "name": "Win Kills", "components": [{"type": "Text"}]}]},
  {"id": "bar", "name": "Progress Bar"},
  {"name": "Win Trigger", "position": [100, 0], "components": [
    {"type": "BoxCollider", "isTrigger": true},
    {"type": "WinCollider", "winScreen": "#win", "progressBar": "#bar", "pauseButton": "#pause",
     "healthView": "#hearts"}]},
  {"id": "pause", "name": "Pause Button", "components": [
    {"type": "PauseButton", "pauseScreen": "#pause-panel"}]},
  {"id": "pause-panel", "name": "Pause Panel", "active": false, "components": [
    {"type": "CanvasGroup"},
    {"type": "PauseScreen", "transitionCanvasGroup": "#cover/CanvasGroup",
     "pauseButton": "#pause"}]},
  {"id": "song", "name": "Song", "components": [{"type": "AudioSource"}]},
  {"name": "Background Music", "components": [{"type": "AudioSource"}]},
  {"name": "Sound", "components": [{"type": "AudioPlayer"}]},
  {"name": "Ramp", "components": [{"type": "DifficultyManager",
    "playerHealth": "#player/PlayerHealth"}]},
  {"name": "Backend", "components": [{"type": "BackendManager"}]}]})";

class RunEndSceneTest : public RunnerSceneTest {
 protected:
  // The index and name pairs must match the constants above, because Touch and PlayerCollidesWith
  // use the numbers while the scene text uses the names. Gravity is zero so that the character
  // stays where a test puts it.
  RunEndSceneTest() {
    const std::pair<int, const char*> layers[] = {{kPlayerLayer, "Player"},
                                                  {kEnemyLayer, "Enemy"},
                                                  {kEnemyObjectsLayer, "Enemy Objects"},
                                                  {kEnemyFireLayer, "Enemy Fire"},
                                                  {kPitLayer, "Pit"},
                                                  {kSpikesLayer, "Spikes"},
                                                  {kDecorLayer, "Decor"}};
    for (const auto& [index, name] : layers) sd::Layers::SetName(index, name);
    sd::Physics::SetGravity({0, 0});
    ads.Initialize(sd::AdsConfig{}, &presenter);
    // The old pointer is read before the new one is set; the other way round the destructor would
    // restore this fixture's own service. The client below follows the same order.
    previousAds_ = sd::AdsService::Current();
    sd::AdsService::SetCurrent(&ads);
    previousClient_ = sd::BackendClient::Current();
    sd::BackendClient::SetCurrent(&offlineClient_);
    // The callback ignores its arguments, so messages passed to it are dropped.
    offlineClient_.SetLogCallback([](int, std::string) {});
  }
  // The body runs before the members are destroyed, so the global pointers have left ads and
  // offlineClient_ by the time those two go away.
  ~RunEndSceneTest() override {
    sd::AdsService::SetCurrent(previousAds_);
    sd::BackendClient::SetCurrent(previousClient_);
  }

  // Loads the run scene through the build list (so that it can be reloaded by build index) and
  // lets every component start.
  void LoadRun(const std::string& json = kRunEndSceneJson) {
    // Both files are written first because the build list takes their paths. The empty main menu
    // stands ahead of the run scene in that list, so the run scene is its second entry.
    const std::string file = WriteFile("scenes/Game Scene.json", json);
    const std::string title = WriteFile("scenes/Main Menu.json", R"({"objects": []})");
    engine().scenes().SetBuildList({{"Main Menu", title}, {"Game Scene", file}});
    std::string error;
    // A failed assertion returns from LoadRun only, before the Step below; the calling test
    // carries on unless it checks for a fatal failure itself.
    ASSERT_NE(engine().scenes().LoadSceneNow("Game Scene", sd::LoadSceneMode::Single, error),
              nullptr)
        << error;
    Step();
  }

  // Searches every scene the manager reports, and inactive objects are found too, which the closed
  // panels need. The loop does not stop at a match, so with duplicate names the last one found
  // wins: after two Touch calls, "Obstacle" means the later object. The name must exist, as the
  // result is dereferenced after the check.
  static sd::SceneObject& Object(const char* name) {
    sd::SceneObject* found = nullptr;
    for (sd::Scene* scene : sd::Engine::Get().scenes().AllScenes())
      for (const auto& obj : scene->objects())
        if (obj->name == name) found = obj.get();
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  // The object must carry a T; a missing one is reported under the object's name.
  template <class T>
  static T& Get(const char* name) {
    T* component = Object(name).GetComponent<T>();
    EXPECT_NE(component, nullptr) << name;
    return *component;
  }
  // Looked up anew on each call, so it still finds the right component after the scene is
  // reloaded. A reference kept by the test across a reload would not.
  static runner::PlayerHealth& Health() { return Get<runner::PlayerHealth>("Player"); }
  static sd::PhysicsBody& Body() { return Get<sd::PhysicsBody>("Player"); }
  // Takes the parents into account: "Title" reads as inactive for as long as "Offer" above it is
  // closed.
  static bool Active(const char* name) { return Object(name).activeInHierarchy(); }
  // Counts through Active, so hiding only "Heart 2" gives 2, while hiding the whole "Hearts" row
  // gives 0.
  static int HeartsShown() {
    int shown = 0;
    for (const char* heart : {"Heart 0", "Heart 1", "Heart 2"}) shown += Active(heart) ? 1 : 0;
    return shown;
  }
  // Reads the layer collision setting for the pair and needs no contact, so a test can see whether
  // collisions with a layer are switched off at that moment.
  static bool PlayerCollidesWith(int layer) {
    return sd::Physics::LayersCollide(kPlayerLayer, layer);
  }

  // A contact of the character's body with a new object on the given layer, as physics reports
  // it.
  static void Touch(int layer) {
    sd::SceneObject& other = sd::CreateObject("Obstacle");
    other.layer = layer;
    auto& box = other.AddComponent<sd::BoxCollider>();
    // The contact is filled in by hand and passed straight to the handler, so the reaction has
    // happened when Touch returns, with no step in between.
    sd::Collision contact;
    contact.collider = &box;
    // This is the body's box. The feet have a box of their own on the "Feet" object, which this
    // lookup by "Player" does not return.
    contact.otherCollider = &Get<sd::BoxCollider>("Player");
    Health().OnCollisionEnter(contact);
  }

  sd::HeadlessAdPresenter presenter;  // declared first: it must outlive the service
  sd::AdsService ads;

 private:
  sd::BackendClient offlineClient_{sd::BackendClientConfig{.offline = true}};
  // Whatever was current before the constructor ran, null included, kept for the destructor.
  sd::AdsService* previousAds_ = nullptr;
  sd::BackendClient* previousClient_ = nullptr;
};

}  // namespace runnertest
