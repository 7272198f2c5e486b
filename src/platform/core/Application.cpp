// Application-level requests.
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"

namespace sd {

namespace {
// Passes quit requests to the engine, if one exists, and web addresses to one process-wide opener,
// which is empty until SetUrlOpener fills it.
std::function<bool(const std::string&)>& Opener() {
  static std::function<bool(const std::string&)> opener;
  return opener;
}
}  // namespace

void Application::Quit() {
  if (auto* e = Engine::TryGet()) e->RequestQuit();
}

bool Application::OpenUrl(const std::string& url) {
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
    Log::Warning("APP: not opening \"" + url + "\": only http and https addresses are opened");
    return false;
  }
  // With no opener installed the address is only logged, and false tells the caller that nothing
  // was opened.
  if (!Opener()) {
    Log::Info("APP: open " + url);
    return false;
  }
  return Opener()(url);
}

void Application::SetUrlOpener(std::function<bool(const std::string&)> opener) {
  Opener() = std::move(opener);
}

}  // namespace sd
