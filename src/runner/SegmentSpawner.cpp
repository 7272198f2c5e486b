// Track streaming of the runner.
#include "runner/SegmentSpawner.h"

#include "platform/core/Reflection.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace runner {

namespace {

// Keeps a short queue of live track segments and extends it on request. SpawnNextSegment picks a
// random template, places it relative to the trigger it is given, and retires the oldest segment
// to make room. A countdown that Update runs down spaces the placements out, and Awake must have
// queued the starting segment first so that it is retired in its turn.
constexpr float kSpawnCooldownSeconds = 1;
constexpr size_t kMaxLiveSegments = 2;

}  // namespace

void SegmentSpawner::Describe(sd::TypeInfo<SegmentSpawner>& t) {
  t.Field("segments", &SegmentSpawner::segments)
      .Field("startingSegment", &SegmentSpawner::startingSegment)
      .Field("segmentOffset", &SegmentSpawner::segmentOffset)
      .Field("timeCounter", &SegmentSpawner::timeCounter);
}

void SegmentSpawner::Awake() {
  if (Instance != nullptr) {
    sd::Destroy(this);
    return;
  }
  Instance = this;
  spawnedSegments.push_back(startingSegment);
}

void SegmentSpawner::OnDestroy() {
  // A duplicate destroyed by Awake also ends up here, and must not clear the pointer to the
  // instance that stays.
  if (Instance == this) Instance = nullptr;
}

void SegmentSpawner::Update() {
  // Stops just below zero: enough to allow the next placement.
  if (timeCounter >= 0) timeCounter -= sd::Time::deltaTime();
}

void SegmentSpawner::SpawnNextSegment(const sd::Transform& currentTriggerTransform) {
  // Drops a second contact with the same trigger and any request right after the scene loads.
  if (timeCounter > 0) return;
  if (segments.empty()) {
    sd::Log::Warning("SegmentSpawner: no segment templates to choose from; no segment placed");
    return;
  }
  // The index is valid because Range leaves out its upper bound for integers; the empty list was
  // turned away above.
  const auto& chosen = segments[sd::Random::Range(0, static_cast<int>(segments.size()))];
  if (!chosen) {
    sd::Log::Warning("SegmentSpawner: a segment template is missing; no segment placed");
    return;
  }
  const sd::Vec3 trigger = currentTriggerTransform.position();
  sd::SceneObject* placed = sd::InstantiateTemplate(
      *chosen, sd::Vec3{trigger.x + segmentOffset.x, trigger.y + segmentOffset.y, 0});
  if (!placed) return;  // the template loader has logged why
  // Set only after a successful placement, so a failed one can be retried at once.
  timeCounter = kSpawnCooldownSeconds;
  // Dropping comes before adding: the first placement grows the list from one to two, and each
  // later one goes from two to one and back to two.
  DropOldestIfFull();
  spawnedSegments.push_back(placed);
  ++segmentsPlaced_;
}

void SegmentSpawner::DropOldestIfFull() {
  if (spawnedSegments.size() < kMaxLiveSegments) return;
  // Read before the erase, which removes the list's own reference; the entry goes even if its
  // object is already gone.
  sd::SceneObject* oldest = spawnedSegments.front().get();
  spawnedSegments.erase(spawnedSegments.begin());
  if (oldest) sd::Destroy(oldest);
}

}  // namespace runner
