// The stretching loops of the software renderer's capped world and opaque copies.
#include "platform/render/NearestStretch.h"

#include <cstddef>
#include <cstring>
#include <numeric>

namespace sd {

namespace {
// The column map repeats every `P` pixels, `q` source pixels further on (an enlargement by a
// ratio of small numbers, as 3/2 from 1280 to 1920 pixels): unrolled over one period.
template <int P>
void PeriodicRow(const uint32_t* in, uint32_t* out, const int* offsets, int q, int periods) {
  for (int p = 0; p < periods; ++p, in += q, out += P)
    for (int j = 0; j < P; ++j) out[j] = in[offsets[j]];
}
}  // namespace

void NearestStretch::Nearest(int from, int to, std::vector<int>& out) {
  out.resize(static_cast<size_t>(to));
  for (int i = 0; i < to; ++i) out[i] = static_cast<int>((2LL * i + 1) * from / (2LL * to));
}

void NearestStretch::Row(const uint32_t* in, uint32_t* out, const std::vector<int>& columns,
                         int from) {
  const int to = static_cast<int>(columns.size());
  const int g = std::gcd(from, to), period = to / g, q = from / g;
  switch (period) {
    case 1:
      std::memcpy(out, in, static_cast<size_t>(to) * sizeof(uint32_t));
      return;
    case 2:
      return PeriodicRow<2>(in, out, columns.data(), q, g);
    case 3:
      return PeriodicRow<3>(in, out, columns.data(), q, g);
    case 4:
      return PeriodicRow<4>(in, out, columns.data(), q, g);
    default:
      for (int x = 0; x < to; ++x) out[x] = in[columns[x]];
  }
}

void NearestStretch::Run(const uint32_t* from, int fromPitch, int fromWidth, int fromHeight,
                         uint32_t* to, int toPitch, int toWidth, int toHeight) {
  if (fromWidth <= 0 || fromHeight <= 0 || toWidth <= 0 || toHeight <= 0) return;
  static thread_local std::vector<int> columns, rows;
  static thread_local std::vector<uint32_t> row;
  Nearest(fromWidth, toWidth, columns);
  Nearest(fromHeight, toHeight, rows);
  row.resize(static_cast<size_t>(toWidth));
  // In place, a source pixel never lies after the pixel it fills (both maps are at most the
  // identity when enlarging), so from the last row back each row is read before it is written.
  for (int y = toHeight - 1; y >= 0; --y) {
    if (y + 1 == toHeight || rows[y] != rows[y + 1])
      Row(from + static_cast<std::ptrdiff_t>(rows[y]) * fromPitch, row.data(), columns, fromWidth);
    std::memcpy(to + static_cast<std::ptrdiff_t>(y) * toPitch, row.data(),
                static_cast<size_t>(toWidth) * sizeof(uint32_t));
  }
}

}  // namespace sd
