// The settings a boss hands to a copy of its falling-row template before the row starts.
#pragma once

namespace platformer {

class IFallingRow {
 public:
  virtual void Init(int _numberBulet, float _delay, float _speed, float _space) = 0;

 protected:
  ~IFallingRow() = default;
};

}  // namespace platformer
