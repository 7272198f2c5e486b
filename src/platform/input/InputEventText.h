// One input event as a line of an input recording, and back:
//   kd FRAME SOURCE KEY      key down (SOURCE k keyboard, b gamepad button, s gamepad stick;
//   ku FRAME SOURCE KEY      key up    KEY is the rest of the line: "left shift")
//   td|tm|tu FRAME FINGER X Y   touch down, move, up      tc FRAME FINGER   touch cancelled
//   mm FRAME X Y                mouse move                md|mu FRAME BUTTON X Y
// Coordinates are written with enough digits to read back bit for bit.
#pragma once

#include <string>
#include <string_view>

#include "platform/input/InputEvent.h"

namespace sd {

class InputEventText {
 public:
  static std::string Format(long long frame, const InputEvent& event);
  // False with a reason when the line is no event line. kind is the line's first word.
  static bool Parse(std::string_view kind, std::string_view rest, long long& frame,
                    InputEvent& event, std::string& why);
  // text in double quotes for a message, bytes outside printable ASCII written as \xNN.
  static std::string Quoted(std::string_view text);
  // Shortest text that reads back as exactly this float.
  static std::string Number(float value);
};

}  // namespace sd
