// Chosen-character holder.
#include "menus/CharacterHolder.h"

#include "platform/core/World.h"
#include "platform/storage/Settings.h"
#include "platformer/GameManager.h"
#include "platformer/GlobalValue.h"

namespace menus {

// Keeps one holder alive across scenes and answers the play scene's question of which character
// was chosen. Awake restores the choice from the settings and installs the callback, and OnDestroy
// takes it away again.
void CharacterHolder::Describe(sd::TypeInfo<CharacterHolder>& t) {
  t.Field("Characters", &CharacterHolder::Characters);
}

int CharacterHolder::IdentityOf(const Template& character) const {
  // Templates are matched by path and not by pointer, so a separately loaded copy of the same
  // template still gets its number.
  for (size_t i = 0; i < Characters.size(); ++i)
    if (character && Characters[i] && Characters[i]->path() == character->path())
      return static_cast<int>(i) + 1;
  return 0;
}

void CharacterHolder::Awake() {
  if (Instance && Instance != this) {
    sd::Destroy(&gameObject());
    return;
  }
  Instance = this;
  sd::DontDestroyOnLoad(&gameObject());
  ReadStoredPick();
  // The play scene asks for the chosen character when it opens; the store decides, so a reset
  // (which empties it) brings the level back to its own character.
  platformer::GameManager::pickedCharacter = [] {
    return Instance ? Instance->ReadStoredPick().get() : nullptr;
  };
}

const CharacterHolder::Template& CharacterHolder::ReadStoredPick() {
  const int stored =
      sd::Settings::Current().GetInt(platformer::GlobalValue::ChoosenCharacterInstanceID, 0);
  CharacterPicked = stored >= 1 && stored <= static_cast<int>(Characters.size())
                        ? Characters[static_cast<size_t>(stored - 1)]
                        : nullptr;
  return CharacterPicked;
}

void CharacterHolder::OnDestroy() {
  // A duplicate destroyed by Awake also comes through here and must not clear the surviving
  // holder's Instance and callback.
  if (Instance != this) return;
  Instance = nullptr;
  platformer::GameManager::pickedCharacter = nullptr;
}

}  // namespace menus
