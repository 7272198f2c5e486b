// The castle's follower and boss view.
#include "hazards/Boss2Manager.h"

#include "platform/core/Reflection.h"

#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/World.h"

namespace hazards {

// Moves the castle and its backdrop sideways after the player each frame and decides from the
// song's position when the siege is over. Start looks up the player and the transition trigger,
// and Update works with whatever it found. Castle uses SetMoveSmoothness to let the scenery catch
// up after a reset and then glide again.
void Boss2Manager::Describe(sd::TypeInfo<Boss2Manager>& t) {
  t.Field("bossAndBackground", &Boss2Manager::bossAndBackground)
      .Field("xPositionOffset", &Boss2Manager::xPositionOffset)
      .Field("moveSmoothness", &Boss2Manager::moveSmoothness)
      .Field("bossVcam", &Boss2Manager::bossVcam)
      .Field("bgMusic", &Boss2Manager::bgMusic)
      .Method("SetMoveSmoothness", &Boss2Manager::SetMoveSmoothness);
}

void Boss2Manager::SetMoveSmoothness(float value) {
  moveSmoothness = value;
}

void Boss2Manager::Start() {
  player = sd::FindWithTag("Player");
  transitionTrigger = sd::FindObjectOfType<runner::TransitionTrigger>();
  if (!player) sd::Log::Warning("Boss2Manager: no object tagged \"Player\"; the castle stays put");
  if (!transitionTrigger || !bgMusic)
    sd::Log::Warning("Boss2Manager: no TransitionTrigger or song; the siege never ends by itself");
  if (bossVcam) {
    bossVcam->gameObject().SetActive(true);
  } else {
    sd::Log::Warning("Boss2Manager: no bossVcam set; the camera keeps its view");
  }
}

void Boss2Manager::Update() {
  if (SiegeOver()) {
    if (bossVcam) bossVcam->gameObject().SetActive(false);
    SetEnabled(false);
  }
  // The frame that ends the siege still makes this last move.
  FollowPlayer();
}

bool Boss2Manager::SiegeOver() const {
  if (!transitionTrigger || !bgMusic) return false;
  return bgMusic->time() >
         static_cast<float>(transitionTrigger->GetTransitionTimeOfPart(SIEGE_PART));
}

void Boss2Manager::FollowPlayer() {
  if (!bossAndBackground || !player) return;
  sd::Transform& mover = bossAndBackground->transform();
  const sd::Vec3 from = mover.position();
  // The goal keeps the current height and puts z at 0. With the player at x 40, an offset of 6 and
  // the mover at 43, the goal is 46; a moveSmoothness of 1 brings it to 44 this frame.
  const sd::Vec3 goal{player->transform().position().x + xPositionOffset, from.y, 0};
  mover.SetPosition(sd::Vec3::MoveTowards({from.x, from.y, 0}, goal, moveSmoothness));
}

}  // namespace hazards
