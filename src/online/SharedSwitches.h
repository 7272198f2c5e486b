// The process-wide music and sound switches, shared by both play modes (not persisted).
#pragma once

struct SharedSwitches {
  static inline bool isMusic = true;
  static inline bool isSound = true;
};
