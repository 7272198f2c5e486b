// PNG reading and writing through SDL_image.
#include "platform/render/PixelImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>

namespace sd {

uint32_t PixelImage::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  // Widening before the multiplication keeps the index of a large picture from overflowing int.
  const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// On failure `out` keeps its old contents, because it is written only once the conversion has
// succeeded.
bool PixelImage::LoadPng(const std::string& path, PixelImage& out, std::string& error) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    error = "cannot read image \"" + path + "\": " + IMG_GetError();
    return false;
  }
  // RGBA32 names the byte order in memory, R first on any machine, which is the layout At and
  // SavePng rely on.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  // Released before the check, so the failing path does not leak it.
  SDL_FreeSurface(loaded);
  if (!rgba) {
    error = "cannot convert image \"" + path + "\": " + SDL_GetError();
    return false;
  }
  out.width = rgba->w;
  out.height = rgba->h;
  out.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
  SDL_LockSurface(rgba);
  // Copied row by row because a surface's pitch may be larger than width * 4, while `rgba` has no
  // padding.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(&out.rgba[static_cast<size_t>(y) * rgba->w * 4],
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return true;
}

bool PixelImage::ReadPngSize(const std::string& path, int& width, int& height, std::string& error) {
  // Signature (8 bytes), then the IHDR chunk: length, "IHDR", width and height big-endian.
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  unsigned char head[24] = {};
  std::ifstream in(path, std::ios::binary);
  // A file shorter than 24 bytes fails the read. The chunk type sits at byte 12, after the
  // signature and the 4-byte length; width and height follow at 16 and 20.
  if (!in.read(reinterpret_cast<char*>(head), sizeof head) ||
      std::memcmp(head, kSignature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) {
    error = "cannot read image \"" + path + "\": not a PNG file";
    return false;
  }
  auto be32 = [&](int at) {
    return (uint32_t{head[at]} << 24) | (uint32_t{head[at + 1]} << 16) |
           (uint32_t{head[at + 2]} << 8) | head[at + 3];
  };
  const uint32_t w = be32(16), h = be32(20);
  // Sides from 1 to 32768 pass. Testing the unsigned values first means the casts to int below
  // cannot overflow, and the outputs stay untouched on failure.
  if (w == 0 || h == 0 || w > 1u << 15 || h > 1u << 15) {
    error = "cannot read image \"" + path + "\": unusable size";
    return false;
  }
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

bool PixelImage::SavePng(const std::string& path, const PixelImage& image, std::string& error) {
  // SDL will read width * height * 4 bytes straight from the vector, so a shorter one must be
  // refused here.
  if (image.empty() || image.rgba.size() < static_cast<size_t>(image.width) * image.height * 4) {
    error = "no picture to write to \"" + path + "\"";
    return false;
  }
  // The surface borrows the pixels instead of copying them: `image` must outlive it, and freeing
  // it leaves them alone.
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width,
                                         image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    error = std::string("cannot wrap the picture: ") + SDL_GetError();
    return false;
  }
  const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  if (!ok) error = "cannot write \"" + path + "\": " + IMG_GetError();
  return ok;
}

}  // namespace sd
