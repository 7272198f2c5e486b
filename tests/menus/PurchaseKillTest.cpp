// Nothing the game showed as bought is lost when it is killed: the real game buys lives in a loop
// (after unlocking a character) until it is killed with SIGKILL in the middle; on restart the
// store holds at least every purchase whose line it had written.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "platform/storage/Settings.h"
#include "support/TestPaths.h"

namespace {

namespace fs = std::filesystem;

// Starts the game with its output on a pipe; returns its pid, fills outFd.
pid_t StartGame(const std::string& args, int& outFd) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    dup2(fds[1], STDERR_FILENO);
    close(fds[0]);
    close(fds[1]);
    const std::string cmd = "exec '" + std::string(sdtest::GameExe()) + "' " + args;
    execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  outFd = fds[0];
  return pid;
}

TEST(PurchaseKill, EveryPurchaseShownAsDoneSurvivesASigkill) {
  const fs::path dir =
      fs::temp_directory_path() / ("skydasher-purchase-kill-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  {
    sd::Settings store;
    ASSERT_TRUE(store.Open(sd::Settings::DefaultFile((dir / "data").string())));
    store.SetInt("Coins", 100000);
  }
  // Home scene: the characters (unlock the second), then the shop and its life button, again
  // and again (headless 1280 x 720 pixels of the 1920 x 1080 layout).
  std::ofstream script(dir / "buy.script");
  script << "scene MainMenu: wait 3; click 793.3 433.3\n"
            "wait 0.3; click 640 493.3\n"
            "wait 0.3; click 1173.3 93.3\n"
            "wait 0.3; click 486.7 433.3\n";
  for (int i = 0; i < 3000; ++i) script << "wait 0.02; click 520 193.3\n";
  script.close();
  int out = -1;
  const pid_t pid = StartGame(
      "--headless --mode platformer --frames 10000000 --backend off --log - "
      "--data-dir '" +
          (dir / "data").string() + "' --input-script '" + (dir / "buy.script").string() + "'",
      out);
  ASSERT_GT(pid, 0);
  const std::regex bought("SHOP: bought for 10; coins (\\d+), lives (\\d+),");
  std::string pending, lastLine;
  int purchases = 0, lastCoins = -1, lastLives = -1, startCoins = -1, startLives = -1;
  bool unlocked = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (purchases < 60 && std::chrono::steady_clock::now() < deadline) {
    pollfd p{out, POLLIN, 0};
    if (poll(&p, 1, 200) <= 0) continue;
    char buf[4096];
    const ssize_t n = read(out, buf, sizeof buf);
    if (n <= 0) break;
    pending.append(buf, static_cast<size_t>(n));
    for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
      const std::string line = pending.substr(0, end);
      std::smatch m;
      if (line.find("SHOP: character 2 unlocked") != std::string::npos) unlocked = true;
      if (!std::regex_search(line, m, bought)) continue;
      ++purchases;
      lastCoins = std::stoi(m[1]);
      lastLives = std::stoi(m[2]);
      if (purchases == 1) {  // before it: what the loop started from
        startCoins = lastCoins + 10;
        startLives = lastLives - 1;
      }
    }
  }
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  close(out);
  ASSERT_TRUE(WIFSIGNALED(status)) << "killed while it was buying";
  ASSERT_GE(purchases, 60) << "the game bought in a loop";
  EXPECT_TRUE(unlocked);

  sd::Settings store;
  ASSERT_TRUE(store.Open(sd::Settings::DefaultFile((dir / "data").string())));
  EXPECT_EQ(store.GetInt("Character2", 0), 1) << "the unlocked character is there";
  EXPECT_GE(store.GetInt("SaveLives", -1), lastLives) << "every life shown as bought";
  EXPECT_LE(store.GetInt("Coins", -1), lastCoins) << "and every payment";
  // Paid and given are one step apart: at most the purchase under way when the kill came.
  const int paid = (startCoins - store.GetInt("Coins", -1)) / 10;
  const int given = store.GetInt("SaveLives", -1) - startLives;
  EXPECT_GE(paid, given);
  EXPECT_LE(paid - given, 1);
  store.Close();
  fs::remove_all(dir);
}

}  // namespace
