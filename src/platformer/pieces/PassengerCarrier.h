// What a moving platform carries: finds the passengers its displacement touches with rays from
// its box (pushed ahead when in the way, carried along when riding on top) and moves them
// through their own collision solver, before or after the platform itself moves.
// Depends on: platform physics, platformer Controller2D, RaycastController, PassengerMovement.
#pragma once

#include <unordered_map>
#include <vector>

#include "platform/core/Layers.h"
#include "platform/core/Object.h"
#include "platformer/Controller2D.h"
#include "platformer/RaycastController.h"
#include "platformer/pieces/PassengerMovement.h"

namespace platformer {

class PassengerCarrier {
 public:
  std::vector<PassengerMovement> passengerMovement;  // rebuilt every frame
  std::unordered_map<sd::Transform*, sd::Ref<Controller2D>> passengerDictionary;

  // The platform's ray layout, with more rays where its sides are long (a passenger narrower
  // than the spacing of the rays would be missed).
  static void LayOutRays(RaycastController& box);
  // Builds this frame's pushes for displacement v; true when a passenger was found.
  bool CalculatePassengerMovement(const RaycastController& box, sd::Vec3 v, sd::LayerMask mask);
  void MovePassengers(bool beforeMovePlatform);
  // The pushes, the platform's translation by v, the rides.
  void MoveWithPlatform(RaycastController& platform, sd::Vec3 v);

 private:
  void VerticalPush(const RaycastController& box, sd::Vec3 v, sd::LayerMask mask);
  void HorizontalPush(const RaycastController& box, sd::Vec3 v, sd::LayerMask mask);
  void Riders(const RaycastController& box, sd::Vec3 v, sd::LayerMask mask);
  // The nearest passenger on the ray not taken this frame, and its distance.
  sd::Transform* Cast(const RaycastController& box, sd::Vec2 origin, sd::Vec2 direction,
                      float length, sd::LayerMask mask, float& distance);
  void Add(sd::Transform* passenger, sd::Vec3 velocity, bool standing, bool first);
  Controller2D* SolverOf(sd::Transform& passenger);

  std::vector<sd::Transform*> taken_;  // passengers given a push this frame
  std::vector<sd::RaycastHit> hits_;   // reused by every cast
};

}  // namespace platformer
