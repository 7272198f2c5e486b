// The synthesizer's text formats: the input is read both as a sound description (.sfx) and as a
// score (.score); what reads is rendered (at a low sample rate, and only its start and end for a
// song, so that long sounds stay cheap).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzInput.h"
#include "platform/audio/SfxSynth.h"
#include "platform/audio/SongSynth.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  sd::SfxParams sfx;
  if (sd::ParseSfx(text, &sfx, error)) sd::RenderSfx(sfx, 4000);
  sdfuzz::Report(error.empty() ? "" : "sfx: " + error);
  auto song = std::make_shared<sd::Song>();
  error.clear();
  bool score = sd::ParseScore(text, song.get(), error, 4000);
  sdfuzz::Report(error.empty() ? "" : "score: " + error);
  if (!score) return 0;
  sd::SongRenderer renderer(song);
  std::vector<float> out(2 * 1024);
  renderer.Render(0, 1024, out.data());
  renderer.Render(song->frameCount / 2, 1024, out.data());
  if (song->frameCount > 1024) renderer.Render(song->frameCount - 1024, 1024, out.data());
  return 0;
}
