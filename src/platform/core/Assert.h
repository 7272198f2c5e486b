// Programming errors: a broken precondition (the engine used before it exists, say) goes to one
// replaceable handler instead of undefined behaviour. The default handler prints the failed
// condition with its place and aborts; tests may install one that throws, to check the check.
// Data errors are not programming errors: bad files and requests get an error sentence instead.
#pragma once

namespace sd {

using AssertHandler = void (*)(const char* condition, const char* message, const char* file,
                               int line);

// Installs handler (nullptr: the default); returns the one it replaces.
AssertHandler SetAssertHandler(AssertHandler handler);
// Calls the handler; aborts if the handler returns.
[[noreturn]] void AssertFailed(const char* condition, const char* message, const char* file,
                               int line);

}  // namespace sd

#define SD_ASSERT(condition, message) \
  ((condition) ? static_cast<void>(0) : ::sd::AssertFailed(#condition, message, __FILE__, __LINE__))
