// The assert handler.
#include "platform/core/Assert.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace sd {

namespace {

void PrintAndAbort(const char* condition, const char* message, const char* file, int line) {
  std::fprintf(stderr, "ASSERT: %s:%d: %s (%s)\n", file, line, message, condition);
  std::fflush(stderr);
  std::abort();
}

std::atomic<AssertHandler> g_handler{&PrintAndAbort};

}  // namespace

AssertHandler SetAssertHandler(AssertHandler handler) {
  return g_handler.exchange(handler ? handler : &PrintAndAbort);
}

void AssertFailed(const char* condition, const char* message, const char* file, int line) {
  g_handler.load()(condition, message, file, line);
  std::abort();  // a handler that returns must not let the caller go on
}

}  // namespace sd
