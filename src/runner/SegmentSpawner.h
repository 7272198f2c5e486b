// Streams the runner's track: each time the character reaches a segment's streaming trigger, a
// random segment is placed ahead and the one before the current segment is destroyed, so at
// most two segments exist. The first live instance is kept; a later one removes itself.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"
#include "platform/data/ObjectTemplate.h"

namespace runner {

class SegmentSpawner : public sd::Behaviour {
 public:
  static inline SegmentSpawner* Instance = nullptr;

  std::vector<std::shared_ptr<sd::ObjectTemplate>> segments;  // the segments to choose from
  sd::Ref<sd::SceneObject> startingSegment;  // the segment the run begins on, in the scene
  sd::Vec2 segmentOffset{75, -4.8f};         // trigger position to new segment origin, world units
  float timeCounter = 1;                     // scaled seconds before the next segment may be placed
  std::vector<sd::Ref<sd::SceneObject>> spawnedSegments;  // live segments, oldest first

  // Places the next segment relative to the streaming trigger the character reached.
  void SpawnNextSegment(const sd::Transform& currentTriggerTransform);
  // How many segments this run has placed so far (the starting one not counted).
  int segmentsPlaced() const { return segmentsPlaced_; }

  static void Describe(sd::TypeInfo<SegmentSpawner>& t);

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void DropOldestIfFull();

  int segmentsPlaced_ = 0;
};

}  // namespace runner
