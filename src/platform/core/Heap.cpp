// glibc keeps freed memory in its arenas; malloc_trim hands the free pages back.
#include "platform/core/Heap.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace sd {

void Heap::ReturnFreeMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace sd
