// The screen boss bar as a boss sees it. The bar puts itself in Current when it is created and
// takes itself out when it goes.
#pragma once

#include <memory>

#include "platform/render/Sprite.h"

namespace platformer {

class IBossHealthbar {
 public:
  static inline IBossHealthbar* Current = nullptr;

  virtual void Init(const std::shared_ptr<sd::Sprite>& icon, int _maxHealth) = 0;
  virtual void UpdateHealth(int current) = 0;

 protected:
  ~IBossHealthbar() = default;
};

}  // namespace platformer
