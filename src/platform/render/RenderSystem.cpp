// Sorting and drawing the frame.
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Heap.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/SdlRenderDevice.h"
#include "platform/render/Sprite.h"
#include "platform/render/Viewport.h"

namespace sd {

const Texture* RenderFrame::TextureOf(const std::shared_ptr<const AtlasPage>& page) const {
  return system_.TextureOf(page);
}

RenderSystem::RenderSystem(std::unique_ptr<RenderDevice> device, DrawMode mode)
    : device_(std::move(device)), mode_(mode) {
  if (!device_) {
    // A window whose renderer could not be made still runs, drawing off-screen.
    Log::Error("RENDER: no drawing device; drawing off-screen instead");
    device_ = SdlRenderDevice::CreateSoftware(Screen::width(), Screen::height());
  }
  Screen::SetSize(device_->outputWidth(), device_->outputHeight());
  // Renderers enabled before the system existed (a scene loaded first) are taken in here.
  if (Engine::TryGet())
    for (Renderer* r : FindObjectsOfType<Renderer>())
      if (r->isActiveAndEnabled()) Add(*r);
}

RenderSystem::~RenderSystem() {
  // Renderers that outlive the system must not call back into it.
  for (Renderer* r : renderers_) r->slot_ = -1;
}

std::unique_ptr<RenderSystem> RenderSystem::CreateHeadless(int width, int height) {
  auto device = SdlRenderDevice::CreateSoftware(width, height);
  if (!device) return nullptr;
  return std::make_unique<RenderSystem>(std::move(device), DrawMode::OnRequest);
}

void RenderSystem::Add(Renderer& r) {
  if (r.slot_ >= 0) return;
  r.slot_ = static_cast<int>(renderers_.size());
  r.sequence_ = nextSequence_++;
  renderers_.push_back(&r);
}

void RenderSystem::Remove(Renderer& r) {
  if (r.slot_ < 0 || static_cast<size_t>(r.slot_) >= renderers_.size() || renderers_[r.slot_] != &r)
    return;
  Renderer* last = renderers_.back();
  renderers_[r.slot_] = last;
  last->slot_ = r.slot_;
  renderers_.pop_back();
  r.slot_ = -1;
}

int RenderSystem::AddScreenDrawer(int order, ScreenDrawer draw) {
  const int id = nextDrawerId_++;
  drawers_.push_back({id, order, std::move(draw)});
  std::stable_sort(drawers_.begin(), drawers_.end(),
                   [](const DrawerEntry& a, const DrawerEntry& b) { return a.order < b.order; });
  return id;
}

void RenderSystem::RemoveScreenDrawer(int id) {
  std::erase_if(drawers_, [id](const DrawerEntry& d) { return d.id == id; });
}

const Texture* RenderSystem::TextureOf(const std::shared_ptr<const AtlasPage>& page) {
  if (!page) return nullptr;
  auto it = textures_.find(page->id);
  if (it != textures_.end()) return it->second.texture.get();
  auto tex = page->MakeTexture(*device_);
  uploaded_ = true;
  // A failed upload is remembered too (as null), so it is reported once, not every frame.
  const Texture* raw = tex.get();
  textures_[page->id] = {page, std::move(tex)};
  return raw;
}

void RenderSystem::DropUnusedTextures() {
  std::erase_if(textures_, [](const auto& kv) { return kv.second.page.expired(); });
}

void RenderSystem::OnSceneUnloading(Scene&) {
  DropUnusedTextures();
}

void RenderSystem::SortRenderers() {
  sorted_.clear();
  sorted_.reserve(renderers_.size());
  for (Renderer* r : renderers_)
    sorted_.push_back({r->sortingLayerIndex(), r->sortingOrder, r->depth(), r->sequence_, r});
  std::sort(sorted_.begin(), sorted_.end(), [](const SortEntry& a, const SortEntry& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.sequence < b.sequence;
  });
}

void RenderSystem::DrawFrame() {
  Screen::SetSize(device_->outputWidth(), device_->outputHeight());
  const Rect viewport = Viewport::Current();
  // Drawn per pixel on the CPU, a world taller than the cap is drawn at the cap and stretched
  // once; the screen-space drawers (text, buttons) still draw at the output's own size.
  const int height = Screen::height();
  const bool capped = device_->drawsPixelsOnCpu() && worldHeightCap_ > 0 &&
                      height > worldHeightCap_ &&
                      device_->BeginLayer(LayerWidth(Screen::width(), height), worldHeightCap_);
  if (capped) {
    const float s = static_cast<float>(worldHeightCap_) / static_cast<float>(height);
    DrawWorld({viewport.x * s, viewport.y * s, viewport.width * s, viewport.height * s},
              device_->outputWidth(), device_->outputHeight());
    device_->EndLayer();
  } else {
    DrawWorld(viewport, Screen::width(), Screen::height());
  }
  // Screen-space drawers work in whole-screen pixels even without a camera.
  const RenderFrame screen(*device_, *this, viewport, Rect{0, 0, 1, 1});
  for (size_t i = 0; i < drawers_.size(); ++i) drawers_[i].draw(screen);
}

int RenderSystem::LayerWidth(int width, int height) const {
  return std::max(
      1, static_cast<int>(std::lround(static_cast<double>(width) * worldHeightCap_ / height)));
}

void RenderSystem::DrawWorld(const Rect& viewport, int width, int height) {
  Camera* camera = Camera::main();
  // Without bars the background is the clear colour and nothing needs clipping: a full-screen
  // fill or a clipped blit costs real time in the software renderer.
  const bool bars = viewport.width < static_cast<float>(width) - 0.5f ||
                    viewport.height < static_cast<float>(height) - 0.5f;
  device_->SetClip({});
  device_->Clear(camera && !bars ? camera->backgroundColor : Color::Black());
  if (!camera) return;
  if (bars) {
    device_->Draw({.dest = viewport, .color = camera->backgroundColor});
    device_->SetClip(viewport);
  }
  const RenderFrame frame(*device_, *this, viewport, camera->worldBounds());
  SortRenderers();
  for (const SortEntry& e : sorted_) e.renderer->Draw(frame);
  if (bars) device_->SetClip({});
}

void RenderSystem::Render() {
  const bool capture = captureNext_;
  if (mode_ == DrawMode::OnRequest && !capture) return;
  captureNext_ = false;
  DrawFrame();
  if (capture) {
    std::string pixels;
    int w = 0, h = 0;
    if (device_->ReadPixels(pixels, w, h)) {
      lastCapture_.width = w;
      lastCapture_.height = h;
      lastCapture_.rgba.assign(pixels.begin(), pixels.end());
    }
  }
  device_->Present();
  // What loading the pictures freed goes back to the system once they are uploaded.
  if (uploaded_) Heap::ReturnFreeMemory();
  uploaded_ = false;
}

bool RenderSystem::CaptureNow(PixelImage& out) {
  DrawFrame();
  std::string pixels;
  if (!device_->ReadPixels(pixels, out.width, out.height)) return false;
  out.rgba.assign(pixels.begin(), pixels.end());
  return true;
}

bool RenderSystem::SaveScreenshot(const std::string& path) {
  PixelImage img;
  std::string error;
  if (!CaptureNow(img) || !PixelImage::SavePng(path, img, error)) {
    Log::Error("RENDER: screenshot not written: " + (error.empty() ? "frame not readable" : error));
    return false;
  }
  Log::Info("RENDER: screenshot written to " + path);
  return true;
}

}  // namespace sd
