// Private to the render module: nearest-pixel stretching of 32-bit pixels, for the software
// renderer's capped world (a picture drawn into the top-left corner of a surface enlarged over
// more of that same surface) and its opaque copies. Working from the last row back, every row
// is read before anything is written over it, so rows are stretched straight into place (the
// one row that is its own source, right to left); a row that repeats the one below it is a copy
// of that row instead of a second stretch (an enlarged backdrop repeats most of its rows).
#pragma once

#include <cstdint>
#include <vector>

namespace sd {

class NearestStretch {
 public:
  // Rows of `from` are `fromPitch` pixels apart, rows of `to` `toPitch`. The two may be the same
  // pixels when `to` starts where `from` does and is no smaller.
  // `streamed`: the pixels written are not read again soon (a frame handed to the display), so
  // they are written around the cache, and a repeated row is stretched again, not read back.
  static void Run(const uint32_t* from, int fromPitch, int fromWidth, int fromHeight, uint32_t* to,
                  int toPitch, int toWidth, int toHeight, bool streamed = false);

  // The source index of each of `to` pixels: the pixel whose centre is nearest.
  static void Nearest(int from, int to, std::vector<int>& out);

 private:
  // Row `in` (from pixels) stretched into `out` (as many pixels as `columns`).
  static void Row(const uint32_t* in, uint32_t* out, const std::vector<int>& columns, int from,
                  bool streamed);
};

}  // namespace sd
