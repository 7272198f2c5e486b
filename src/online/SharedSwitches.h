// Process-wide music and sound switches shared by both modes' menus (not persisted: every start of
// the application begins with both on).
#pragma once

struct SharedSwitches {
  static inline bool isMusic = true;
  static inline bool isSound = true;
};
