// The UI layer's frame work: finds the active canvases, lays out their rectangles, routes pointer,
// wheel and keyboard events to controls, keeps the text field focus and draws the UI over the
// world: as a screen drawer of the engine's RenderSystem (found on the first frame), or, when a
// device was given with SetDevice, straight into that device in its own Render hook. It also
// answers, per finger, whether that finger is over a UI element (the game ignores taps that land
// on buttons), and keeps the keyboard / gamepad focus of the topmost live FocusPanel.
//
// Events pushed during a frame are handled in the next BeginFrame, after a fresh layout, so that
// behaviours see their effects (clicks, focus, over-UI answers) in that frame's Update.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/UiEvents.h"

namespace sd {

struct AtlasPage;
class Canvas;
class FocusPanel;
class RenderDevice;
class RenderSystem;
class Texture;
class ScrollView;
class Selectable;
class SceneObject;
class TextInput;

class UiSystem : public EngineSystem {
 public:
  // Asked when a text field gains focus (true, its screen rectangle) or the last focus goes
  // (false): the platform starts or stops text input, which raises the phone keyboard.
  using TextInputHandler = std::function<void(bool active, Rect area)>;

  UiSystem();
  ~UiSystem() override;

  // The running engine's UI system, or null.
  static UiSystem* Get();
  // Whether the finger (or the mouse's id) is over a UI element that takes touches. A finger the
  // UI has not seen is not over UI; a finger that lifted keeps its answer for that frame.
  static bool IsPointerOverUI(int fingerId);

  // Draws into this device in the Render hook instead of through the RenderSystem (tests, tools).
  void SetDevice(RenderDevice* device) { device_ = device; }
  // Draws as a screen drawer of that render system, above the world (done automatically on the
  // first frame when the engine has a RenderSystem and no device was set).
  void AttachTo(RenderSystem& renderSystem);
  void SetTextInputHandler(TextInputHandler handler);

  void PushPointer(const UiPointerEvent& event) { pointerQueue_.push_back(event); }
  void PushText(std::string utf8) {
    keyboardQueue_.push_back({false, UiKey::Tab, std::move(utf8)});
  }
  void PushKey(UiKey key) { keyboardQueue_.push_back({true, key, {}}); }
  void PushWheel(Vec2 screenPos, float steps) { wheelQueue_.push_back({screenPos, steps}); }
  void PushNavigation(UiNav move) { navQueue_.push_back(move); }
  // Kept by FocusPanel as it goes live or not: with no live panel the keys' focus has nothing to
  // follow, so a frame without events needs no layout (play with the arrow keys stays cheap).
  void PanelWentLive(bool live);

  // The control the keys' focus is on (drawn with its panel's mark), or null: no live panel, or
  // a finger or the mouse was used since the last key.
  Selectable* navigationFocus() const;
  // Whether this frame's back move pressed a panel's back button. Game code that also answers
  // Escape leaves such a press alone, so that one key does not act twice.
  bool backTaken() const { return backTaken_; }
  static bool BackTakenThisFrame();

  // The topmost object under a screen point that counts as UI, or null (last layout).
  SceneObject* Raycast(Vec2 screenPos) const;
  // The same against a fresh layout.
  bool IsScreenPointOverUI(Vec2 screenPos) {
    Layout();
    return Raycast(screenPos) != nullptr;
  }
  bool IsFingerOverUI(int fingerId) const;

  TextInput* focused() const;
  void SetFocus(TextInput* input);

  // Recomputes every rectangle under the active canvases (BeginFrame and Render call it).
  void Layout();

  void BeginFrame() override;
  void Render() override;

 private:
  struct Node {
    Ref<SceneObject> object;  // checked: an event handler may destroy objects at once
    Rect screen;              // pixels, y down
    Rect clip;                // width 0: not clipped
    float alpha = 1;
    float scale = 1;
    bool hittable = false;
    bool interactable = true;  // no canvas group above turns interaction off
  };
  // Scale-and-move of canvas space from the transforms' local scales (a pulsing button): it
  // changes what is drawn and hit, never the layout of neighbours.
  struct VisualScale {
    float sx = 1, sy = 1, tx = 0, ty = 0;
    Rect Apply(const Rect& r) const;
    VisualScale Then(Vec2 scale, Vec2 about) const;
  };
  struct GroupState {
    float alpha = 1;
    bool blocksRaycasts = true;
    bool interactable = true;
    VisualScale visual;
    Rect clip;
    float scale = 1;
    Rect area;  // the canvas's screen rectangle (pixels, y down)
  };
  struct Finger {
    Vec2 position, start;
    bool over = false;
    bool dragging = false;
    bool ended = false;
    Ref<Selectable> pressed;
    Ref<Selectable> hovered;
    Ref<ScrollView> scroll;
  };
  struct KeyboardEvent {
    bool isKey;
    UiKey key;
    std::string text;
  };
  struct WheelEvent {
    Vec2 position;
    float steps;
  };

  std::vector<Canvas*> RootCanvases() const;
  void Visit(SceneObject& object, const Rect& parentRect, GroupState state, bool isCanvasRoot);
  Rect PlaceRect(SceneObject& object, const Rect& parentRect, bool isCanvasRoot);
  void PrepareControls(SceneObject& object);
  void LayOutChildren(SceneObject& object, const Rect& rect, const Rect& screen,
                      const GroupState& state);

  void HandlePointer(const UiPointerEvent& e);
  void BeginFinger(int id, Vec2 pos);
  void MoveFinger(Finger& f, Vec2 pos);
  void EndFinger(Finger& f, Vec2 pos, bool canceled);
  void UpdateHover(Finger& f);
  void HandleKeyboard(const KeyboardEvent& e);
  void HandleWheel(const WheelEvent& e);
  void MoveFocus(int direction);
  void HandleNavigation(UiNav move);
  bool RefreshNavigation();
  FocusPanel* TopPanel(std::vector<Selectable*>& controls) const;
  void PanelControls(size_t panelNode, const FocusPanel& panel,
                     std::vector<Selectable*>& out) const;
  void MoveNavigationFocus(Vec2 direction, const std::vector<Selectable*>& controls);
  void SetNavigationFocus(Selectable* control);
  void DrawFocusMark(RenderDevice& device);
  using TextureLookup = std::function<const Texture*(const std::shared_ptr<const AtlasPage>&)>;
  void Draw(RenderDevice& device, const TextureLookup& textureOf);
  void DrawCaret(RenderDevice& device);
  const Texture* OwnTextureOf(const std::shared_ptr<const AtlasPage>& page);
  const Node* FindNode(const SceneObject* object) const;

  struct OwnTexture {
    std::weak_ptr<const AtlasPage> page;
    std::unique_ptr<Texture> texture;
  };

  RenderDevice* device_ = nullptr;
  bool attached_ = false;
  // Lets the render system's drawer outlive this system harmlessly (systems go in any order).
  std::shared_ptr<UiSystem*> self_ = std::make_shared<UiSystem*>(this);
  std::unordered_map<uint64_t, OwnTexture> ownTextures_;
  TextInputHandler textInputHandler_;
  std::vector<Node> nodes_;
  std::map<int, Finger> fingers_;
  std::vector<UiPointerEvent> pointerQueue_;
  std::vector<KeyboardEvent> keyboardQueue_;
  std::vector<WheelEvent> wheelQueue_;
  std::vector<UiNav> navQueue_;
  Ref<FocusPanel> navPanel_;
  Ref<Selectable> navFocus_;
  bool keysInUse_ = false;  // a focus move came after the last finger or mouse press
  int livePanels_ = 0;      // FocusPanels live now
  // Frames left in which the focus follows the panels with no event (kNavSettleFrames after a
  // panel came up or went, or a key moved the focus).
  static constexpr int kNavSettleFrames = 60;
  int navSettleFrames_ = 0;
  bool focusMoved_ = false;  // the keys moved the focus since the panel placed it
  bool backTaken_ = false;
  Ref<TextInput> focused_;
  double focusTime_ = 0;
};

}  // namespace sd
