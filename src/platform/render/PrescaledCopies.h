// Private to the render module: copies of texture regions kept in the form that is cheapest to
// draw. A scaled, blended copy is the software renderer's slowest path, and a backdrop that fills
// much of the view pays it on every pixel every frame; stretched once into a texture of the size
// it is drawn at, it becomes a plain blended blit (made again when that size changes, as when the
// view is resized). An opaque region kept in the output's own pixel format is stretched by SDL's
// fast same-format path instead of a per-pixel converting one. A copy a frame did not use is
// dropped at its end.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <tuple>

namespace sd {

class PrescaledCopies {
 public:
  explicit PrescaledCopies(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~PrescaledCopies();
  PrescaledCopies(const PrescaledCopies&) = delete;
  PrescaledCopies& operator=(const PrescaledCopies&) = delete;

  // Whether a blended copy of that on-screen size is worth keeping for a view of that many pixels.
  static bool Worthwhile(int width, int height, int viewPixels);

  // What a copy is of: a texture region (the texture known by its id, unique unlike its handle)
  // stretched to width x height in a pixel format.
  struct Request {
    uint64_t textureId;
    SDL_Texture* texture;
    SDL_Rect source;
    int width, height;
    uint32_t format;
  };
  struct Found {
    SDL_Texture* texture = nullptr;  // null: none
    int width = 0, height = 0;       // may be a pixel off the size asked for
  };
  // The copy, made on first use; one a pixel larger or smaller serves too (a repeated backdrop's
  // pieces differ by a pixel where their edges are rounded). None when it cannot be made or would
  // exceed the memory allowed for such copies.
  Found Find(const Request& request, int viewPixels);
  // Ends a frame: copies the frame did not use are freed; whether any was.
  bool EndFrame();

 private:
  using Key = std::tuple<uint64_t, int, int, int, int, int, int, uint32_t>;
  static Key KeyOf(const Request& r, int width, int height);
  struct Copy {
    SDL_Texture* texture;
    int pixels;
    bool used;
  };
  SDL_Texture* Make(const Request& r);

  SDL_Renderer* renderer_;
  std::map<Key, Copy> copies_;
  long long pixels_ = 0;
};

}  // namespace sd
