// Sprites from code, the placeholder, and the resource loader.
#include "platform/render/Sprite.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/render/Atlas.h"

namespace sd {

// Builds sprites over pages of pixels and turns those pages into device textures. Load asks the
// atlas, then looks for a PNG, and otherwise hands out a placeholder; the last two go through
// FromImage, which gives the sprite a page of its own. The page methods share one CPU copy, which
// can be dropped after an upload and decoded again on demand, provided the page names a source
// file.
AtlasPage::AtlasPage() {
  static std::atomic<uint64_t> next{1};
  id = next++;
}

const PixelImage& AtlasPage::Pixels() const {
  if (image.empty() && !source.empty()) {
    std::string error;
    if (!PixelImage::LoadPng(source, image, error)) Log::Error("RENDER: " + error);
  }
  return image;
}

void AtlasPage::ReleasePixels() const {
  // A page made in memory keeps its pixels, since nothing could bring them back.
  if (!source.empty()) image = PixelImage{};
}

std::unique_ptr<Texture> AtlasPage::MakeTexture(RenderDevice& device) const {
  std::string error;
  std::unique_ptr<Texture> texture;
  if (!image.empty()) {
    texture = device.CreateTexture(image.width, image.height, image.rgba.data());
    // Released only once the texture exists, so a failed upload leaves the pixels for another try.
    if (texture) ReleasePixels();
  } else if (!source.empty()) {
    texture = device.LoadTexture(source, error);
  }
  if (!texture && !error.empty()) Log::Error("RENDER: " + error);
  return texture;
}

const SpriteVariant* Sprite::VariantFor(Vec2 drawnAt) const {
  if (variants.empty() || drawnAt.x <= 0 || drawnAt.y <= 0) return nullptr;
  auto distance = [drawnAt](float texelsPerUnit) {
    // The log of the ratio makes twice and half the density equally far, and the worse axis
    // decides.
    return std::max(std::fabs(std::log(texelsPerUnit / drawnAt.x)),
                    std::fabs(std::log(texelsPerUnit / drawnAt.y)));
  };
  // A variant is worth its memory only where it lands nearly unscaled (a stretched backdrop
  // stays with the plain picture).
  constexpr float kNearEnough = 0.1f;
  const SpriteVariant* best = nullptr;
  // Drawn at 200 pixels per unit, a sprite of 100 is 0.69 away, so the limit of 0.1 applies: a
  // variant of 190 (0.051) is taken, one of 180 (0.105) is not.
  float bestDistance = std::min(distance(pixelsPerUnit), kNearEnough);
  for (const SpriteVariant& v : variants)
    if (const float d = distance(v.pixelsPerUnit); d < bestDistance) {
      best = &v;
      bestDistance = d;
    }
  return best;
}

std::shared_ptr<Sprite> Sprite::FromImage(std::string name, PixelImage image, float pixelsPerUnit,
                                          Vec2 pivot, std::string sourceFile) {
  auto page = std::make_shared<AtlasPage>();
  page->source = std::move(sourceFile);
  page->image = std::move(image);
  page->width = page->image.width;
  page->height = page->image.height;
  auto s = std::make_shared<Sprite>();
  s->name = std::move(name);
  s->rect = {0, 0, static_cast<float>(page->image.width), static_cast<float>(page->image.height)};
  s->page = std::move(page);
  s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
  s->pivot = pivot;
  s->opaque = true;
  // Starts at the first alpha byte of the RGBA data and stops at the first one below 255.
  for (size_t i = 3; i < s->page->image.rgba.size() && s->opaque; i += 4)
    s->opaque = s->page->image.rgba[i] == 255;
  return s;
}

std::shared_ptr<Sprite> Sprite::Placeholder(std::string name) {
  // Magenta and black checks: impossible to mistake for art.
  static const PixelImage checks = [] {
    PixelImage img;
    img.width = img.height = 16;
    img.rgba.resize(16 * 16 * 4);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        const bool magenta = ((x / 4) + (y / 4)) % 2 == 0;
        uint8_t* p = &img.rgba[(y * 16 + x) * 4];
        p[0] = magenta ? 255 : 0;
        p[1] = 0;
        p[2] = magenta ? 255 : 0;
        p[3] = 255;
      }
    return img;
  }();
  // 16 texels at 16 per unit give the one-unit square; the shared checks are copied, so each
  // placeholder owns its page.
  auto s = FromImage(std::move(name), checks, 16);
  s->placeholder = true;
  return s;
}

std::shared_ptr<Sprite> Sprite::Load(const std::string& path, std::string& error) {
  std::string why;
  // A path the atlas lists but cannot make into a sprite goes straight to the placeholder; the PNG
  // is tried only when the atlas lacks the path.
  if (auto atlas = Atlas::Current(); atlas && atlas->Find(path)) {
    if (auto s = atlas->MakeSprite(path, why)) return s;
  } else if (auto png = Resources::Find(path, {".png"}); !png.empty()) {
    PixelImage img;
    if (PixelImage::LoadPng(png.string(), img, why))
      return FromImage(path, std::move(img), 100, {0.5f, 0.5f}, png.string());
  } else {
    why = "not in the atlas and no PNG of that name";
  }
  // The resource cache keeps the placeholder, so each missing path warns once.
  Log::Warning("RENDER: sprite \"" + path + "\" missing (" + why + "); drawing a placeholder");
  // The placeholder counts as a successful load, so the reason goes to the log and not to the
  // caller.
  error.clear();
  return Placeholder(path);
}

}  // namespace sd
