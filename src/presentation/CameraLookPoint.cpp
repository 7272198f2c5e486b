// Camera look points.
#include "presentation/CameraLookPoint.h"

#include "platform/core/Reflection.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "presentation/CameraFollow.h"
#include "presentation/CameraFollowTarget.h"
#include "presentation/CutsceneHost.h"

namespace presentation {

namespace {

// Plays a cut-scene once, when an object with a CameraFollowTarget enters the trigger.
// OnTriggerEnter starts Look, a routine that takes the view from CameraFollow, moves it over many
// frames and then hands view and controls back. CutsceneHost is optional and fetched anew at each
// use, since it may change while the routine waits.
CutsceneHost* Host() {
  return CutsceneHost::Instance;
}

}  // namespace

void CameraLookPoint::Describe(sd::TypeInfo<CameraLookPoint>& t) {
  t.Field("setCameraLimitMin", &CameraLookPoint::setCameraLimitMin)
      .Field("setCameraLimitMax", &CameraLookPoint::setCameraLimitMax)
      .Field("movePlayerToPoint", &CameraLookPoint::movePlayerToPoint)
      .Field("activeGate", &CameraLookPoint::activeGate)
      .Field("changeGameMusic", &CameraLookPoint::changeGameMusic)
      .Field("soundShowUp", &CameraLookPoint::soundShowUp)
      .Field("cameraMoveToSpeed", &CameraLookPoint::cameraMoveToSpeed)
      .Field("cameraMoveBackSpeed", &CameraLookPoint::cameraMoveBackSpeed)
      .Field("targetCameraLook", &CameraLookPoint::targetCameraLook)
      .Field("limitMinPos", &CameraLookPoint::limitMinPos)
      .Field("limitMaxPos", &CameraLookPoint::limitMaxPos)
      .Field("movePlayerSpeed", &CameraLookPoint::movePlayerSpeed)
      .Field("movePlayerToPointPos", &CameraLookPoint::movePlayerToPointPos)
      .Field("delayGate", &CameraLookPoint::delayGate)
      .Field("theGate", &CameraLookPoint::theGate)
      .Field("newMusic", &CameraLookPoint::newMusic);
}

void CameraLookPoint::Start() {
  // Taken once; if no follower is registered by now, the trigger stays without effect.
  mainCamera = CameraFollow::Instance;
}

void CameraLookPoint::OnTriggerEnter(sd::Collider& other) {
  if (isWorked || !mainCamera) return;
  auto* character = other.gameObject().GetComponent<CameraFollowTarget>();
  if (!character) return;
  // Set before the routine starts, so that entering again cannot start a second one.
  isWorked = true;
  // The interface pointer alone cannot tell when the character is gone, so its component goes
  // along as a reference that Look can test.
  StartRoutine(Look(character, dynamic_cast<sd::Component*>(character)));
}

sd::Routine CameraLookPoint::Look(CameraFollowTarget* character,
                                  sd::Ref<sd::Component> characterOwner) {
  CameraFollow& follow = *mainCamera;
  // Written to the follower's live limits, which this routine does not restore. It comes first
  // because the way back is computed from _min.x.
  if (setCameraLimitMin && limitMinPos) follow._min.x = limitMinPos->position().x;
  if (setCameraLimitMax && limitMaxPos) follow._max.x = limitMaxPos->position().x;
  character->Freeze(true);
  if (Host()) {
    Host()->TurnController(false);
    Host()->PlayCutsceneSound(soundShowUp);
    Host()->MuteMusic(true);
    Host()->ShowWarning(true);
  }
  // Otherwise DoFollowPlayer would overwrite the panned position.
  follow.isFollowing = false;
  sd::Transform& view = follow.transform();
  mainCameraStartPoint = view.position();
  const sd::Vec3 start = mainCameraStartPoint;
  // Keeps the view's depth. Without a look target the pan has no distance, but its time still
  // passes.
  const sd::Vec3 look = targetCameraLook ? sd::Vec3{targetCameraLook->position().x,
                                                    targetCameraLook->position().y, start.z}
                                         : start;
  for (float p = 0; p < 1;) {
    // At speed 1 the pan takes one second; the way back at speed 2 takes half a second.
    p = std::min(1.0f, p + sd::Time::deltaTime() * cameraMoveToSpeed);
    view.SetPosition(sd::Vec3::Lerp(start, look, p));
    co_await sd::NextFrame{};
  }
  // With the left limit set, the pan ends where the view's left edge meets it: _min.x 20 and a
  // half width of 8 give x 28, the lowest the follower accepts.
  const sd::Vec3 back = setCameraLimitMin
                            ? sd::Vec3{follow._min.x + follow.CameraHalfWidth(), start.y, start.z}
                            : start;
  for (float p = 0; p < 1;) {
    p = std::min(1.0f, p + sd::Time::deltaTime() * cameraMoveBackSpeed);
    view.SetPosition(sd::Vec3::Lerp(look, back, p));
    co_await sd::NextFrame{};
  }
  if (movePlayerToPoint && movePlayerToPointPos && characterOwner) {
    const sd::Vec3 from = character->Position();
    // The walk keeps the character's height and takes only x and z from the mark.
    const sd::Vec3 to{movePlayerToPointPos->position().x, from.y,
                      movePlayerToPointPos->position().z};
    // The owner is tested again after each wait, as the character may be destroyed between frames.
    for (float p = 0; p < 1 && characterOwner;) {
      p = std::min(1.0f, p + sd::Time::deltaTime() * movePlayerSpeed);
      character->PlaceAt(sd::Vec3::Lerp(from, to, p));
      co_await sd::NextFrame{};
    }
  }
  if (activeGate && theGate) {
    theGate->SetActive(true);
    // The character stays frozen and the view held while the gate has its delay.
    co_await sd::Seconds{delayGate};
  }
  // The track is changed before the music is unmuted below.
  if (changeGameMusic && Host()) Host()->ChangeMusic(newMusic);
  follow.isFollowing = true;
  if (Host()) {
    Host()->ShowWarning(false);
    Host()->MuteMusic(false);
  }
  if (characterOwner) character->Freeze(false);
  if (Host()) Host()->TurnController(true);
}

}  // namespace presentation
