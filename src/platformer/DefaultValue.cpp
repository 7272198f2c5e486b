// The platformer's defaults component.
#include "platformer/DefaultValue.h"

#include "platform/core/Reflection.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/data/ObjectTemplate.h"
#include "platformer/GlobalValue.h"

namespace platformer {

// Makes the game's defaults reachable through Instance and keeps them alive between scenes.
// CreatePersistent builds the object from its template; Awake then registers it and Start passes
// the dart capacity on to GlobalValue. Describing the KeyboardKeys base lets the same template
// carry the key bindings.
void DefaultValue::Describe(sd::TypeInfo<DefaultValue>& t) {
  t.Base<KeyboardKeys>()
      .Field("defaultLives", &DefaultValue::defaultLives)
      .Field("defaultCoin", &DefaultValue::defaultCoin)
      .Field("normalBulletType", &DefaultValue::normalBulletType)
      .Field("normalBulletLimited", &DefaultValue::normalBulletLimited)
      .Field("defaultBulletMax", &DefaultValue::defaultBulletMax)
      .Field("defaultBullet", &DefaultValue::defaultBullet)
      .Field("defaultPowerBullet", &DefaultValue::defaultPowerBullet)
      .Field("defaultGodItem", &DefaultValue::defaultGodItem)
      .Field("livePrice", &DefaultValue::livePrice)
      .Field("bulletPrice", &DefaultValue::bulletPrice)
      .Field("powerBulletPrice", &DefaultValue::powerBulletPrice)
      .Field("godPrice", &DefaultValue::godPrice)
      .Field("char2Price", &DefaultValue::char2Price)
      .Field("char3Price", &DefaultValue::char3Price);
}

bool DefaultValue::CreatePersistent(std::string& error) {
  static constexpr const char* kTemplate = "templates/platformer/defaults";
  // On a failed load the reason in error comes from the loader; only a failed instantiation writes
  // its own text.
  auto defaults = sd::Resources::Load<sd::ObjectTemplate>(kTemplate, error);
  if (!defaults) return false;
  sd::SceneObject* object = sd::InstantiateTemplate(*defaults);
  if (!object) {
    error = std::string(kTemplate) + ": not created";
    return false;
  }
  sd::DontDestroyOnLoad(object);
  return true;
}

void DefaultValue::Awake() {
  // Set in Awake, ahead of any Start, so other components can read the defaults from their own
  // Start.
  Instance = this;
}

void DefaultValue::Start() {
  GlobalValue::normalBulletLimited = normalBulletLimited;
  // Covers a component placed directly in a scene, which did not come through CreatePersistent.
  sd::DontDestroyOnLoad(&gameObject());
}

void DefaultValue::OnDestroy() {
  // An older instance destroyed after a newer one has registered must leave Instance alone.
  if (Instance == this) Instance = nullptr;
}

}  // namespace platformer
