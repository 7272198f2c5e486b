// Keeps the character chosen on the home scene across scene loads. The chosen character is
// stored as its 1-based place in Characters, which stays the same from one run to the next.
// Depends on: platform core/data, platform storage, platformer GlobalValue.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"
#include "platform/data/ObjectTemplate.h"

namespace menus {

class CharacterHolder : public sd::Behaviour {
 public:
  using Template = std::shared_ptr<sd::ObjectTemplate>;
  static inline CharacterHolder* Instance = nullptr;

  Template CharacterPicked;
  std::vector<Template> Characters;

  // The stored identity of a character template (0: not one of Characters).
  int IdentityOf(const Template& character) const;
  // Sets CharacterPicked from the stored choice ("ChoosenCharacterInstanceID") and returns it.
  const Template& ReadStoredPick();

  static void Describe(sd::TypeInfo<CharacterHolder>& t);

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace menus
