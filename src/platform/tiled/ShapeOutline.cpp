// Merging touching outlines.
#include "platform/tiled/ShapeOutline.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <utility>

namespace sd {

namespace {

using Point = ShapeOutline::Point;

struct Segment {
  Point from, to;
  bool used = false;
};

// Positive when b lies left of the line from o through a, negative when right of it, zero when all
// three are in line.
long long Cross(Point o, Point a, Point b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

long long Dot(Point o, Point a, Point b) {
  return (a.x - o.x) * (b.x - o.x) + (a.y - o.y) * (b.y - o.y);
}

// Every edge cut at the corners of other loops that lie on it, so that shared stretches of two
// edges become identical pieces.
std::vector<std::pair<Point, Point>> SplitEdges(const std::vector<ShapeOutline::Loop>& loops) {
  std::vector<Point> corners;
  for (const auto& loop : loops) corners.insert(corners.end(), loop.begin(), loop.end());
  std::sort(corners.begin(), corners.end());
  corners.erase(std::unique(corners.begin(), corners.end()), corners.end());
  std::vector<std::pair<Point, Point>> pieces;
  std::vector<std::pair<long long, Point>> cuts;
  for (const auto& loop : loops)
    for (size_t i = 0; i < loop.size(); ++i) {
      const Point a = loop[i], b = loop[(i + 1) % loop.size()];
      if (a == b) continue;
      const long long length2 = Dot(a, b, b);
      cuts.clear();
      for (const Point& p : corners) {
        if (p == a || p == b || Cross(a, b, p) != 0) continue;
        const long long along = Dot(a, b, p);
        // Only corners strictly between the ends cut the edge; the dot product grows with distance
        // from a, so it also serves as the sort key.
        if (along > 0 && along < length2) cuts.push_back({along, p});
      }
      std::sort(cuts.begin(), cuts.end());
      Point from = a;
      for (const auto& cut : cuts) {
        pieces.push_back({from, cut.second});
        from = cut.second;
      }
      pieces.push_back({from, b});
    }
  return pieces;
}

// The pieces that are not matched by the same piece run the other way.
std::vector<Segment> BorderPieces(const std::vector<std::pair<Point, Point>>& pieces) {
  // Counts what is left after cancelling. Unit squares side by side at x = 0 and x = 1 run their
  // shared edge as (1,0)-(1,1) and (1,1)-(1,0), so six of eight pieces remain.
  std::map<std::pair<Point, Point>, int> count;
  for (const auto& [a, b] : pieces) {
    auto reverse = count.find({b, a});
    if (reverse != count.end() && reverse->second > 0)
      --reverse->second;
    else
      ++count[{a, b}];
  }
  std::vector<Segment> border;
  for (const auto& [edge, n] : count)
    for (int i = 0; i < n; ++i) border.push_back({edge.first, edge.second});
  return border;
}

// How far the path turns left going from direction (in) onto (out), in (-pi, pi].
double LeftTurn(Point inFrom, Point at, Point outTo) {
  const double ix = double(at.x - inFrom.x), iy = double(at.y - inFrom.y);
  const double ox = double(outTo.x - at.x), oy = double(outTo.y - at.y);
  return std::atan2(ix * oy - iy * ox, ix * ox + iy * oy);
}

// Removes a corner only when its neighbours lie on opposite sides of it in one line; a path
// doubling back on itself keeps its tip. Erasing shifts the next corner into slot i, which the
// loop then steps over, so passes repeat until one changes nothing.
void DropStraightCorners(ShapeOutline::Loop& loop) {
  for (bool changed = true; changed && loop.size() > 2;) {
    changed = false;
    for (size_t i = 0; i < loop.size() && loop.size() > 2; ++i) {
      const Point prev = loop[(i + loop.size() - 1) % loop.size()];
      const Point next = loop[(i + 1) % loop.size()];
      if (Cross(prev, loop[i], next) == 0 && Dot(loop[i], prev, next) < 0) {
        loop.erase(loop.begin() + static_cast<std::ptrdiff_t>(i));
        changed = true;
      }
    }
  }
}

}  // namespace

// Cuts the edges into matching pieces, cancels the opposed pairs, then chains the remaining pieces
// end to start into loops. Each piece is walked once, from the first unused one.
std::vector<ShapeOutline::Loop> ShapeOutline::Merge(const std::vector<Loop>& loops) {
  std::vector<Segment> border = BorderPieces(SplitEdges(loops));
  std::multimap<Point, size_t> starts;
  for (size_t i = 0; i < border.size(); ++i) starts.emplace(border[i].from, i);
  std::vector<Loop> result;
  for (size_t first = 0; first < border.size(); ++first) {
    if (border[first].used) continue;
    Loop loop;
    size_t at = first;
    while (true) {
      Segment& s = border[at];
      s.used = true;
      loop.push_back(s.from);
      // The sharpest left turn keeps to the same piece where two pieces meet at a corner.
      size_t best = border.size();
      // Below any possible angle, so the first candidate is always taken. Where squares
      // (0,0)-(1,1) and (1,1)-(2,2) meet, arriving from (1,0) offers a turn of +pi/2 to (0,1) or
      // -pi/2 to (2,1); the former stays on the first square.
      double bestTurn = -10;
      auto range = starts.equal_range(s.to);
      for (auto it = range.first; it != range.second; ++it) {
        const double turn = LeftTurn(s.from, s.to, border[it->second].to);
        if (turn > bestTurn) {
          bestTurn = turn;
          best = it->second;
        }
      }
      // A closed loop ends here, when the next piece is the one it began with.
      if (best == border.size() || border[best].used) break;
      at = best;
    }
    DropStraightCorners(loop);
    if (loop.size() > 2) result.push_back(std::move(loop));
  }
  return result;
}

}  // namespace sd
