// Private to the render module: enlarging a picture drawn into the top-left corner of a 32-bit
// surface over a larger part of that same surface, nearest pixel. Working from the last pixel
// back, every pixel is read before anything is written over it, so no second buffer is needed;
// a row that repeats the one below it is copied whole instead of being stretched again.
#pragma once

#include <cstdint>
#include <vector>

namespace sd {

class InPlaceStretch {
 public:
  // `pixels` rows are `pitch` pixels apart; the from-size corner becomes the to-size corner.
  // Sizes must not shrink.
  static void Run(uint32_t* pixels, int pitch, int fromWidth, int fromHeight, int toWidth,
                  int toHeight);

 private:
  // The source index of each of `to` pixels: the pixel whose centre is nearest.
  static void Nearest(int from, int to, std::vector<int>& out);
};

}  // namespace sd
