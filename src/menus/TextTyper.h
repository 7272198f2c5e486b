// Writes a text into its text component one character after another; a finished caption can be
// shown whole at once (skip).
// Depends on: platform core/ui/audio.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Text.h"

namespace menus {

class TextTyper : public sd::Behaviour {
 public:
  float letterPause = 0.01f;
  std::shared_ptr<sd::AudioClip> typeSound1, typeSound2;
  sd::Ref<sd::Text> text;
  std::string message;
  std::string textComp;

  void Init(const std::string& value);
  void Reset(const std::string& value);
  // Stops the typing and shows the whole message.
  void Complete();
  bool isTyping() const { return typing_ != 0; }

  static void Describe(sd::TypeInfo<TextTyper>& t);

  void Start() override;

 private:
  sd::Routine TypeText();
  sd::RoutineId typing_ = 0;
};

}  // namespace menus
