// A TCP socket listening on a free port of the loopback address, for tests that play a peer.
#pragma once

namespace sdtest {

// Returns the listening socket (the caller closes it) and sets *port; -1 when it cannot be made.
int ListenOnLoopback(int backlog, int* port);

}  // namespace sdtest
