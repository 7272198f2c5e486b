// Angle limits of a hinge joint, in degrees relative to the angle the joint was created at.
#pragma once

namespace sd {

template <class T>
class TypeInfo;

struct JointAngleLimits {
  float min = 0;  // degrees
  float max = 0;  // degrees

  bool operator==(const JointAngleLimits&) const = default;
  static void Describe(TypeInfo<JointAngleLimits>& t);
};

}  // namespace sd
