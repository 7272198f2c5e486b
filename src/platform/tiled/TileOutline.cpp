// Border tracing over the grid's cell edges.
#include "platform/tiled/TileOutline.h"

#include <array>
#include <cstddef>
#include <unordered_map>

namespace sd {

namespace {

// Directions in turning order: +x, +y, -x, -y (a left turn adds one).
constexpr std::array<TileOutline::Corner, 4> kStep{{{1, 0}, {0, 1}, {-1, 0}, {0, -1}}};

struct Edge {
  TileOutline::Corner from;
  int dir = 0;
  bool used = false;
};

long long Key(TileOutline::Corner c, int width) {
  return static_cast<long long>(c.y) * (width + 1) + c.x;
}

// Every cell side between a solid cell and an empty one (or the map's edge), pointing so that
// the solid cell is on its left.
std::vector<Edge> BorderEdges(int width, int height, const std::vector<bool>& solid) {
  auto at = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < width && y < height && solid[size_t(y) * width + x];
  };
  std::vector<Edge> edges;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      if (!at(x, y)) continue;
      if (!at(x, y - 1)) edges.push_back({{x, y}, 0});
      if (!at(x + 1, y)) edges.push_back({{x + 1, y}, 1});
      if (!at(x, y + 1)) edges.push_back({{x + 1, y + 1}, 2});
      if (!at(x - 1, y)) edges.push_back({{x, y + 1}, 3});
    }
  return edges;
}

}  // namespace

std::vector<TileOutline::Loop> TileOutline::Trace(int width, int height,
                                                  const std::vector<bool>& solid) {
  std::vector<Edge> edges = BorderEdges(width, height, solid);
  // A corner starts at most two border edges (where two cells touch only diagonally).
  std::unordered_multimap<long long, size_t> starts;
  for (size_t i = 0; i < edges.size(); ++i) starts.emplace(Key(edges[i].from, width), i);

  auto next = [&](Corner at, int dir) -> Edge* {
    Edge* best = nullptr;
    int bestRank = 4;
    auto range = starts.equal_range(Key(at, width));
    for (auto it = range.first; it != range.second; ++it) {
      Edge& e = edges[it->second];
      // Prefer turning left, then straight on, then right: that keeps to the same cell at a
      // diagonal pinch, so the two groups of cells stay separate loops.
      int rank = (dir + 1 - e.dir + 4) % 4;
      if (!e.used && rank < bestRank) {
        best = &e;
        bestRank = rank;
      }
    }
    return best;
  };

  std::vector<Loop> loops;
  for (Edge& first : edges) {
    if (first.used) continue;
    Loop loop;
    Edge* e = &first;
    int prevDir = -1;
    while (e && !e->used) {
      e->used = true;
      if (e->dir != prevDir) loop.push_back(e->from);  // corners only where the border turns
      prevDir = e->dir;
      Corner to{e->from.x + kStep[e->dir].x, e->from.y + kStep[e->dir].y};
      e = next(to, e->dir);
    }
    // The start may sit in the middle of a straight run when the loop closes along it.
    if (loop.size() > 2 && first.dir == prevDir) loop.erase(loop.begin());
    loops.push_back(std::move(loop));
  }
  return loops;
}

}  // namespace sd
