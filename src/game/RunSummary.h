// The last line of every headless run of a scene with the runner character:
// "summary: part=P coins=C letters=L kills=K segments=S alive=yes|no result=won|lost|running
// song=S frames=F fps=R". Observed after every frame, so that the result and the song position
// are those of the moment the run ended (the win trigger or the death), not of the last frame.
#pragma once

#include <string>

namespace game {

class RunSummary {
 public:
  // Notes whether the run has ended, and the song's position until it does.
  void Observe();
  // Empty when the loaded scenes hold no runner character.
  std::string Line(int frames, double wallSeconds);

 private:
  std::string result_ = "running";
  int songSeconds_ = 0;
};

}  // namespace game
