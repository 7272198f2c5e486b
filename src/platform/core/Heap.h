// Giving freed heap memory back to the system. The C library keeps what a program frees for
// later use; after loading (decoded pictures, parsed scene files) that is tens of megabytes the
// game will not use again soon.
#pragma once

namespace sd {

class Heap {
 public:
  // Returns the free memory the allocator holds to the system where the C library allows it.
  static void ReturnFreeMemory();
};

}  // namespace sd
