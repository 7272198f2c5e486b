// Registration of the platformer folder's component types.
#include "platformer/RegisterPlatformerComponents.h"

#include "platform/core/Reflection.h"
#include "platformer/Controller2D.h"
#include "platformer/ControllerInput.h"
#include "platformer/DefaultValue.h"
#include "platformer/DefaultValueKeyboard.h"
#include "platformer/GameFinishFlag.h"
#include "platformer/GameManager.h"
#include "platformer/GameMode.h"
#include "platformer/ItemType.h"
#include "platformer/LevelManager.h"
#include "platformer/LevelMapType.h"
#include "platformer/MenuManager.h"
#include "platformer/Menu_GUI.h"
#include "platformer/Menu_Gamefinish.h"
#include "platformer/Menu_Gameover.h"
#include "platformer/Menu_StartScreen.h"
#include "platformer/Player.h"
#include "platformer/RaycastController.h"
#include "platformer/ResetData.h"
#include "platformer/SaveMePanel.h"
#include "platformer/SoundManager.h"

namespace platformer {

void RegisterPlatformerComponents() {
  auto& registry = sd::TypeRegistry::Instance();
  registry.Register<RaycastController>("RaycastController");
  registry.Register<Controller2D>("Controller2D");
  registry.Register<ControllerInput>("ControllerInput");
  registry.Register<DefaultValue>("DefaultValue");
  registry.Register<DefaultValueKeyboard>("DefaultValueKeyboard");
  registry.Register<GameFinishFlag>("GameFinishFlag");
  registry.Register<GameManager>("GameManager");
  registry.Register<GameMode>("GameMode");
  registry.Register<ItemType>("ItemType");
  registry.Register<LevelManager>("LevelManager");
  registry.Register<LevelMapType>("LevelMapType");
  registry.Register<MenuManager>("MenuManager");
  registry.Register<Menu_GUI>("Menu_GUI");
  registry.Register<Menu_Gamefinish>("Menu_Gamefinish");
  registry.Register<Menu_Gameover>("Menu_Gameover");
  registry.Register<Menu_StartScreen>("Menu_StartScreen");
  registry.Register<Player>("Player");
  registry.Register<ResetData>("ResetData");
  registry.Register<SaveMePanel>("SaveMePanel");
  registry.Register<SoundManager>("SoundManager");
}

}  // namespace platformer
