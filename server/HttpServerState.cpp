// HttpServerState: see HttpServerState.h.
#include "server/HttpServerState.h"

#include <chrono>
#include <vector>

#include "server/HttpConnection.h"

namespace sdserver {

// Counts open connections in total and per client network, and keeps the register through which
// they are closed at shutdown. Each successful Admit needs one Leave, which frees the place and
// wakes CloseAll when the last connection goes. One mutex guards counts and register.
bool HttpServerState::Admit(const std::string& network) {
  std::lock_guard<std::mutex> lock(mutex_);
  int& mine = perNetwork_[network];
  if (mine >= limits.maxConnectionsPerAddress || total_ >= limits.maxConnections) {
    // The lookup above created an entry for an unknown network; a refusal must not leave it
    // behind.
    if (mine == 0) perNetwork_.erase(network);
    return false;
  }
  ++mine;
  ++total_;
  return true;
}

void HttpServerState::Track(HttpConnection* c, std::weak_ptr<HttpConnection> weak) {
  std::lock_guard<std::mutex> lock(mutex_);
  open_[c] = std::move(weak);
}

void HttpServerState::Leave(HttpConnection* c, const std::string& network) {
  std::lock_guard<std::mutex> lock(mutex_);
  open_.erase(c);
  auto it = perNetwork_.find(network);
  if (it != perNetwork_.end() && --it->second <= 0) perNetwork_.erase(it);
  --total_;
  if (total_ == 0) goneCv_.notify_all();
}

void HttpServerState::CloseAll(double seconds) {
  std::vector<std::shared_ptr<HttpConnection>> open;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& [ptr, weak] : open_) {
      if (auto c = weak.lock()) open.push_back(std::move(c));
    }
  }
  // Called without the mutex, so a connection that reaches Leave from here does not deadlock.
  for (auto& c : open) c->Close();
  // These references could keep closed connections alive and so hold up the wait below.
  open.clear();
  std::unique_lock<std::mutex> lock(mutex_);
  goneCv_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return total_ == 0; });
}

}  // namespace sdserver
