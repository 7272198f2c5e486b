// Letter icons of the special coins.
#include "runner/KelvoCoinsView.h"

#include "platform/core/Reflection.h"

#include <array>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/ui/Image.h"

namespace runner {

namespace {

// Turns a coin's name into a slot of the icon row by its first twelve characters, then whitens the
// image in that slot. The order of these names must match the order of the scene's icon list.
constexpr std::array<std::string_view, 5> kLetterCoinNames = {
    "Coin_Kelvo_K", "Coin_Kelvo_E", "Coin_Kelvo_L", "Coin_Kelvo_V", "Coin_Kelvo_O"};
// Must equal the length of each name above, since the cut prefix is compared with the whole name.
constexpr size_t kPrefixLength = 12;

// Icon index for a coin name, or -1 when the name begins with none of the five names.
int IconIndexFor(std::string_view name) {
  if (name.size() < kPrefixLength) return -1;
  // A copy named "Coin_Kelvo_L(Clone)" is cut to "Coin_Kelvo_L" and gives index 2.
  const std::string_view prefix = name.substr(0, kPrefixLength);
  for (size_t i = 0; i < kLetterCoinNames.size(); ++i)
    if (prefix == kLetterCoinNames[i]) return static_cast<int>(i);
  return -1;
}

}  // namespace

void KelvoCoinsView::Describe(sd::TypeInfo<KelvoCoinsView>& t) {
  t.Field("kelvoCoinObjects", &KelvoCoinsView::kelvoCoinObjects)
      .Method("LightUpCoinUI", &KelvoCoinsView::LightUpCoinUI);
}

void KelvoCoinsView::LightUpCoinUI(const std::string& letterName) {
  const int index = IconIndexFor(letterName);
  // Names of other coins are passed over silently; a known letter without a usable icon is logged.
  if (index < 0) return;
  if (static_cast<size_t>(index) >= kelvoCoinObjects.size() || !kelvoCoinObjects[index]) {
    sd::Log::Warning("KelvoCoinsView: no icon for \"" + letterName + "\"");
    return;
  }
  auto* image = kelvoCoinObjects[index]->GetComponent<sd::Image>();
  if (!image) {
    sd::Log::Warning("KelvoCoinsView: the icon for \"" + letterName + "\" has no image");
    return;
  }
  image->color = sd::Color::White();
}

}  // namespace runner
