// Game-facing physics calls: ray, line, box and circle casts, overlap tests, the layer-pair
// collision switches and the world settings read from project data. Queries see the simulation as
// of the last step (or the last SyncTransforms).
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/core/Layers.h"
#include "platform/core/Math.h"
#include "platform/physics/RaycastHit.h"

namespace sd {

class Collider;

class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  // Every layer but "Ignore Raycast" (layer 2).
  static constexpr LayerMask kDefaultRaycastLayers{~(1u << 2)};

  // ---- casts: the first hit, nearest first for the All forms ----
  static RaycastHit Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                            LayerMask mask = kDefaultRaycastLayers);
  static std::vector<RaycastHit> RaycastAll(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                            LayerMask mask = kDefaultRaycastLayers);
  // Same as RaycastAll, filling a caller-owned list (no allocation once it has grown).
  static void RaycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                         std::vector<RaycastHit>& out);
  static RaycastHit Linecast(Vec2 start, Vec2 end, LayerMask mask = kDefaultRaycastLayers);
  static std::vector<RaycastHit> LinecastAll(Vec2 start, Vec2 end,
                                             LayerMask mask = kDefaultRaycastLayers);
  // angle in degrees. A cast that starts overlapping a collider hits it at distance 0.
  static RaycastHit BoxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction,
                            float distance = kInfinity, LayerMask mask = kDefaultRaycastLayers);
  static RaycastHit CircleCast(Vec2 origin, float radius, Vec2 direction,
                               float distance = kInfinity, LayerMask mask = kDefaultRaycastLayers);
  static std::vector<RaycastHit> CircleCastAll(Vec2 origin, float radius, Vec2 direction,
                                               float distance = kInfinity,
                                               LayerMask mask = kDefaultRaycastLayers);

  // ---- overlaps: the first collider found, or every one ----
  static Collider* OverlapPoint(Vec2 point, LayerMask mask = kDefaultRaycastLayers);
  static std::vector<Collider*> OverlapPointAll(Vec2 point, LayerMask mask = kDefaultRaycastLayers);
  static Collider* OverlapCircle(Vec2 center, float radius, LayerMask mask = kDefaultRaycastLayers);
  static std::vector<Collider*> OverlapCircleAll(Vec2 center, float radius,
                                                 LayerMask mask = kDefaultRaycastLayers);
  static Collider* OverlapBox(Vec2 center, Vec2 size, float angle,
                              LayerMask mask = kDefaultRaycastLayers);
  static std::vector<Collider*> OverlapBoxAll(Vec2 center, Vec2 size, float angle,
                                              LayerMask mask = kDefaultRaycastLayers);

  // ---- layer-pair collision matrix (all pairs collide unless switched off) ----
  // Takes effect at the next step, existing contacts included.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  // The layers that collide with the given layer.
  static LayerMask GetLayerCollisionMask(int layer);
  static bool LayersCollide(int layerA, int layerB);

  // ---- world settings ----
  static Vec2 gravity();
  static void SetGravity(Vec2 gravity);
  // Whether queries report trigger colliders (default true).
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool on);
  // Whether casts that start inside a collider report it at distance 0 (default true).
  static bool queriesStartInColliders();
  static void SetQueriesStartInColliders(bool on);
  static void SyncTransforms();
  // Pushes one collider's code-moved transform into the simulation (cheaper than all of them).
  static void SyncCollider(Collider& collider);

  // Reads "gravity", "queriesHitTriggers", "queriesStartInColliders" and
  // "collisionMatrix": {"ignore": [["Player", "Enemy Fire"], ...]} (layer names or indices) from
  // the given object. On bad data nothing changes, the reason goes to error and the log.
  static bool LoadSettings(const nlohmann::json& settings, std::string& error);
  // Back to the defaults: gravity (0, -9.81), every pair colliding, queries hit triggers.
  static void ResetSettings();
};

}  // namespace sd
