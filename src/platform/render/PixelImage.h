// An RGBA8 picture in memory and its PNG file form (screenshots, atlas pages, tests).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sd {

struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // rows top to bottom, 4 bytes per pixel

  bool empty() const { return width <= 0 || height <= 0; }
  // Pixel at (x, y) as 0xRRGGBBAA; 0 outside the picture.
  uint32_t At(int x, int y) const;

  static bool LoadPng(const std::string& path, PixelImage& out, std::string& error);
  // The size of a PNG from its header, without decoding it.
  static bool ReadPngSize(const std::string& path, int& width, int& height, std::string& error);
  static bool SavePng(const std::string& path, const PixelImage& image, std::string& error);
};

}  // namespace sd
