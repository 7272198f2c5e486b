// Paths of this build tree that tests need: the test data folder and the game program. Compiled
// into one generated file (TestPaths.cpp.in), so that no test carries a machine path and a clone
// in another folder reuses the compiler cache.
#pragma once

namespace sdtest {

const char* TestDataDir();
const char* GameExe();

}  // namespace sdtest
