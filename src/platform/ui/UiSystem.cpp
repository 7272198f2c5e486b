// UI layout, event routing, text and key focus, and drawing.
#include "platform/ui/UiSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FocusPanel.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/VerticalLayout.h"

namespace sd {

namespace {

// Screen drawers of the render system run by this order; the UI goes above other overlays.
constexpr int kUiDrawOrder = 100;

// A finger must travel this far (screen pixels) before a press turns into a scroll drag, so that
// a slightly shaky tap still clicks a button inside a list.
constexpr float kDragThreshold = 10;

// The default text input handler. The area is in screen pixels, with fractions cut off, and is set
// before text input starts so that SDL already knows where the field is.
void SdlTextInput(bool active, Rect area) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;  // headless: no window, no keyboard to raise
  if (active) {
    SDL_Rect r{static_cast<int>(area.x), static_cast<int>(area.y), static_cast<int>(area.width),
               static_cast<int>(area.height)};
    SDL_SetTextInputRect(&r);
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

// Looks through all components of the type, so a disabled one in front does not hide an enabled
// one behind it.
template <class T>
T* FindLive(const SceneObject& object) {
  std::vector<T*> found;
  object.GetComponents<T>(found);
  for (T* c : found)
    if (c->isActiveAndEnabled()) return c;
  return nullptr;
}

// The search starts at the object itself and then climbs, so a hit on a button's label finds the
// button. A null object, as Raycast returns for a miss, gives null.
template <class T>
T* FindInParents(const SceneObject* object) {
  for (const Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
    if (T* c = FindLive<T>(t->gameObject())) return c;
  return nullptr;
}

// A disabled canvas above does not count, so the canvas below it is then laid out as a root of its
// own.
bool HasCanvasAbove(const Canvas& canvas) {
  for (const Transform* t = canvas.transform().parent(); t; t = t->parent())
    if (FindLive<Canvas>(t->gameObject())) return true;
  return false;
}

// Canvas units (y up from the area's bottom-left) to screen pixels (y down).
Rect ToScreen(const Rect& r, float scale, const Rect& area) {
  // The y axis flips here, so the top edge of r becomes the screen y. With an area 600 high at y
  // 0, scale 2, r.y 10 and r.height 20, the result starts at 600 - 60 = 540 and is 40 high.
  float bottom = area.y + area.height;
  return {area.x + r.x * scale, bottom - (r.y + r.height) * scale, r.width * scale,
          r.height * scale};
}

// Rectangles that do not overlap give a width or height of 0, never a negative one.
Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool SameRect(const Rect& a, const Rect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// Inactive children are left out, so they take no room in a vertical layout.
std::vector<RectTransform*> RectChildren(const SceneObject& object) {
  std::vector<RectTransform*> out;
  for (Transform* child : object.transform().children()) {
    if (!child->gameObject().activeInHierarchy()) continue;
    if (auto* rt = child->gameObject().GetComponent<RectTransform>()) out.push_back(rt);
  }
  return out;
}

// A vertical layout with fitContentHeight sizes its own rectangle before it is placed.
void FitToContent(SceneObject& object, RectTransform& rt) {
  // Does nothing when the vertical anchors differ. The height is written into the RectTransform
  // itself, so this has to run before ComputeLocalRect reads it.
  VerticalLayout* layout = FindLive<VerticalLayout>(object);
  if (!layout || !layout->fitContentHeight || rt.anchorMin.y != rt.anchorMax.y) return;
  rt.sizeDelta.y = layout->ContentHeight(RectChildren(object));
}

// Controls and scroll views catch touches even without a Graphic of their own. Disabled components
// do not count.
bool IsRaycastTarget(const SceneObject& object) {
  for (const auto& c : object.components()) {
    if (!c->isActiveAndEnabled()) continue;
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->raycastTarget) return true;
    if (dynamic_cast<Selectable*>(c.get()) || dynamic_cast<ScrollView*>(c.get())) return true;
  }
  return false;
}

}  // namespace

UiSystem::UiSystem() : textInputHandler_(SdlTextInput) {}

UiSystem::~UiSystem() {
  if (focused_) textInputHandler_(false, {});
}

// The drawer holds only a weak pointer to self_, so once this system is gone the callback finds
// nothing to lock and returns. Layout runs right before Draw, which reads the nodes it leaves
// behind.
void UiSystem::AttachTo(RenderSystem& renderSystem) {
  attached_ = true;
  std::weak_ptr<UiSystem*> self = self_;
  renderSystem.AddScreenDrawer(kUiDrawOrder, [self](const RenderFrame& frame) {
    auto ui = self.lock();
    if (!ui) return;
    (*ui)->Layout();
    (*ui)->Draw(frame.device(), [&frame](const std::shared_ptr<const AtlasPage>& page) {
      return frame.TextureOf(page);
    });
  });
}

UiSystem* UiSystem::Get() {
  Engine* engine = Engine::TryGet();
  return engine ? engine->GetSystem<UiSystem>() : nullptr;
}

bool UiSystem::IsPointerOverUI(int fingerId) {
  UiSystem* ui = Get();
  return ui && ui->IsFingerOverUI(fingerId);
}

bool UiSystem::IsFingerOverUI(int fingerId) const {
  auto it = fingers_.find(fingerId);
  return it != fingers_.end() && it->second.over;
}

void UiSystem::SetTextInputHandler(TextInputHandler handler) {
  // An empty handler restores the SDL one, so textInputHandler_ can be called without a check.
  textInputHandler_ = handler ? std::move(handler) : TextInputHandler(SdlTextInput);
}

TextInput* UiSystem::focused() const {
  return focused_.get();
}

// Moving from one field to another calls the handler with true again and the new rectangle, with
// no stop in between, so the keyboard need not close and reopen. The rectangle is the one from the
// last layout, or empty without a RectTransform.
void UiSystem::SetFocus(TextInput* input) {
  if (focused_.get() == input) return;
  bool hadFocus = focused_.get() != nullptr;
  focused_ = input;
  if (input) {
    // Restarts the blink, so the caret is visible as soon as a field gets the focus.
    focusTime_ = Time::unscaledTimeAsDouble();
    auto* rt = input->GetComponent<RectTransform>();
    textInputHandler_(true, rt ? rt->screenRect() : Rect{});
  } else if (hadFocus) {
    textInputHandler_(false, {});
  }
}

// ---- layout ---------------------------------------------------------------------------------

std::vector<Canvas*> UiSystem::RootCanvases() const {
  std::vector<Canvas*> roots;
  if (!Engine::TryGet()) return roots;
  for (Canvas* c : FindObjectsOfType<Canvas>())
    if (c->isActiveAndEnabled() && !HasCanvasAbove(*c)) roots.push_back(c);
  // Lower orders come first and are therefore drawn underneath. The stable sort keeps canvases of
  // equal order in the sequence they were found.
  std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder < b->sortingOrder;
  });
  return roots;
}

// Rebuilds nodes_ from scratch in drawing order: a parent before its children, a lower canvas
// before a higher one. Draw walks the list forward, Raycast backward, and MoveFocus takes its tab
// order from it.
void UiSystem::Layout() {
  nodes_.clear();
  for (Canvas* canvas : RootCanvases()) {
    GroupState state;
    state.area = canvas->ScreenArea();
    state.scale = canvas->ScaleFactorFor(static_cast<int>(state.area.width),
                                         static_cast<int>(state.area.height));
    // The root rectangle is in canvas units: an area 1920 pixels wide at scale 2 gives 960.
    Rect root{0, 0, state.area.width / state.scale, state.area.height / state.scale};
    Visit(canvas->gameObject(), root, state, true);
  }
}

void UiSystem::Visit(SceneObject& object, const Rect& parentRect, GroupState state,
                     bool isCanvasRoot) {
  if (!object.activeInHierarchy()) return;
  std::vector<CanvasGroup*> groups;
  object.GetComponents<CanvasGroup>(groups);
  for (CanvasGroup* g : groups) {
    if (!g->isActiveAndEnabled()) continue;
    state.alpha *= mathf::Clamp01(g->alpha);
    state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts;
    state.interactable = state.interactable && g->interactable;
  }
  Rect rect = PlaceRect(object, parentRect, isCanvasRoot);
  auto* rt = object.GetComponent<RectTransform>();
  Vec3 localScale = object.transform().localScale();
  if (!isCanvasRoot && rt && (localScale.x != 1 || localScale.y != 1)) {
    Vec2 pivotAt{rect.x + rect.width * rt->pivot.x, rect.y + rect.height * rt->pivot.y};
    state.visual = state.visual.Then({localScale.x, localScale.y}, pivotAt);
  }
  Rect screen = ToScreen(state.visual.Apply(rect), state.scale, state.area);
  float pixelsPerUnit = state.scale * std::fabs(state.visual.sy);
  if (rt) rt->SetLayoutResult(rect, screen, pixelsPerUnit);
  PrepareControls(object);

  Node node;
  node.object = &object;
  node.screen = screen;
  node.clip = state.clip;
  node.alpha = state.alpha;
  node.scale = pixelsPerUnit;
  node.hittable = state.blocksRaycasts && IsRaycastTarget(object);
  node.interactable = state.interactable;
  nodes_.push_back(node);

  LayOutChildren(object, rect, screen, state);
}

// A negative scale swaps the edges, hence min and fabs. With sx -1 and tx 0, x from 10 to 30
// becomes -30 to -10, still 20 wide.
Rect UiSystem::VisualScale::Apply(const Rect& r) const {
  float x0 = r.x * sx + tx, x1 = (r.x + r.width) * sx + tx;
  float y0 = r.y * sy + ty, y1 = (r.y + r.height) * sy + ty;
  return {std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
}

UiSystem::VisualScale UiSystem::VisualScale::Then(Vec2 scale, Vec2 about) const {
  // This mapping after a scale by `scale` around `about`.
  VisualScale v;
  v.sx = sx * scale.x;
  v.sy = sy * scale.y;
  // Keeps the pivot in place. From the identity, a scale of 0.5 about x 100 gives tx 50, so 100
  // stays at 100 and 200 moves to 150.
  v.tx = sx * about.x * (1 - scale.x) + tx;
  v.ty = sy * about.y * (1 - scale.y) + ty;
  return v;
}

// Returns the rectangle in canvas units, before any visual scale.
Rect UiSystem::PlaceRect(SceneObject& object, const Rect& parentRect, bool isCanvasRoot) {
  auto* rt = object.GetComponent<RectTransform>();
  if (!rt || isCanvasRoot) return parentRect;  // a plain object passes its parent's rectangle on
  FitToContent(object, *rt);
  return rt->ComputeLocalRect(parentRect);
}

void UiSystem::PrepareControls(SceneObject& object) {
  std::vector<Selectable*> controls;
  object.GetComponents<Selectable>(controls);
  for (Selectable* s : controls) {
    s->SyncLook();
    s->ApplyLook();
  }
}

// Works in a fixed order: clip, scroll offset, row arrangement, then the visits. Visit reads the
// positions the earlier steps write, so moving one after the loop would show its effect a layout
// late.
void UiSystem::LayOutChildren(SceneObject& object, const Rect& rect, const Rect& screen,
                              const GroupState& state) {
  GroupState inner = state;
  if (ScrollView* view = FindLive<ScrollView>(object)) {
    inner.clip =
        state.clip.width > 0 || state.clip.height > 0 ? Intersect(state.clip, screen) : screen;
    // A clip with zero width and height means "no clipping", so an empty one keeps a height of 0.5
    // to stay distinguishable. Otherwise a list scrolled fully out of its parent view would be
    // drawn unclipped.
    if (inner.clip.width <= 0 || inner.clip.height <= 0) inner.clip = {screen.x, screen.y, 0, 0.5f};
    if (RectTransform* content = view->content.get()) {
      // The content's height must be current before the view receives it in ApplyToContent.
      FitToContent(content->gameObject(), *content);
      Rect c = content->ComputeLocalRect(rect);
      view->ApplyToContent(rect, c.width, c.height);
    }
  }
  if (VerticalLayout* layout = FindLive<VerticalLayout>(object))
    layout->Arrange(RectChildren(object));
  for (Transform* child : object.transform().children())
    Visit(child->gameObject(), rect, inner, false);
}

// ---- hit testing ----------------------------------------------------------------------------

namespace {
// Either dimension above zero marks a real clip; the default rectangle has neither.
bool IsClipped(const Rect& clip) {
  return clip.width > 0 || clip.height > 0;
}
bool ClipHidesAll(const Rect& clip) {
  return IsClipped(clip) && (clip.width <= 0 || clip.height <= 0);
}
}  // namespace

// Goes from the last drawn node to the first, so the topmost target wins. Objects destroyed since
// the layout are skipped, and the search continues with what lies beneath them.
SceneObject* UiSystem::Raycast(Vec2 p) const {
  for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
    if (!it->hittable || ClipHidesAll(it->clip)) continue;
    if (IsClipped(it->clip) && !it->clip.Contains(p)) continue;
    if (!it->screen.Contains(p)) continue;
    if (SceneObject* object = it->object.get()) return object;
  }
  return nullptr;
}

const UiSystem::Node* UiSystem::FindNode(const SceneObject* object) const {
  for (const Node& n : nodes_)
    if (n.object.get() == object) return &n;
  return nullptr;
}

// ---- events ---------------------------------------------------------------------------------

void UiSystem::BeginFrame() {
  if (!attached_ && !device_)
    if (auto* renderSystem = Engine::Get().GetSystem<RenderSystem>()) AttachTo(*renderSystem);
  std::erase_if(fingers_, [](const auto& entry) { return entry.second.ended; });
  backTaken_ = false;
  // Nothing to route, no finger to answer for and no key focus to follow: the layout can wait for
  // drawing. The focus follows the panels for a while after one came up or went (its controls
  // become usable as its controller starts), then keeps still until the next event.
  bool following = keysInUse_ && livePanels_ > 0 && navSettleFrames_ > 0;
  if (navSettleFrames_ > 0) --navSettleFrames_;
  if (pointerQueue_.empty() && wheelQueue_.empty() && keyboardQueue_.empty() && navQueue_.empty() &&
      fingers_.empty() && !following)
    return;
  // Each event sees the layout that the handlers of the one before it left (a click that closes
  // a panel lets the next touch through to what lies underneath).
  std::vector<UiPointerEvent> pointers;
  pointers.swap(pointerQueue_);
  for (const UiPointerEvent& e : pointers) {
    Layout();
    HandlePointer(e);
  }
  std::vector<WheelEvent> wheels;
  wheels.swap(wheelQueue_);
  for (const WheelEvent& e : wheels) {
    Layout();
    HandleWheel(e);
  }
  std::vector<KeyboardEvent> keys;
  keys.swap(keyboardQueue_);
  for (const KeyboardEvent& e : keys) {
    Layout();
    HandleKeyboard(e);
  }
  std::vector<UiNav> moves;
  moves.swap(navQueue_);
  for (UiNav move : moves) {
    Layout();
    HandleNavigation(move);
  }
  // Handlers may have opened or closed panels: answer the over-UI test against the new state, and
  // follow the topmost panel with the key focus (here, not while drawing, so that a run without
  // a window moves the focus as one with a window does).
  Layout();
  if (keysInUse_) RefreshNavigation();
  for (auto& [id, f] : fingers_) {
    if (!f.ended) f.over = Raycast(f.position) != nullptr;
    UpdateHover(f);
  }
}

void UiSystem::HandlePointer(const UiPointerEvent& e) {
  if (e.phase == UiPointerPhase::Began) {
    // A finger or the mouse is in use: the key focus and its mark go until the next key.
    keysInUse_ = false;
    navFocus_ = nullptr;
    navPanel_ = nullptr;
    BeginFinger(e.fingerId, e.position);
    UpdateHover(fingers_[e.fingerId]);
    return;
  }
  auto it = fingers_.find(e.fingerId);
  if (it == fingers_.end() || it->second.ended) {
    // A finger that went down before the UI saw it: tracked for the over-UI test, presses nothing.
    Finger f;
    f.position = f.start = e.position;
    it = fingers_.insert_or_assign(e.fingerId, f).first;
  }
  Finger& f = it->second;
  if (e.phase == UiPointerPhase::Ended || e.phase == UiPointerPhase::Canceled)
    EndFinger(f, e.position, e.phase == UiPointerPhase::Canceled);
  else
    MoveFinger(f, e.position);
  UpdateHover(f);
}

// Stores the new control before calling the handlers, and leaves the old one before entering the
// new one. An ended finger hovers over nothing, so lifting it sends the exit.
void UiSystem::UpdateHover(Finger& f) {
  Selectable* now = f.ended ? nullptr : FindInParents<Selectable>(Raycast(f.position));
  Selectable* before = f.hovered.get();
  if (now == before) return;
  f.hovered = now;
  if (before) before->PointerExit();
  if (now) now->PointerEnter();
}

void UiSystem::BeginFinger(int id, Vec2 pos) {
  // A second Began without an end cancels the old press first; otherwise that control would stay
  // held.
  if (auto old = fingers_.find(id); old != fingers_.end() && !old->second.ended) {
    EndFinger(old->second, old->second.position, true);
    UpdateHover(old->second);
  }
  Finger f;
  f.position = f.start = pos;
  SceneObject* hit = Raycast(pos);
  f.over = hit != nullptr;
  Selectable* control = FindInParents<Selectable>(hit);
  bool usable = control && control->IsInteractable();
  // A touch on another field moves the focus there; a touch anywhere else ends editing.
  auto* input = usable ? dynamic_cast<TextInput*>(control) : nullptr;
  // A touch on the focused field while it is not interactable leaves the focus where it is, since
  // input is null but control is the focused one.
  if (input || control != focused()) SetFocus(input);
  // A control held by another finger is not pressed twice. This finger keeps pressed empty, so
  // lifting it does not click.
  if (usable && !control->isHeld()) {
    f.pressed = control;
    control->BeginPress(pos);
  }
  f.scroll = FindInParents<ScrollView>(hit);
  fingers_.insert_or_assign(id, f);
}

// A control that takes drags itself keeps the finger and the list around it does not scroll.
// Otherwise the finger moves its press until it passes the threshold, and from then on it drags
// the list until it is lifted.
void UiSystem::MoveFinger(Finger& f, Vec2 pos) {
  Vec2 delta = pos - f.position;
  f.position = pos;
  SceneObject* hit = Raycast(pos);
  f.over = hit != nullptr;
  Selectable* pressed = f.pressed.get();
  bool inside = pressed && FindInParents<Selectable>(hit) == pressed;
  if (pressed && pressed->TakesDrag()) {
    pressed->MovePress(pos, inside);
    return;
  }
  ScrollView* scroll = f.scroll.get();
  if (scroll && !f.dragging && Vec2::Distance(pos, f.start) > kDragThreshold) {
    // The finger is scrolling the list, not tapping the row it started on.
    f.dragging = true;
    // The first drag step covers the whole way from the start, so the distance spent below the
    // threshold is not lost. Starting at y 100, a move to 108 does nothing and the next to 112
    // drags by 12, not 4.
    delta = pos - f.start;
    if (pressed) pressed->CancelPress();
    f.pressed = nullptr;
    pressed = nullptr;
  }
  if (f.dragging && scroll) {
    auto* rt = scroll->GetComponent<RectTransform>();
    scroll->Drag(delta, rt ? rt->canvasScale() : 1);
    return;
  }
  if (pressed) pressed->MovePress(pos, inside);
}

void UiSystem::EndFinger(Finger& f, Vec2 pos, bool canceled) {
  f.position = pos;
  SceneObject* hit = Raycast(pos);
  f.over = hit != nullptr;
  f.ended = true;
  Selectable* pressed = f.pressed.get();
  // Cleared before the control is told, so this finger no longer claims a press while handlers
  // run. After a scroll drag it is already empty and nothing is clicked.
  f.pressed = nullptr;
  if (!pressed) return;
  if (canceled)
    pressed->CancelPress();
  else
    pressed->EndPress(pos, FindInParents<Selectable>(hit) == pressed);
}

// Only the innermost live scroll view under the pointer turns.
void UiSystem::HandleWheel(const WheelEvent& e) {
  if (ScrollView* view = FindInParents<ScrollView>(Raycast(e.position))) view->Scroll(e.steps);
}

// The focus is read afresh for each event, so text typed after a Tab goes to the field the Tab
// moved to. Keys are dropped while the focused field is not interactable.
void UiSystem::HandleKeyboard(const KeyboardEvent& e) {
  TextInput* input = focused();
  if (!input || !input->IsInteractable()) return;
  focusTime_ = Time::unscaledTimeAsDouble();  // the caret shows steadily while keys come in
  if (!e.isKey) {
    input->Insert(e.text);
    return;
  }
  switch (e.key) {
    case UiKey::Tab:
      MoveFocus(1);
      break;
    case UiKey::ShiftTab:
      MoveFocus(-1);
      break;
    case UiKey::Return:
      input->Submit();
      break;
    case UiKey::Backspace:
      input->DeleteBack();
      break;
    case UiKey::Delete:
      input->DeleteForward();
      break;
    case UiKey::Left:
      input->MoveCaret(-1);
      break;
    case UiKey::Right:
      input->MoveCaret(1);
      break;
    case UiKey::Home:
      input->CaretHome();
      break;
    case UiKey::End:
      input->CaretEnd();
      break;
  }
}

void UiSystem::MoveFocus(int direction) {
  std::vector<TextInput*> inputs;
  for (const Node& n : nodes_)
    if (auto* input = n.object ? FindLive<TextInput>(*n.object) : nullptr;
        input && input->IsInteractable())
      inputs.push_back(input);
  if (inputs.empty()) return;
  auto at = std::find(inputs.begin(), inputs.end(), focused());
  int n = static_cast<int>(inputs.size());
  int index = at == inputs.end() ? 0 : static_cast<int>(at - inputs.begin());
  SetFocus(inputs[((index + direction) % n + n) % n]);
  // The keys' focus (and its mark) goes along to the field now typed into.
  if (keysInUse_) {
    navFocus_ = focused();
    focusMoved_ = true;
  }
}

// ---- key focus ------------------------------------------------------------------------------

namespace {

Vec2 Centre(const Rect& r) {
  return {r.x + r.width / 2, r.y + r.height / 2};
}

bool IsBelow(const Transform& t, const Transform& ancestor) {
  for (const Transform* p = t.parent(); p; p = p->parent())
    if (p == &ancestor) return true;
  return false;
}

FocusPanel* LivePanel(const SceneObject& object) {
  auto* panel = object.GetComponent<FocusPanel>();
  return panel && panel->isActiveAndEnabled() ? panel : nullptr;
}

FocusPanel* NearestPanel(const SceneObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (FocusPanel* panel = LivePanel(t->gameObject())) return panel;
  return nullptr;
}

// Somewhere the player can see it: drawn, not clipped away, its centre on the screen (a level
// map's other pages lie beside the screen).
bool IsShown(const Rect& screen, const Rect& clip, float alpha) {
  if (alpha <= 0 || ClipHidesAll(clip)) return false;
  Vec2 c = Centre(screen);
  if (IsClipped(clip) && !clip.Contains(c)) return false;
  return c.x >= 0 && c.y >= 0 && c.x <= static_cast<float>(Screen::width()) &&
         c.y <= static_cast<float>(Screen::height());
}

// Cost of a focus move from one control's rectangle to another's along `direction` (a unit
// axis); negative: not in that direction. A control that overlaps the start across the direction
// (in its beam) costs its distance along it and always wins over one outside the beam, which
// costs its distance along plus twice its centre's distance across.
float MoveCost(const Rect& from, const Rect& to, Vec2 direction) {
  constexpr float kOutsideTheBeam = 1e6f;
  Vec2 d = Centre(to) - Centre(from);
  float along = d.x * direction.x + d.y * direction.y;
  if (along <= 1) return -1;
  bool vertical = direction.x == 0;
  float a0 = vertical ? from.x : from.y, a1 = a0 + (vertical ? from.width : from.height);
  float b0 = vertical ? to.x : to.y, b1 = b0 + (vertical ? to.width : to.height);
  if (std::max(a0, b0) < std::min(a1, b1)) return along;
  return kOutsideTheBeam + along + 2 * std::fabs(vertical ? d.x : d.y);
}

}  // namespace

void UiSystem::PanelWentLive(bool live) {
  livePanels_ = std::max(0, livePanels_ + (live ? 1 : -1));
  navSettleFrames_ = kNavSettleFrames;
  if (livePanels_ > 0) return;
  navPanel_ = nullptr;
  navFocus_ = nullptr;
}

Selectable* UiSystem::navigationFocus() const {
  return keysInUse_ ? navFocus_.get() : nullptr;
}

bool UiSystem::BackTakenThisFrame() {
  UiSystem* ui = Get();
  return ui && ui->backTaken();
}

// The usable controls shown under the panel at nodes_[panelNode], without those of panels nested
// in it, in draw order. A control drawn over the centre of one before it hides that one from a
// finger, and so from the keys (a character's Pick button under its Unlock button).
void UiSystem::PanelControls(size_t panelNode, const FocusPanel& panel,
                             std::vector<Selectable*>& out) const {
  out.clear();
  std::vector<const Node*> places;  // each control's node, beside it
  const Transform& root = nodes_[panelNode].object->transform();
  for (size_t i = panelNode + 1; i < nodes_.size(); ++i) {
    const Node& n = nodes_[i];
    SceneObject* object = n.object.get();
    if (!object) continue;
    if (!IsBelow(object->transform(), root)) break;  // a subtree's nodes follow it in a row
    auto* control = object->GetComponent<Selectable>();
    if (!control || !n.interactable || !control->IsInteractable()) continue;
    if (!IsShown(n.screen, n.clip, n.alpha)) continue;
    if (NearestPanel(*object) != &panel) continue;
    for (size_t k = out.size(); k-- > 0;)
      if (n.screen.Contains(Centre(places[k]->screen)) &&
          !IsBelow(object->transform(), out[k]->transform())) {
        out.erase(out.begin() + static_cast<std::ptrdiff_t>(k));
        places.erase(places.begin() + static_cast<std::ptrdiff_t>(k));
      }
    out.push_back(control);
    places.push_back(&n);
  }
}

// The live, interactable panel drawn last, with its usable controls (none: a loading screen
// over the menus holds the keys without a focus).
FocusPanel* UiSystem::TopPanel(std::vector<Selectable*>& controls) const {
  controls.clear();
  for (size_t i = nodes_.size(); i-- > 0;) {
    SceneObject* object = nodes_[i].object.get();
    FocusPanel* panel = object && nodes_[i].interactable ? LivePanel(*object) : nullptr;
    if (!panel) continue;
    PanelControls(i, *panel, controls);
    return panel;
  }
  return nullptr;
}

// Follows the topmost panel: a panel that came up (or a focus that went away) gets the panel's
// first control. True when the focus was placed anew.
bool UiSystem::RefreshNavigation() {
  std::vector<Selectable*> controls;
  FocusPanel* top = TopPanel(controls);
  Selectable* now = navFocus_.get();
  auto usable = [&controls](Selectable* s) {
    return s && std::find(controls.begin(), controls.end(), s) != controls.end();
  };
  Selectable* first = top ? top->first.get() : nullptr;
  bool kept = top && top == navPanel_.get() && usable(now);
  // A panel's first control may become usable a frame after the panel came up (its controller
  // starts then): until the keys move, the focus goes to it.
  if (kept && (focusMoved_ || now == first || !usable(first))) return false;
  bool placed = !kept;
  navPanel_ = top;
  focusMoved_ = false;
  if (controls.empty()) {
    SetNavigationFocus(nullptr);
    return placed;
  }
  SetNavigationFocus(usable(first) ? first : controls.front());
  return placed;
}

void UiSystem::SetNavigationFocus(Selectable* control) {
  navFocus_ = control;
  // A text field under the focus takes typing; leaving it ends editing.
  auto* input = dynamic_cast<TextInput*>(control);
  if (input || focused()) SetFocus(input);
}

void UiSystem::HandleNavigation(UiNav move) {
  bool wasInUse = keysInUse_;
  keysInUse_ = true;
  navSettleFrames_ = kNavSettleFrames;
  bool placed = RefreshNavigation();
  FocusPanel* panel = navPanel_.get();
  if (!panel) return;
  if (move == UiNav::Back) {
    Button* back = panel->back.get();
    if (back && back->IsInteractable()) {
      back->Press();
      backTaken_ = true;
    }
    return;
  }
  // The first key after pointer use, or on a panel that just came up, only shows the focus.
  if (placed || !wasInUse || !navFocus_) return;
  bool editing = focused() != nullptr;
  Selectable* current = navFocus_.get();
  switch (move) {
    case UiNav::Submit:
      // A text field takes its own Return (submit).
      if (auto* button = editing ? nullptr : dynamic_cast<Button*>(current)) button->Press();
      return;
    case UiNav::Left:
    case UiNav::Right:
      if (editing) return;  // the caret's keys
      break;
    default:
      break;
  }
  std::vector<Selectable*> controls;
  TopPanel(controls);
  Vec2 direction = move == UiNav::Up     ? Vec2{0, -1}
                   : move == UiNav::Down ? Vec2{0, 1}
                   : move == UiNav::Left ? Vec2{-1, 0}
                                         : Vec2{1, 0};
  MoveNavigationFocus(direction, controls);
}

void UiSystem::MoveNavigationFocus(Vec2 direction, const std::vector<Selectable*>& controls) {
  const Node* from = navFocus_ ? FindNode(&navFocus_->gameObject()) : nullptr;
  if (!from) return;
  Selectable* best = nullptr;
  float bestCost = 0;
  for (Selectable* control : controls) {
    const Node* n = FindNode(&control->gameObject());
    float cost =
        n && control != navFocus_.get() ? MoveCost(from->screen, n->screen, direction) : -1;
    if (cost >= 0 && (!best || cost < bestCost)) {
      best = control;
      bestCost = cost;
    }
  }
  if (!best) return;
  SetNavigationFocus(best);
  focusMoved_ = true;
}

void UiSystem::DrawFocusMark(RenderDevice& device) {
  if (!keysInUse_) return;
  Selectable* control = navFocus_.get();
  const FocusPanel* panel = navPanel_.get();
  const Node* node = control && panel ? FindNode(&control->gameObject()) : nullptr;
  if (!node) return;
  float width = std::max(2.0f, panel->markWidth * node->scale);
  Rect r = node->screen;
  r = {r.x - width, r.y - width, r.width + 2 * width, r.height + 2 * width};
  DrawQuad q;
  q.color = panel->markColor;
  q.color.a *= node->alpha;
  for (Rect side :
       {Rect{r.x, r.y, r.width, width}, Rect{r.x, r.y + r.height - width, r.width, width},
        Rect{r.x, r.y, width, r.height}, Rect{r.x + r.width - width, r.y, width, r.height}}) {
    q.dest = side;
    device.Draw(q);
  }
}

// ---- drawing --------------------------------------------------------------------------------

void UiSystem::Render() {
  if (!device_) return;  // drawn by the render system's screen drawer, if any
  // Textures of pages that no longer exist are released before drawing; OwnTextureOf keeps only a
  // weak hold on each page.
  std::erase_if(ownTextures_, [](const auto& entry) { return entry.second.page.expired(); });
  Layout();
  Draw(*device_,
       [this](const std::shared_ptr<const AtlasPage>& page) { return OwnTextureOf(page); });
}

void UiSystem::Draw(RenderDevice& device, const TextureLookup& textureOf) {
  UiDrawContext ctx{device, {}, 1, 1, textureOf};
  Rect clip;
  device.SetClip(clip);
  for (const Node& node : nodes_) {
    if (ClipHidesAll(node.clip) || node.alpha <= 0) continue;
    if (!SameRect(clip, node.clip)) device.SetClip(clip = node.clip);
    SceneObject* object = node.object.get();
    if (!object) continue;
    ctx.rect = node.screen;
    ctx.alpha = node.alpha;
    ctx.scale = node.scale;
    for (const auto& c : object->components()) {
      auto* g = dynamic_cast<Graphic*>(c.get());
      if (g && g->isActiveAndEnabled()) g->Draw(ctx);
    }
  }
  DrawCaret(device);
  device.SetClip({});
  DrawFocusMark(device);
}

// The map owns the texture, so the returned pointer is good only while the page's entry stays
// there.
const Texture* UiSystem::OwnTextureOf(const std::shared_ptr<const AtlasPage>& page) {
  if (!page || !device_) return nullptr;
  auto it = ownTextures_.find(page->id);
  if (it != ownTextures_.end()) return it->second.texture.get();
  auto texture = page->MakeTexture(*device_);
  const Texture* result = texture.get();
  ownTextures_[page->id] = {page, std::move(texture)};
  return result;
}

void UiSystem::DrawCaret(RenderDevice& device) {
  TextInput* input = focused();
  Text* text = input ? input->displayComponent() : nullptr;
  const Node* node = text && text->isActiveAndEnabled() ? FindNode(&text->gameObject()) : nullptr;
  if (!node || node->alpha <= 0 || ClipHidesAll(node->clip)) return;
  if (input->caretBlinkRate > 0) {
    double period = 1.0 / input->caretBlinkRate;
    // The caret shows in the first half of each period. At 0.85 blinks per second a period is
    // about 1.18 seconds, so it is visible for 0.59 and hidden for as long. A rate of 0 or less
    // keeps it steady.
    if (std::fmod(Time::unscaledTimeAsDouble() - focusTime_, period) >= period / 2) return;
  }
  device.SetClip(node->clip);
  DrawQuad q;
  Vec2 at = text->caretPosition();
  // At least one pixel wide: 3 units at scale 0.25 would be 0.75 and become 1.
  q.dest = {at.x, at.y, std::max(1.0f, input->caretWidth * node->scale), text->lineHeight()};
  q.color = text->color;
  q.color.a *= node->alpha;
  device.Draw(q);
}

}  // namespace sd
