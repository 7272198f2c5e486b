// Tests of the run-time libcurl loader: every function resolves and works on this machine; a
// library or a function that is missing is one sentence, never a crash; the backend client built
// on a missing library fails its requests as network errors.
#include "platform/curl/CurlLibrary.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/backend/BackendClient.h"

namespace {

// Calls libcurl through function pointers looked up at run time, and checks what happens when that
// lookup fails. The first test runs a real transfer with the shared loader; the others build their
// own loader on a wrong library name, so the shared one is not affected. The last test hands such
// a loader to a backend client and expects its error text to arrive through the normal failure
// callback.
constexpr const char* kMissingLibrary = "libskydasher-no-such-library.so.0";

TEST(CurlLibrary, SharedLibraryResolvesEveryFunctionAndWorks) {
  const sd::CurlLibrary& curl = sd::CurlLibrary::Shared();
  ASSERT_TRUE(curl.Loaded()) << curl.Error();
  // The address is compared, not the content: later calls must return the same loader.
  EXPECT_EQ(&curl, &sd::CurlLibrary::Shared());
  EXPECT_STREQ(curl.easyStrerror(CURLE_OK), "No error");
  EXPECT_EQ(curl.globalInit(CURL_GLOBAL_DEFAULT), CURLE_OK);

  // One transfer that cannot connect, driven both ways (easy and multi).
  curl_slist* headers = curl.slistAppend(nullptr, "Accept: application/json");
  // libcurl keeps the pointer to this list instead of copying it, so the list is freed at the very
  // end, after the handle that uses it.
  ASSERT_NE(headers, nullptr);
  CURL* easy = curl.easyInit();
  ASSERT_NE(easy, nullptr);
  EXPECT_EQ(curl.easySetopt(easy, CURLOPT_URL, "http://127.0.0.1:1/"), CURLE_OK);
  EXPECT_EQ(curl.easySetopt(easy, CURLOPT_HTTPHEADER, headers), CURLE_OK);
  EXPECT_EQ(curl.easySetopt(easy, CURLOPT_CONNECTTIMEOUT_MS, 2000L), CURLE_OK);
  EXPECT_EQ(curl.easyPerform(easy), CURLE_COULDNT_CONNECT);
  // Starts at -1 so that the 0 read below proves the call wrote it. Zero means that no response
  // arrived.
  long status = -1;
  EXPECT_EQ(curl.easyGetinfo(easy, CURLINFO_RESPONSE_CODE, &status), CURLE_OK);
  EXPECT_EQ(status, 0);

  CURLM* multi = curl.multiInit();
  ASSERT_NE(multi, nullptr);
  ASSERT_EQ(curl.multiAddHandle(multi, easy), CURLM_OK);
  CURLMsg* done = nullptr;
  // multiPerform does not wait, so the loop spins until a finished transfer is handed over. The
  // count of running transfers does not go below 0, so it is done that ends the loop.
  for (int running = 1, left = 0; !done && running >= 0;) {
    ASSERT_EQ(curl.multiPerform(multi, &running), CURLM_OK);
    done = curl.multiInfoRead(multi, &left);
  }
  ASSERT_NE(done, nullptr);
  EXPECT_EQ(done->msg, CURLMSG_DONE);
  EXPECT_EQ(done->data.result, CURLE_COULDNT_CONNECT);
  // Comes after the result has been read, because the message belongs to the multi handle and is
  // not valid once the transfer is removed.
  EXPECT_EQ(curl.multiRemoveHandle(multi, easy), CURLM_OK);
  EXPECT_EQ(curl.multiCleanup(multi), CURLM_OK);
  curl.easyCleanup(easy);
  curl.slistFreeAll(headers);
}

TEST(CurlLibrary, MissingLibraryOrFunctionIsOneSentence) {
  struct Case {
    const char* library;
    const char* reason;  // part of the loader's own words
  } cases[] = {
      {kMissingLibrary, "cannot open shared object file"},
      {"libc.so.6", "curl_global_init"},  // loads, but is not libcurl
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.library);
    const sd::CurlLibrary curl(c.library);
    EXPECT_FALSE(curl.Loaded());
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(curl.Error().rfind("The online library could not be loaded: ", 0), 0u)
        << curl.Error();
    EXPECT_NE(curl.Error().find(c.reason), std::string::npos) << curl.Error();
    EXPECT_EQ(curl.Error().back(), '.');
  }
}

TEST(CurlLibrary, ClientWithoutTheLibraryFailsRequestsAsNetworkErrors) {
  const sd::CurlLibrary missing(kMissingLibrary);
  sd::BackendClientConfig config;
  config.baseUrl = "http://127.0.0.1:1";
  // The client is given a pointer to the loader, which is declared first and so is destroyed after
  // the client.
  sd::BackendClient client(config, &missing);
  std::vector<std::string> log;
  client.SetLogCallback([&](int, std::string line) { log.push_back(std::move(line)); });

  std::vector<sd::BackendError> errors;
  int successes = 0;
  // Two requests show that the failure is reported for each one and not just the first time: two
  // errors and two log lines are expected.
  for (int i = 0; i < 2; ++i) {
    client.LoginWithEmailAddress(
        {"ada@example.com", "secret1", ""}, [&](const sd::LoginResult&) { ++successes; },
        [&](const sd::BackendError& e) { errors.push_back(e); });
  }
  EXPECT_TRUE(errors.empty()) << "callbacks run only inside Poll()";
  client.Poll();
  EXPECT_EQ(client.PendingCount(), 0);
  EXPECT_EQ(successes, 0);
  ASSERT_EQ(errors.size(), 2u);
  for (const sd::BackendError& e : errors) {
    EXPECT_EQ(e.ErrorCode, "NetworkError");
    EXPECT_EQ(e.HttpCode, 0);
    EXPECT_EQ(e.ErrorMessage, missing.Error());
    EXPECT_EQ(e.Url, "http://127.0.0.1:1/api/v1/sessions");
  }
  EXPECT_FALSE(client.IsClientLoggedIn());
  ASSERT_EQ(log.size(), 2u);
  EXPECT_NE(log[0].find("could not be loaded"), std::string::npos) << log[0];
}

}  // namespace
