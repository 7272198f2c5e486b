// Command-line parsing.
#include "platform/app/AppConfig.h"

#include <charconv>

namespace sd {

namespace {
// Succeeds when the whole text is one number: from_chars stops at the first character it can't
// use, so "12x" leaves p short of the end and fails. Empty text, a leading space or plus sign, and
// a value too big for long long fail as well. After "12x" out already holds 12, so use it only on
// true.
bool ToInt(const std::string& s, long long& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

// Replaces kind and url together, so a later "off" also drops the address of an earlier --backend.
// rfind with position 0 can match at the start only, which makes it a prefix test; what follows
// the prefix isn't checked. out keeps its value on false.
bool ParseBackend(const std::string& text, BackendOption& out) {
  if (text == "embedded") {
    out = {BackendOption::Kind::Embedded, ""};
  } else if (text == "off") {
    out = {BackendOption::Kind::Off, ""};
  } else if (text.rfind("http://", 0) == 0 || text.rfind("https://", 0) == 0) {
    out = {BackendOption::Kind::Remote, text};
  } else {
    return false;
  }
  return true;
}

bool ParseMode(const std::string& text, GameMode& out) {
  if (text == "runner") {
    out = GameMode::Runner;
  } else if (text == "platformer") {
    out = GameMode::Platformer;
  } else {
    return false;
  }
  return true;
}

// The two words are tried before the number. "30" gives AfterDelay with 30.0 seconds, while a word
// leaves the delay field as it was.
bool ParseAds(const std::string& text, AdsConfig& out) {
  long long seconds = 0;
  if (text == "always") {
    out.availability = AdAvailability::Always;
  } else if (text == "never") {
    out.availability = AdAvailability::Never;
  } else if (ToInt(text, seconds)) {
    out.availability = AdAvailability::AfterDelay;
    out.availableAfterSeconds = static_cast<double>(seconds);
  } else {
    return false;
  }
  return true;
}
}  // namespace

std::string AppConfig::Usage() {
  return "usage: skydasher [--headless] [--frames N] [--scene NAME | --scene-file PATH]\n"
         "                 [--seed N] [--data-dir DIR] [--log FILE|-] [--screenshot FILE]\n"
         "                 [--autoplay] [--windowed | --fullscreen] [--width W --height H]\n"
         "                 [--renderer auto|gpu|software] [--backend URL|embedded|off]\n"
         "                 [--mode runner|platformer] [--level N] [--ads always|never|SECONDS]\n"
         "                 [--assets DIR] [--record FILE] [--replay FILE]\n"
         "                 [--input-script FILE] [--touch-controls]\n";
}

// Reads the options left to right into a default AppConfig, so a repeated option overwrites the
// earlier one, and the first error ends the parse. args must start after the program name, which
// would otherwise be refused as an unknown option.
std::optional<AppConfig> AppConfig::Parse(const std::vector<std::string>& args,
                                          std::string& error) {
  AppConfig c;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the argument after the option and moves i onto it, so the loop's own ++i then steps
    // past it: an option at 2 reads 3 and the loop goes on at 4. The value is taken as it stands,
    // dashes included, which lets "--log -" work.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    // Both bounds are allowed values. The message can still name the option after i has moved,
    // because a refers to the option's own string.
    auto number = [&](long long& out, long long min, long long max) {
      std::string v;
      if (!value(v)) return false;
      if (!ToInt(v, out) || out < min || out > max) {
        error =
            a + " needs a whole number from " + std::to_string(min) + " to " + std::to_string(max);
        return false;
      }
      return true;
    };
    long long n = 0;
    if (a == "--headless") {
      c.headless = true;
    } else if (a == "--frames") {
      // 0 is accepted and differs from the default -1, which can't be given here. The upper bound
      // keeps the cast to int from losing anything.
      if (!number(n, 0, 100000000)) return std::nullopt;
      c.frames = static_cast<int>(n);
    } else if (a == "--level") {
      // Starts at 1 because 0 stands for no --level.
      if (!number(n, 1, 100000)) return std::nullopt;
      c.level = static_cast<int>(n);
    } else if (a == "--scene") {
      if (!value(c.scene)) return std::nullopt;
    } else if (a == "--scene-file") {
      if (!value(c.sceneFile)) return std::nullopt;
    } else if (a == "--seed") {
      // The number passes through a signed long long, so seeds above INT64_MAX are refused.
      if (!number(n, 0, INT64_MAX)) return std::nullopt;
      c.seed = static_cast<uint64_t>(n);
    } else if (a == "--data-dir") {
      if (!value(c.dataDir)) return std::nullopt;
    } else if (a == "--log") {
      if (!value(c.logFile)) return std::nullopt;
    } else if (a == "--screenshot") {
      if (!value(c.screenshot)) return std::nullopt;
    } else if (a == "--assets") {
      if (!value(c.assetDir)) return std::nullopt;
    } else if (a == "--record") {
      if (!value(c.record)) return std::nullopt;
    } else if (a == "--replay") {
      if (!value(c.replay)) return std::nullopt;
    } else if (a == "--input-script") {
      if (!value(c.inputScript)) return std::nullopt;
    } else if (a == "--autoplay") {
      c.autoplay = true;
    } else if (a == "--touch-controls") {
      c.touchControls = true;
    } else if (a == "--windowed") {
      c.fullscreen = false;
    } else if (a == "--fullscreen") {
      c.fullscreen = true;
    } else if (a == "--width") {
      if (!number(n, 160, 16384)) return std::nullopt;
      c.width = static_cast<int>(n);
    } else if (a == "--height") {
      if (!number(n, 120, 16384)) return std::nullopt;
      c.height = static_cast<int>(n);
    } else if (a == "--renderer") {
      std::string v;
      if (!value(v)) return std::nullopt;
      if (!ParseRendererPreference(v, c.renderer)) {
        error = "--renderer is auto, gpu or software";
        return std::nullopt;
      }
    } else if (a == "--backend") {
      std::string v;
      if (!value(v)) return std::nullopt;
      if (!ParseBackend(v, c.backend)) {
        error = "--backend is embedded, off or an http(s):// address";
        return std::nullopt;
      }
    } else if (a == "--mode") {
      std::string v;
      if (!value(v)) return std::nullopt;
      if (!ParseMode(v, c.mode)) {
        error = "--mode is runner or platformer";
        return std::nullopt;
      }
    } else if (a == "--ads") {
      std::string v;
      if (!value(v)) return std::nullopt;
      if (!ParseAds(v, c.ads)) {
        error = "--ads is always, never or a number of seconds";
        return std::nullopt;
      }
    } else if (a == "--help" || a == "-h") {
      // An empty error is how the caller tells a request for help from a mistake, since both
      // return nullopt.
      error = "";
      return std::nullopt;
    } else {
      error = "unknown option " + a;
      return std::nullopt;
    }
  }
  // Checked after the loop so that the order of the two options doesn't matter. An empty value
  // counts as not given.
  if (!c.scene.empty() && !c.sceneFile.empty()) {
    error = "--scene and --scene-file exclude each other";
    return std::nullopt;
  }
  return c;
}

}  // namespace sd
