// Programming errors reach the replaceable assert handler instead of undefined behaviour.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/core/Assert.h"
#include "platform/core/Engine.h"

namespace {

struct AssertionFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

void Throw(const char* condition, const char* message, const char*, int) {
  throw AssertionFailure(std::string(message) + " (" + condition + ")");
}

// Installs the throwing handler for one test and puts the previous one back.
class ThrowingAsserts : public ::testing::Test {
 protected:
  ThrowingAsserts() : previous_(sd::SetAssertHandler(&Throw)) {}
  ~ThrowingAsserts() override { sd::SetAssertHandler(previous_); }

 private:
  sd::AssertHandler previous_;
};

TEST_F(ThrowingAsserts, TheEngineUsedBeforeItExistsIsReportedAndNeverDereferenced) {
  ASSERT_EQ(sd::Engine::TryGet(), nullptr);
  try {
    sd::Engine::Get();
    ADD_FAILURE() << "no assertion";
  } catch (const AssertionFailure& e) {
    EXPECT_EQ(std::string(e.what()), "Engine::Get() with no engine (current_)");
  }
  sd::Engine engine;
  EXPECT_EQ(&sd::Engine::Get(), &engine);
}

TEST(AssertDefault, PrintsTheBrokenConditionAndAborts) {
  EXPECT_DEATH(sd::Engine::Get(), "ASSERT: .*Engine.h:[0-9]+: Engine::Get\\(\\) with no engine");
}

}  // namespace
