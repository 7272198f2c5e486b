// The drawing step of the frame: collects the live renderers, sorts them by sorting layer,
// order and depth, draws them through the main camera, then the screen-space drawers (the UI).
// A window-backed system draws every frame; a headless one (software target) draws only when a
// frame is asked for (screenshots, tests), so headless runs stay fast.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/render/PixelImage.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderFrame.h"

namespace sd {

class Renderer;
struct AtlasPage;

enum class DrawMode { EveryFrame, OnRequest };

class RenderSystem : public EngineSystem {
 public:
  explicit RenderSystem(std::unique_ptr<RenderDevice> device, DrawMode mode = DrawMode::EveryFrame);
  ~RenderSystem() override;

  // Off-screen software target of that size, drawing on request only.
  static std::unique_ptr<RenderSystem> CreateHeadless(int width = 1280, int height = 720);

  RenderDevice& device() { return *device_; }
  DrawMode mode() const { return mode_; }

  // Renderers call these from OnEnable / OnDisable.
  void Add(Renderer& renderer);
  void Remove(Renderer& renderer);
  size_t rendererCount() const { return renderers_.size(); }

  // Screen-space drawing after the world (the UI canvas); higher order draws later.
  using ScreenDrawer = std::function<void(const RenderFrame&)>;
  int AddScreenDrawer(int order, ScreenDrawer draw);
  void RemoveScreenDrawer(int id);

  // The next Render step draws (also headless) and keeps the frame for lastCapture().
  void CaptureNextFrame() { captureNext_ = true; }
  const PixelImage& lastCapture() const { return lastCapture_; }
  // Draws the current state now and reads it back.
  bool CaptureNow(PixelImage& out);
  // Draws the current state now and writes it as PNG; false (logged) on failure.
  bool SaveScreenshot(const std::string& path);

  // Draws one frame of the current state without presenting it.
  void DrawFrame();

  // The tallest the world is drawn on a device that draws pixels on the CPU: a taller output
  // gets the world drawn at this height and stretched once, under a UI drawn at full size.
  // 0 draws the world at the output's size everywhere.
  static constexpr int kWorldHeightCap = 720;
  void SetWorldHeightCap(int pixels) { worldHeightCap_ = pixels; }
  int worldHeightCap() const { return worldHeightCap_; }

  const Texture* TextureOf(const std::shared_ptr<const AtlasPage>& page);

  void Render() override;
  void OnSceneUnloading(Scene& scene) override;

 private:
  struct DrawerEntry {
    int id;
    int order;
    ScreenDrawer draw;
  };
  struct CachedTexture {
    std::weak_ptr<const AtlasPage> page;
    std::unique_ptr<Texture> texture;
  };
  struct SortEntry {
    int layer;
    int order;
    float depth;
    uint64_t sequence;
    Renderer* renderer;
  };
  void SortRenderers();
  // Clears and draws the renderers through the main camera into `viewport` of a target of that
  // size.
  void DrawWorld(const Rect& viewport, int width, int height);
  int LayerWidth(int width, int height) const;
  void DropUnusedTextures();

  std::unique_ptr<RenderDevice> device_;
  DrawMode mode_;
  std::vector<Renderer*> renderers_;
  std::vector<SortEntry> sorted_;
  std::vector<DrawerEntry> drawers_;
  std::unordered_map<uint64_t, CachedTexture> textures_;
  PixelImage lastCapture_;
  uint64_t nextSequence_ = 1;
  int nextDrawerId_ = 1;
  int worldHeightCap_ = kWorldHeightCap;
  bool captureNext_ = false;
  bool uploaded_ = false;  // a texture was made in this frame
};

}  // namespace sd
