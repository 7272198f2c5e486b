// The per-row loops of the software renderer's own copies, four pixels at a time where the CPU
// has SSE2 (a group wholly transparent is skipped, wholly opaque stored), one at a time else.
#include "platform/render/BlendStretch.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/render/NearestStretch.h"

namespace sd {

namespace {
// Texels read in output order: straight along the row, or through the column map.
struct Straight {
  const uint32_t* in;
  uint32_t operator()(int x) const { return in[x]; }
#if defined(__SSE2__)
  __m128i Four(int x) const {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x));
  }
#endif
};

struct Mapped {
  const uint32_t* in;
  const int* map;
  uint32_t operator()(int x) const { return in[map[x]]; }
#if defined(__SSE2__)
  __m128i Four(int x) const {
    return _mm_setr_epi32(static_cast<int>(in[map[x]]), static_cast<int>(in[map[x + 1]]),
                          static_cast<int>(in[map[x + 2]]), static_cast<int>(in[map[x + 3]]));
  }
#endif
};

#if defined(__SSE2__)
// t / 255 per 16-bit lane, where t already holds the 128 that rounds it.
__m128i Div255(__m128i t) {
  return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// a * b / 255 per 16-bit lane, rounded (both at most 255), plus c * d / 255 when given.
__m128i MulDiv255(__m128i a, __m128i b, __m128i c = _mm_setzero_si128(),
                  __m128i d = _mm_setzero_si128()) {
  return Div255(_mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(a, b), _mm_mullo_epi16(c, d)),
                              _mm_set1_epi16(128)));
}

// Each pixel's alpha in all four of its lanes.
__m128i AlphaLanes(__m128i pixels16) {
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(pixels16, 0xff), 0xff);
}

// Four texels scaled by the tint (lanes b, g, r, a of two pixels).
__m128i Tint4(__m128i s, __m128i tint16) {
  const __m128i zero = _mm_setzero_si128();
  return _mm_packus_epi16(MulDiv255(_mm_unpacklo_epi8(s, zero), tint16),
                          MulDiv255(_mm_unpackhi_epi8(s, zero), tint16));
}

// Over() for four pixels, each texel's alpha first scaled by `fade` (all lanes; 255 keeps it).
__m128i Over4(__m128i s, __m128i d, __m128i fade) {
  const __m128i zero = _mm_setzero_si128(), c255 = _mm_set1_epi16(255);
  const __m128i full = _mm_or_si128(s, _mm_set1_epi32(static_cast<int>(0xff000000u)));
  auto half = [&](__m128i s16, __m128i full16, __m128i d16) {
    const __m128i a = MulDiv255(AlphaLanes(s16), fade);
    return MulDiv255(full16, a, d16, _mm_sub_epi16(c255, a));
  };
  return _mm_packus_epi16(
      half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(full, zero), _mm_unpacklo_epi8(d, zero)),
      half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(full, zero), _mm_unpackhi_epi8(d, zero)));
}
#endif

// How a row's texels are tinted before blending: not at all, in alpha only (a fade), or fully.
enum class Tinting { None, Alpha, Full };

template <Tinting Kind, typename Source>
void BlendRow(Source source, uint32_t* out, int width, PixelTint tint) {
  int x = 0;
#if defined(__SSE2__)
  const __m128i tint16 =
      _mm_setr_epi16(tint.b, tint.g, tint.r, tint.a, tint.b, tint.g, tint.r, tint.a);
  const __m128i fade = _mm_set1_epi16(Kind == Tinting::Alpha ? tint.a : 255);
  const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xff000000u));
  for (; x + 4 <= width; x += 4) {
    __m128i s = source.Four(x);
    if constexpr (Kind == Tinting::Full) s = Tint4(s, tint16);
    const __m128i alpha = _mm_and_si128(s, alphaMask);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_setzero_si128())) == 0xffff) continue;
    auto* o = reinterpret_cast<__m128i*>(out + x);
    if (Kind != Tinting::Alpha && _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaMask)) == 0xffff)
      _mm_storeu_si128(o, s);
    else
      _mm_storeu_si128(o, Over4(s, _mm_loadu_si128(o), fade));
  }
#endif
  for (; x < width; ++x) {
    uint32_t s = source(x);
    if constexpr (Kind != Tinting::None) s = BlendStretch::Tinted(s, tint);
    const uint32_t a = s >> 24;
    if (a != 0) out[x] = BlendStretch::Over(s, out[x], a);
  }
}

// A translucent colour over a row: Over() with the colour's share of each channel (and its
// rounding) worked out once.
void FillRow(uint32_t s, uint32_t* out, int width) {
  const uint32_t a = s >> 24;
  int x = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i full16 = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(s | 0xff000000u)), zero);
  const __m128i share = _mm_add_epi16(
      _mm_mullo_epi16(full16, _mm_set1_epi16(static_cast<short>(a))), _mm_set1_epi16(128));
  const __m128i rest = _mm_set1_epi16(static_cast<short>(255 - a));
  auto half = [&](__m128i d16) { return Div255(_mm_add_epi16(share, _mm_mullo_epi16(d16, rest))); };
  for (; x + 4 <= width; x += 4) {
    auto* o = reinterpret_cast<__m128i*>(out + x);
    const __m128i d = _mm_loadu_si128(o);
    _mm_storeu_si128(
        o, _mm_packus_epi16(half(_mm_unpacklo_epi8(d, zero)), half(_mm_unpackhi_epi8(d, zero))));
  }
#endif
  for (; x < width; ++x) out[x] = BlendStretch::Over(s, out[x], a);
}

template <typename Source>
void ReplaceRow(Source source, uint32_t* out, int width, PixelTint tint) {
  for (int x = 0; x < width; ++x) out[x] = BlendStretch::Tinted(source(x), tint);
}

template <typename Source>
void AnyRow(Source source, uint32_t* out, int width, PixelTint tint, bool replace) {
  if (replace)
    ReplaceRow(source, out, width, tint);
  else if (tint.plain())
    BlendRow<Tinting::None>(source, out, width, tint);
  else if ((tint.r & tint.g & tint.b) == 255)
    BlendRow<Tinting::Alpha>(source, out, width, tint);
  else
    BlendRow<Tinting::Full>(source, out, width, tint);
}
}  // namespace

void BlendStretch::Run(const PixelBlock& from, const PixelBlock& to, bool flipX, bool flipY,
                       PixelTint tint, bool replace) {
  if (from.width <= 0 || from.height <= 0 || to.width <= 0 || to.height <= 0) return;
  static thread_local std::vector<int> columns, rows;
  const bool straight = !flipX && from.width == to.width;  // texel x is pixel x
  if (!straight) {
    NearestStretch::Nearest(from.width, to.width, columns);
    if (flipX)
      for (int& c : columns) c = from.width - 1 - c;
  }
  NearestStretch::Nearest(from.height, to.height, rows);
  for (int y = 0; y < to.height; ++y) {
    const int sy = flipY ? from.height - 1 - rows[y] : rows[y];
    const uint32_t* in = from.pixels + static_cast<std::ptrdiff_t>(sy) * from.pitch;
    uint32_t* out = to.pixels + static_cast<std::ptrdiff_t>(y) * to.pitch;
    if (straight)
      AnyRow(Straight{in}, out, to.width, tint, replace);
    else
      AnyRow(Mapped{in, columns.data()}, out, to.width, tint, replace);
  }
}

void BlendStretch::Fill(const PixelBlock& to, uint32_t argb) {
  const uint32_t a = argb >> 24;
  if (a == 0) return;
  for (int y = 0; y < to.height; ++y) {
    uint32_t* out = to.pixels + static_cast<std::ptrdiff_t>(y) * to.pitch;
    if (a == 255)
      std::fill_n(out, to.width, argb);
    else
      FillRow(argb, out, to.width);
  }
}

}  // namespace sd
