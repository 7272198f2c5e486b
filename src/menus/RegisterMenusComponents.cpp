// Registration of the menus folder's component types.
#include "menus/RegisterMenusComponents.h"

#include "menus/CharacterHolder.h"
#include "menus/DialogHandler.h"
#include "menus/DialogManager.h"
#include "menus/DialogPlayerImages.h"
#include "menus/DialogUITrigger.h"
#include "menus/FloatingText.h"
#include "menus/FloatingTextManager.h"
#include "menus/MainMenuHomeScene.h"
#include "menus/MainMenuShopItems.h"
#include "menus/MainMenuUpdateCoins.h"
#include "menus/MainMenu_ChracterChoose.h"
#include "menus/MainMenu_Level.h"
#include "menus/MainMenu_World.h"
#include "menus/MapControllerUI.h"
#include "menus/NotEnoughCoins.h"
#include "menus/OpenScene.h"
#include "menus/PanelSwitch.h"
#include "menus/ShopItemUI.h"
#include "menus/StoryComic.h"
#include "menus/TextTyper.h"
#include "menus/UpgradeItemUI.h"
#include "menus/WatchAdToFinishLevel.h"
#include "platform/core/Reflection.h"

namespace menus {

// Fills the shared type registry with this folder's component types, pairing each C++ type with a
// string equal to its class name. The calls do not use each other's results. A new component of
// this folder needs its own line here and its header included above.
void RegisterMenusComponents() {
  auto& registry = sd::TypeRegistry::Instance();
  registry.Register<WatchAdToFinishLevel>("WatchAdToFinishLevel");
  // SceneData, the panel record held by StoryComic, is a plain struct and not a Behaviour, so it
  // has no entry in this list.
  registry.Register<StoryComic>("StoryComic");
  registry.Register<DialogUITrigger>("DialogUITrigger");
  registry.Register<DialogPlayerImages>("DialogPlayerImages");
  registry.Register<DialogHandler>("DialogHandler");
  registry.Register<DialogManager>("DialogManager");
  registry.Register<CharacterHolder>("CharacterHolder");
  registry.Register<FloatingText>("FloatingText");
  registry.Register<FloatingTextManager>("FloatingTextManager");
  registry.Register<MainMenuHomeScene>("MainMenuHomeScene");
  registry.Register<MainMenuShopItems>("MainMenuShopItems");
  registry.Register<MainMenuUpdateCoins>("MainMenuUpdateCoins");
  // The string repeats the class name's spelling exactly; the two are separate, so renaming the
  // class does not change the string.
  registry.Register<MainMenu_ChracterChoose>("MainMenu_ChracterChoose");
  registry.Register<MainMenu_Level>("MainMenu_Level");
  registry.Register<MainMenu_World>("MainMenu_World");
  registry.Register<MapControllerUI>("MapControllerUI");
  // This concerns the type alone; NotEnoughCoins::Instance is set later, when an object of the
  // type runs Awake.
  registry.Register<NotEnoughCoins>("NotEnoughCoins");
  registry.Register<OpenScene>("OpenScene");
  registry.Register<PanelSwitch>("PanelSwitch");
  // The names of its ITEM_TYPE values come from the EnumMembers specialization beside the class,
  // not from this list.
  registry.Register<ShopItemUI>("ShopItemUI");
  registry.Register<TextTyper>("TextTyper");
  registry.Register<UpgradeItemUI>("UpgradeItemUI");
}

}  // namespace menus
