// The rate limiter: windows on the service's clock, ended windows dropped without a sweep, and
// client addresses keyed by network.
#include "server/RateLimiter.h"

#include <gtest/gtest.h>

#include <memory>

#include "server/ManualClock.h"

namespace {

using sdserver::ClientNetwork;
using sdserver::ManualClock;
using sdserver::RateLimiter;

TEST(RateLimiter, WindowsOpenCountAndEndOnTheClock) {
  auto clock = std::make_shared<ManualClock>();
  RateLimiter limiter(clock);
  // At most 2 hits in a 10-second window: the Allow below uses the first, so the key is not yet
  // exceeded, and Count uses the second.
  const sdserver::RateLimitRule rule{2, 10};
  int retry = 0;
  EXPECT_TRUE(limiter.Allow("k", rule, &retry));
  EXPECT_FALSE(limiter.Exceeded("k", rule, &retry));
  limiter.Count("k", rule);
  EXPECT_TRUE(limiter.Exceeded("k", rule, &retry));
  EXPECT_FALSE(limiter.Allow("k", rule, &retry));
  EXPECT_EQ(retry, 10);
  clock->Advance(9.5);
  EXPECT_FALSE(limiter.Allow("k", rule, &retry));
  // The half second left is reported as 1, rounded up, so a caller never gets a wait of 0 while
  // still refused.
  EXPECT_EQ(retry, 1);
  EXPECT_TRUE(limiter.Allow("other", rule, &retry));
  // 9.5 + 0.5 reaches exactly 10, and the window has ended at that point; the refused calls did
  // not prolong it.
  clock->Advance(0.5);
  EXPECT_TRUE(limiter.Allow("k", rule, &retry));
  // A clock set back does not stretch a window past its length.
  limiter.Count("k", rule);
  clock->Advance(-3600);
  EXPECT_TRUE(limiter.Allow("k", rule, &retry));
  // A limit of 0 means the key is not limited.
  EXPECT_TRUE(limiter.Allow("no-limit", {0, 10}, &retry));
}

TEST(RateLimiter, EndedWindowsAreDroppedAsCallsComeWithoutASweep) {
  auto clock = std::make_shared<ManualClock>();
  RateLimiter limiter(clock);
  for (int i = 0; i < 200; ++i) limiter.Count("short/" + std::to_string(i), {5, 1});
  limiter.Count("long", {5, 3600});
  clock->Advance(2);
  // The 200 one-second windows have ended by now, and 60 calls must clear them, so calls have to
  // drop more than three each on average.
  for (int i = 0; i < 60; ++i) limiter.Allow("long", {5, 3600}, nullptr);
  EXPECT_EQ(limiter.KeyCount(), 1u);
}

TEST(RateLimiter, AddressesAreKeyedByNetwork) {
  struct Case {
    const char* address;
    const char* network;
  };
  // IPv6 addresses share a key by their first 64 bits, in lower case; IPv4 keeps the whole
  // address, also when mapped into IPv6, and unparsable text is its own key.
  const Case cases[] = {
      {"203.0.113.7", "203.0.113.7"},
      {"2001:db8:1:2:3:4:5:6", "2001:db8:1:2::/64"},
      {"2001:db8:1:2:ffff:ffff:ffff:ffff", "2001:db8:1:2::/64"},
      {"2001:DB8:1:3::1", "2001:db8:1:3::/64"},
      {"::1", "::/64"},
      {"::ffff:203.0.113.7", "203.0.113.7"},
      {"not-an-address", "not-an-address"},
  };
  for (const Case& c : cases) EXPECT_EQ(ClientNetwork(c.address), c.network) << c.address;
}

}  // namespace
