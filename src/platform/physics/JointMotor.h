// Motor settings of a hinge joint.
#pragma once

namespace sd {

template <class T>
class TypeInfo;

struct JointMotor {
  float motorSpeed = 0;          // degrees per second; positive turns the joint angle up
  float maxMotorTorque = 10000;  // newton-metres

  bool operator==(const JointMotor&) const = default;
  static void Describe(TypeInfo<JointMotor>& t);
};

}  // namespace sd
