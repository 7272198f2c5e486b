// Virtual cameras: the live set, the priority pick and the damped follow.
#include "platform/camerarig/VirtualCamera.h"

#include "platform/core/Reflection.h"

#include <algorithm>
#include <cmath>

#include "platform/camerarig/CameraBrain.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"

namespace sd {

namespace {

// Live cameras in no particular order. Refs, so that a camera of an engine that has gone reads
// as null instead of dangling.
std::vector<Ref<VirtualCamera>>& LiveSet() {
  static std::vector<Ref<VirtualCamera>> live;
  return live;
}

uint64_t NextActivationOrder() {
  static uint64_t counter = 0;
  return ++counter;
}

// ln(100): a gap shrinks to 1 % after `damping` seconds.
constexpr float kGapDecay = 4.6051702f;

float DampAxis(float current, float target, float damping, float dt) {
  if (!(damping > 0)) return target;  // 0, negative or NaN: rigid
  float keep = std::exp(-kGapDecay * dt / damping);
  return target + (current - target) * keep;
}

}  // namespace

void VirtualCamera::Start() {
  // A scene without a brain would silently ignore its virtual cameras.
  Camera* main = Camera::main();
  if (main && !main->GetComponent<CameraBrain>())
    Log::Warning("CAMERARIG: virtual camera \"" + gameObject().name +
                 "\" is not shown: the main camera \"" + main->gameObject().name +
                 "\" has no CameraBrain");
}

void VirtualCamera::OnEnable() {
  activationOrder_ = NextActivationOrder();
  LiveSet().emplace_back(this);
}

void VirtualCamera::OnDisable() {
  auto& live = LiveSet();
  live.erase(std::remove_if(live.begin(), live.end(),
                            [this](const Ref<VirtualCamera>& r) { return !r || r == this; }),
             live.end());
}

VirtualCamera* VirtualCamera::Highest() {
  VirtualCamera* best = nullptr;
  for (const auto& ref : LiveSet()) {
    VirtualCamera* c = ref.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    if (!best || c->priority > best->priority ||
        (c->priority == best->priority && c->activationOrder_ > best->activationOrder_))
      best = c;
  }
  return best;
}

Vec2 VirtualCamera::TargetPoint() const {
  if (Transform* t = follow.get()) return t->position().xy() + offset;
  return transform().position().xy();
}

void VirtualCamera::SnapToTarget() {
  Vec3 p = transform().position();
  Vec2 target = TargetPoint();
  transform().SetPosition({target.x, target.y, p.z});
}

void VirtualCamera::StepFollow(float dt) {
  if (!follow) return;
  Vec3 p = transform().position();
  Vec2 target = TargetPoint();
  transform().SetPosition(
      {DampAxis(p.x, target.x, damping.x, dt), DampAxis(p.y, target.y, damping.y, dt), p.z});
}

void VirtualCamera::Describe(TypeInfo<VirtualCamera>& t) {
  t.Field("priority", &VirtualCamera::priority);
  t.Field("follow", &VirtualCamera::follow);
  t.Field("damping", &VirtualCamera::damping);
  t.Field("offset", &VirtualCamera::offset);
  t.Field("orthographicSize", &VirtualCamera::orthographicSize, FieldRange::Positive);
  t.Method("SnapToTarget", &VirtualCamera::SnapToTarget);
}

}  // namespace sd
