// The enlarging loop of the software renderer's capped world.
#include "platform/render/InPlaceStretch.h"

#include <cstddef>
#include <cstring>

namespace sd {

void InPlaceStretch::Nearest(int from, int to, std::vector<int>& out) {
  out.resize(static_cast<size_t>(to));
  for (int i = 0; i < to; ++i) out[i] = static_cast<int>((2LL * i + 1) * from / (2LL * to));
}

void InPlaceStretch::Run(uint32_t* pixels, int pitch, int fromWidth, int fromHeight, int toWidth,
                         int toHeight) {
  if (fromWidth <= 0 || fromHeight <= 0 || toWidth < fromWidth || toHeight < fromHeight) return;
  static thread_local std::vector<int> columns, rows;
  Nearest(fromWidth, toWidth, columns);
  Nearest(fromHeight, toHeight, rows);
  // A source pixel never lies after the pixel it fills (both maps are at most the identity),
  // so going backwards reads each one before it is overwritten.
  for (int y = toHeight - 1; y >= 0; --y) {
    uint32_t* out = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
    if (y + 1 < toHeight && rows[y] == rows[y + 1]) {
      std::memcpy(out, out + pitch, static_cast<size_t>(toWidth) * sizeof(uint32_t));
      continue;
    }
    const uint32_t* in = pixels + static_cast<std::ptrdiff_t>(rows[y]) * pitch;
    for (int x = toWidth - 1; x >= 0; --x) out[x] = in[columns[x]];
  }
}

}  // namespace sd
