// The persisted key-value store: values, reopening, durability under SIGKILL, damaged files.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/storage/Settings.h"

namespace sd {
namespace {
namespace fs = std::filesystem;

// Opens stores on a path in a new temporary folder and checks what can be read back, so no test
// sees another's file. Values are read through the object that wrote them, through a store opened
// again on the same path, or by the parent of a killed writer. The damage tests put something
// unusable at the path first and expect Open to log one line and carry on with an empty store. A
// handler given to SetLogHandler has to be in place before Open, because that line is logged while
// opening.
class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X's in place, so this must be a writable array, and the real name is
    // known only after the call.
    char tmpl[] = "/tmp/sd-settings-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    file_ = dir_ / "settings.sqlite";
  }
  void TearDown() override {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the teardown.
    fs::remove_all(dir_, ec);
  }
  fs::path dir_, file_;
};

TEST_F(SettingsTest, ValuesByTypeWithDefaults) {
  Settings s;
  ASSERT_TRUE(s.Open(file_));
  EXPECT_EQ(s.GetInt("missing", 7), 7);
  EXPECT_EQ(s.GetString("missing"), "");
  s.SetInt("coins", 120);
  s.SetFloat("volume", 0.25f);
  s.SetString("name", "Sky");
  EXPECT_EQ(s.GetInt("coins"), 120);
  EXPECT_FLOAT_EQ(s.GetFloat("volume"), 0.25f);
  EXPECT_EQ(s.GetString("name"), "Sky");
  // Another type under the same key reads as the default.
  EXPECT_EQ(s.GetInt("volume", -1), -1);
  EXPECT_EQ(s.GetString("coins", "none"), "none");
  EXPECT_TRUE(s.HasKey("coins"));
  s.DeleteKey("coins");
  EXPECT_FALSE(s.HasKey("coins"));
  // A write of another type replaces the value.
  s.SetString("volume", "loud");
  EXPECT_EQ(s.GetString("volume"), "loud");
  // "volume" now holds text, so a float read gives the caller's default of 9, not the earlier
  // 0.25.
  EXPECT_FLOAT_EQ(s.GetFloat("volume", 9), 9);
}

TEST_F(SettingsTest, SurvivesClosingAndReopening) {
  // Spliced into SQL text, this key would end the string literal and start a second statement. It
  // reads back later only if keys are handled as plain data.
  const std::string trickyKey = "a'); DROP TABLE settings; --\"";
  {
    // The inner block destroys the store without calling Close, so destruction alone must leave
    // the values in the file.
    Settings s;
    ASSERT_TRUE(s.Open(file_));
    s.SetInt("Rem_This_Hour", 800);
    s.SetFloat("music", 0.5f);
    s.SetString("Last_Saved_Time", "2026-12-23 06:30:00");
    s.SetString(trickyKey, "value with 'quotes'");
    s.SetInt("gone", 1);
    s.DeleteKey("gone");
  }
  Settings s;
  ASSERT_TRUE(s.Open(file_));
  EXPECT_EQ(s.GetInt("Rem_This_Hour"), 800);
  EXPECT_FLOAT_EQ(s.GetFloat("music"), 0.5f);
  EXPECT_EQ(s.GetString("Last_Saved_Time"), "2026-12-23 06:30:00");
  EXPECT_EQ(s.GetString(trickyKey), "value with 'quotes'");
  EXPECT_FALSE(s.HasKey("gone"));
  s.DeleteAll();
  // Closing and opening again makes the checks below read the file, which shows that DeleteAll
  // reached the disk too.
  s.Close();
  ASSERT_TRUE(s.Open(file_));
  EXPECT_FALSE(s.HasKey("Rem_This_Hour"));
  EXPECT_FALSE(s.HasKey(trickyKey));
}

// The child writes numbered pairs and sends a number down the pipe once both of its writes have
// returned. SIGKILL cannot be caught, so no destructor or closing flush runs in the child, and
// whatever the parent then finds was stored by the set calls themselves.
TEST_F(SettingsTest, KilledWriterLosesNoAcknowledgedWrite) {
  int pipefd[2];
  ASSERT_EQ(pipe(pipefd), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Without this copy of the read end, a child whose parent is gone fails on its next pipe write
    // instead of blocking on a full pipe.
    close(pipefd[0]);
    Settings s;
    s.SetLogHandler([](bool, const std::string&) {});
    // _exit skips the exit handlers and static destructors inherited from the test process. Codes
    // 2 and 3 tell a failed open from a failed acknowledgement.
    if (!s.Open(file_)) _exit(2);
    for (int32_t i = 0;; ++i) {
      s.SetInt("int" + std::to_string(i), i);
      s.SetString("text" + std::to_string(i), "value " + std::to_string(i));
      // Both writes returned: acknowledge i.
      if (write(pipefd[1], &i, sizeof i) != sizeof i) _exit(3);
    }
  }
  // While the parent held a write end, the draining read after the kill would never reach end of
  // file.
  close(pipefd[1]);
  std::vector<int32_t> acked;
  int32_t i = 0;
  // Never hang on a writer that stopped making progress: 20 s without an acknowledgement fails.
  pollfd pfd{pipefd[0], POLLIN, 0};
  // poll gives 0 on a timeout and 1 for data or a hang-up. After a hang-up with nothing left, read
  // returns 0 and ends the loop as well.
  while (acked.size() < 300 && poll(&pfd, 1, 20000) == 1 &&
         read(pipefd[0], &i, sizeof i) == sizeof i)
    acked.push_back(i);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  // A child that left through _exit was not signalled, so this separates a writer that failed from
  // one that was killed.
  ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself, status " << status;
  // Acknowledgements that were in the pipe when it died count too.
  while (read(pipefd[0], &i, sizeof i) == sizeof i) acked.push_back(i);
  close(pipefd[0]);
  ASSERT_GE(acked.size(), 300u);

  Settings s;
  ASSERT_TRUE(s.Open(file_));
  // The pair being written at the moment of the kill has no acknowledgement, so nothing is
  // demanded of it.
  for (int32_t k : acked) {
    ASSERT_EQ(s.GetInt("int" + std::to_string(k), -1), k);
    ASSERT_EQ(s.GetString("text" + std::to_string(k)), "value " + std::to_string(k));
  }
}

TEST_F(SettingsTest, RandomBytesFileIsSetAsideAndStoreWorks) {
  std::vector<char> junk(8192);
  // The fixed seed gives the same junk on every run.
  std::mt19937 rng(42);
  for (char& c : junk) c = char(rng());
  {
    std::ofstream out(file_, std::ios::binary);
    out.write(junk.data(), std::streamsize(junk.size()));
  }
  std::vector<std::string> lines;
  Settings s;
  s.SetLogHandler([&](bool isError, const std::string& line) {
    EXPECT_TRUE(isError);
    lines.push_back(line);
  });
  EXPECT_TRUE(s.Open(file_));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("SETTINGS: "), std::string::npos);
  EXPECT_NE(lines[0].find("moved to"), std::string::npos);
  ASSERT_FALSE(s.setAsideFile().empty());
  EXPECT_NE(s.setAsideFile().filename().string().find("settings.sqlite.corrupt-"),
            std::string::npos);
  // Equal size, 8192 bytes, shows that the damaged file was kept whole and not cut short.
  EXPECT_EQ(fs::file_size(s.setAsideFile()), junk.size());

  s.SetInt("after", 5);
  s.Close();
  Settings again;
  ASSERT_TRUE(again.Open(file_));
  EXPECT_EQ(again.GetInt("after"), 5);
  // This open met a good file, so it has nothing set aside to report.
  EXPECT_TRUE(again.setAsideFile().empty());
}

TEST_F(SettingsTest, DefaultLogHandlerWritesOneEngineErrorLine) {
  { std::ofstream(file_) << "not a database at all, just some text"; }
  // No handler is set on the store, so its line goes to the engine log, and the capture must exist
  // before Open to catch it.
  LogCapture log;
  Settings s;
  EXPECT_TRUE(s.Open(file_));
  ASSERT_EQ(log.lines().size(), 1u) << log.Dump();
  EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
  s.SetString("k", "v");
  EXPECT_EQ(s.GetString("k"), "v");
}

TEST_F(SettingsTest, DamagedPagesInsideAValidFileAreSetAside) {
  {
    Settings s;
    ASSERT_TRUE(s.Open(file_));
    for (int i = 0; i < 2000; ++i) s.SetString("key" + std::to_string(i), std::string(40, 'v'));
  }
  // The scribbling covers bytes 4096 to 12287. A file above 16384 bytes contains that whole range,
  // so existing pages are damaged and the file does not grow.
  ASSERT_GT(fs::file_size(file_), 16384u);
  {
    // Keep the header (first page) whole; scribble over the pages after it.
    std::fstream f(file_, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(4096);
    std::mt19937 rng(7);
    for (int i = 0; i < 8192; ++i) f.put(char(rng()));
  }
  std::vector<std::string> lines;
  Settings s;
  s.SetLogHandler([&](bool, const std::string& line) { lines.push_back(line); });
  EXPECT_TRUE(s.Open(file_));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("moved to"), std::string::npos) << lines[0];
  // Nothing is salvaged from the damaged file: the new store starts empty.
  EXPECT_FALSE(s.HasKey("key5"));
  s.SetInt("fresh", 1);
  EXPECT_EQ(s.GetInt("fresh"), 1);
}

TEST_F(SettingsTest, UnreadableFileIsSetAside) {
  fs::create_directories(file_ / "not-a-file");  // a folder where the store should be
  std::vector<std::string> lines;
  Settings s;
  s.SetLogHandler([&](bool, const std::string& line) { lines.push_back(line); });
  EXPECT_TRUE(s.Open(file_));
  EXPECT_EQ(lines.size(), 1u);
  // The obstacle is moved as it is, so the path set aside is still a folder.
  EXPECT_TRUE(fs::is_directory(s.setAsideFile()));
  s.SetFloat("f", 1.5f);
  EXPECT_FLOAT_EQ(s.GetFloat("f"), 1.5f);
}

TEST_F(SettingsTest, NoFolderToWriteInKeepsValuesInMemory) {
  { std::ofstream(dir_ / "plainfile") << "x"; }
  std::vector<std::string> lines;
  Settings s;
  s.SetLogHandler([&](bool, const std::string& line) { lines.push_back(line); });
  EXPECT_FALSE(s.Open(dir_ / "plainfile" / "settings.sqlite"));  // its folder cannot exist
  EXPECT_EQ(lines.size(), 1u);
  s.SetInt("k", 3);
  EXPECT_EQ(s.GetInt("k"), 3);
}

TEST_F(SettingsTest, CurrentStoreIsReplaceable) {
  Settings& fallback = Settings::Current();
  fallback.SetInt("inMemory", 1);
  EXPECT_EQ(Settings::Current().GetInt("inMemory"), 1);
  Settings mine;
  ASSERT_TRUE(mine.Open(file_));
  Settings* previous = Settings::SetCurrent(&mine);
  EXPECT_EQ(previous, &fallback);
  Settings::Current().SetInt("onDisk", 2);
  EXPECT_EQ(mine.GetInt("onDisk"), 2);
  EXPECT_FALSE(Settings::Current().HasKey("inMemory"));
  // mine is a local variable, so it must stop being the current store before it is destroyed. Null
  // brings the fallback back.
  Settings::SetCurrent(nullptr);
  EXPECT_EQ(&Settings::Current(), &fallback);
  // The fallback outlives this test, and a value left in it would be visible to later tests in the
  // same process.
  fallback.DeleteAll();
}

TEST(SettingsFileTest, DataDirChoosesTheFile) {
  EXPECT_EQ(Settings::DefaultFile("/some/dir"), fs::path("/some/dir/settings.sqlite"));
}

}  // namespace
}  // namespace sd
