// SDL events to input and UI.
#include "platform/app/SdlEventRouter.h"

#include <SDL.h>

#include "platform/input/Input.h"
#include "platform/input/SdlInputBackend.h"
#include "platform/ui/UiSystem.h"

namespace sd {

SdlEventRouter::SdlEventRouter(InputSystem& input)
    : backend_(std::make_unique<SdlInputBackend>(input)) {}

SdlEventRouter::~SdlEventRouter() = default;

void SdlEventRouter::Route(const void* sdlEvent) {
  const auto* e = static_cast<const SDL_Event*>(sdlEvent);
  UiSystem* ui = UiSystem::Get();
  if (ui && e->type == SDL_TEXTINPUT) ui->PushText(e->text.text);
  if (ui && e->type == SDL_MOUSEWHEEL) ui->PushWheel(Input::mousePosition(), e->wheel.preciseY);
  backend_->HandleEvent(sdlEvent);
}

}  // namespace sd
