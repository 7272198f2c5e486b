// SDL events to input and UI.
#include "platform/app/SdlEventRouter.h"

#include <SDL.h>

#include "platform/input/Input.h"
#include "platform/input/SdlInputBackend.h"
#include "platform/ui/UiSystem.h"

namespace sd {

namespace {
// The text field keys, from every key-down event including the system's repeats, so that a held
// Backspace keeps deleting and two quick presses within one frame both count.
bool UiKeyOf(const SDL_KeyboardEvent& key, UiKey& out) {
  bool shift = (key.keysym.mod & KMOD_SHIFT) != 0;
  switch (key.keysym.sym) {
    case SDLK_TAB:
      out = shift ? UiKey::ShiftTab : UiKey::Tab;
      return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      out = UiKey::Return;
      return true;
    case SDLK_BACKSPACE:
      out = UiKey::Backspace;
      return true;
    case SDLK_DELETE:
      out = UiKey::Delete;
      return true;
    case SDLK_LEFT:
      out = UiKey::Left;
      return true;
    case SDLK_RIGHT:
      out = UiKey::Right;
      return true;
    case SDLK_HOME:
      out = UiKey::Home;
      return true;
    case SDLK_END:
      out = UiKey::End;
      return true;
    default:
      return false;
  }
}
}  // namespace

SdlEventRouter::SdlEventRouter(InputSystem& input)
    : backend_(std::make_unique<SdlInputBackend>(input)) {}

SdlEventRouter::~SdlEventRouter() = default;

void SdlEventRouter::Route(const void* sdlEvent) {
  const auto* e = static_cast<const SDL_Event*>(sdlEvent);
  UiSystem* ui = UiSystem::Get();
  if (ui && e->type == SDL_TEXTINPUT) ui->PushText(e->text.text);
  if (UiKey key; ui && e->type == SDL_KEYDOWN && UiKeyOf(e->key, key)) ui->PushKey(key);
  if (ui && e->type == SDL_MOUSEWHEEL) ui->PushWheel(Input::mousePosition(), e->wheel.preciseY);
  backend_->HandleEvent(sdlEvent);
}

}  // namespace sd
