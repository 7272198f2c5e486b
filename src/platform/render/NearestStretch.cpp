// The stretching loops of the software renderer's capped world and opaque copies.
#include "platform/render/NearestStretch.h"

#include <cstddef>
#include <cstring>
#include <numeric>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace sd {

namespace {
// The two enlargements a window most often asks of a 720-pixel world, 1.5x (texels a b to
// pixels a b b) and 2x, four texels at a time; the periods done.
int FastPeriods(const uint32_t* in, uint32_t* out, const int* offsets, int period, int q,
                int periods, bool streamed) {
#if defined(__SSE2__)
  auto load = [](const uint32_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  };
  // Streamed stores need 16-byte alignment; every store below keeps the row's.
  const bool stream = streamed && reinterpret_cast<uintptr_t>(out) % 16 == 0;
  auto store = [stream](uint32_t* p, __m128i v) {
    if (stream)
      _mm_stream_si128(reinterpret_cast<__m128i*>(p), v);
    else
      _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
  };
  int p = 0;
  if (period == 3 && q == 2 && offsets[0] == 0 && offsets[1] == 1 && offsets[2] == 1) {
    for (; p + 4 <= periods; p += 4, in += 8, out += 12) {
      const __m128i a = load(in), b = load(in + 4);
      store(out, _mm_shuffle_epi32(a, _MM_SHUFFLE(2, 1, 1, 0)));
      store(out + 4, _mm_castps_si128(_mm_shuffle_ps(_mm_castsi128_ps(a), _mm_castsi128_ps(b),
                                                     _MM_SHUFFLE(1, 0, 3, 3))));
      store(out + 8, _mm_shuffle_epi32(b, _MM_SHUFFLE(3, 3, 2, 1)));
    }
  } else if (period == 2 && q == 1) {
    for (; p + 4 <= periods; p += 4, in += 4, out += 8) {
      const __m128i a = load(in);
      store(out, _mm_unpacklo_epi32(a, a));
      store(out + 4, _mm_unpackhi_epi32(a, a));
    }
  }
  return p;
#else
  (void)in, (void)out, (void)offsets, (void)period, (void)q, (void)periods, (void)streamed;
  return 0;
#endif
}
// The column map repeats every `P` pixels, `q` source pixels further on (an enlargement by a
// ratio of small numbers, as 3/2 from 1280 to 1920 pixels): the fast periods first, the rest
// unrolled over one period.
template <int P>
void PeriodicRow(const uint32_t* in, uint32_t* out, const int* offsets, int q, int periods,
                 bool streamed) {
  const int done = FastPeriods(in, out, offsets, P, q, periods, streamed);
  in += static_cast<std::ptrdiff_t>(done) * q;
  out += static_cast<std::ptrdiff_t>(done) * P;
  int o[P];  // held in registers across the row
  for (int j = 0; j < P; ++j) o[j] = offsets[j];
  for (int p = done; p < periods; ++p, in += q, out += P)
    for (int j = 0; j < P; ++j) out[j] = in[o[j]];
}
}  // namespace

void NearestStretch::Nearest(int from, int to, std::vector<int>& out) {
  out.resize(static_cast<size_t>(to));
  for (int i = 0; i < to; ++i) out[i] = static_cast<int>((2LL * i + 1) * from / (2LL * to));
}

void NearestStretch::Row(const uint32_t* in, uint32_t* out, const std::vector<int>& columns,
                         int from, bool streamed) {
  const int to = static_cast<int>(columns.size());
  const int g = std::gcd(from, to), period = to / g, q = from / g;
  switch (period) {
    case 1:
      if (q == 1) {  // the same size; a shrink by a whole factor takes the general loop
        std::memcpy(out, in, static_cast<size_t>(to) * sizeof(uint32_t));
        return;
      }
      break;
    case 2:
      return PeriodicRow<2>(in, out, columns.data(), q, g, streamed);
    case 3:
      return PeriodicRow<3>(in, out, columns.data(), q, g, streamed);
    case 4:
      return PeriodicRow<4>(in, out, columns.data(), q, g, streamed);
    default:
      break;
  }
  for (int x = 0; x < to; ++x) out[x] = in[columns[x]];
}

void NearestStretch::Run(const uint32_t* from, int fromPitch, int fromWidth, int fromHeight,
                         uint32_t* to, int toPitch, int toWidth, int toHeight, bool streamed) {
  if (fromWidth <= 0 || fromHeight <= 0 || toWidth <= 0 || toHeight <= 0) return;
  static thread_local std::vector<int> columns, rows;
  Nearest(fromWidth, toWidth, columns);
  Nearest(fromHeight, toHeight, rows);
  const size_t bytes = static_cast<size_t>(toWidth) * sizeof(uint32_t);
  // In place, a source pixel never lies after the pixel it fills (both maps are at most the
  // identity when enlarging), so from the last row back each row is read before it is written.
  for (int y = toHeight - 1; y >= 0; --y) {
    uint32_t* out = to + static_cast<std::ptrdiff_t>(y) * toPitch;
    if (!streamed && y + 1 < toHeight && rows[y] == rows[y + 1]) {
      std::memcpy(out, out + toPitch, bytes);
      continue;
    }
    const uint32_t* in = from + static_cast<std::ptrdiff_t>(rows[y]) * fromPitch;
    if (in != out) {
      Row(in, out, columns, fromWidth, streamed);
      continue;
    }
    // A row stretched over itself: from the right, each pixel is read before it is written.
    if (fromWidth != toWidth)
      for (int x = toWidth - 1; x >= 0; --x) out[x] = in[columns[x]];
  }
#if defined(__SSE2__)
  if (streamed) _mm_sfence();  // the streamed stores land before anyone reads the pixels
#endif
}

}  // namespace sd
