// HttpLimits: the bounds the service's HTTP layer holds every client to, so that slow, idle or
// oversized clients cost little and stall nobody else.
// Depends on: nothing.
#pragma once

#include <cstddef>

namespace sdserver {

struct HttpLimits {
  std::size_t maxHeaderBytes = 8 * 1024;  // the request line and header block; larger: 431
  int maxHeaderLines = 64;                // header fields per request; more: 431
  std::size_t maxBodyBytes = 16 * 1024;   // larger: 413
  std::size_t maxTargetBytes = 4 * 1024;  // the request target (path and query); longer: 414
  double requestSeconds = 10;  // from a request's first byte to its last, however it trickles
  double idleSeconds = 30;     // how long a kept-alive connection may wait for its next request
  double writeSeconds = 10;    // to send one answer
  int maxConnectionsPerAddress = 64;  // open connections per client network; more are closed
  int maxConnections = 10000;         // open connections in all (mind the descriptor limit)
};

}  // namespace sdserver
