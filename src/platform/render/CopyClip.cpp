// Texel-exact clipping of copies, one axis at a time.
#include "platform/render/CopyClip.h"

#include <algorithm>
#include <cmath>

namespace sd {

int CopyClip::CutAxis(float dest0, float destSize, int texels, bool flip, int view0, int view1,
                      Span out[3]) {
  // Whole-pixel edges, shared with a neighbour that ends where this copy starts: no seams.
  const int e0 = static_cast<int>(std::lround(dest0));
  const int e1 = static_cast<int>(std::lround(dest0 + destSize));
  if (texels <= 0 || e1 <= e0 || e1 <= view0 || e0 >= view1) return 0;
  int n = 0;
  // j counts texels in screen order; a flip reads them from the far end of the source.
  auto add = [&](int j0, int j1, int d0, int d1) {
    if (j1 <= j0 || d1 <= d0) return;
    out[n++] = flip ? Span{texels - j1, texels - j0, d0, d1} : Span{j0, j1, d0, d1};
  };
  if (e1 - e0 == texels) {  // unscaled: cut at pixels, which are texels
    const int d0 = std::max(e0, view0), d1 = std::min(e1, view1);
    add(d0 - e0, d1 - e0, d0, d1);
    return n;
  }
  const double k = static_cast<double>(e1 - e0) / texels;  // pixels per texel
  auto edge = [&](int j) { return e0 + static_cast<int>(std::lround(j * k)); };
  int j0 = std::max(0, static_cast<int>(std::floor((view0 - e0) / k)));
  int j1 = std::min(texels, static_cast<int>(std::ceil((view1 - e0) / k)));
  if (j0 >= j1) return 0;
  if (edge(j0) < view0) {  // the first texel is cut by the view's start
    add(j0, j0 + 1, view0, std::min(edge(j0 + 1), view1));
    ++j0;
  }
  const bool lastCut = j1 > j0 && edge(j1) > view1;
  const int middleEnd = lastCut ? j1 - 1 : j1;
  add(j0, middleEnd, edge(j0), edge(middleEnd));
  if (lastCut) add(j1 - 1, j1, std::max(edge(j1 - 1), view0), view1);
  return n;
}

int CopyClip::Cut(const PixelRect& source, const Rect& dest, bool flipX, bool flipY,
                  const PixelRect& view, CopyPiece out[kMaxPieces]) {
  Span xs[3], ys[3];
  const int nx = CutAxis(dest.x, dest.width, source.w, flipX, view.x, view.x + view.w, xs);
  const int ny =
      nx ? CutAxis(dest.y, dest.height, source.h, flipY, view.y, view.y + view.h, ys) : 0;
  int n = 0;
  for (int y = 0; y < ny; ++y)
    for (int x = 0; x < nx; ++x)
      out[n++] = {
          {source.x + xs[x].s0, source.y + ys[y].s0, xs[x].s1 - xs[x].s0, ys[y].s1 - ys[y].s0},
          {xs[x].d0, ys[y].d0, xs[x].d1 - xs[x].d0, ys[y].d1 - ys[y].d0}};
  return n;
}

}  // namespace sd
