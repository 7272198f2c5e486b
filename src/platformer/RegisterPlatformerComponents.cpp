// Registration of the platformer folder's component types.
#include "platformer/RegisterPlatformerComponents.h"

#include "platform/core/Reflection.h"
#include "platformer/BtnDartUI.h"
#include "platformer/BtnPressFX.h"
#include "platformer/ChangeGameMusic.h"
#include "platformer/CheckpointFlag.h"
#include "platformer/CoinUIUpdater.h"
#include "platformer/Controller2D.h"
#include "platformer/ControllerInput.h"
#include "platformer/CooldownBtn.h"
#include "platformer/DartButtonManager.h"
#include "platformer/DartButtonUI.h"
#include "platformer/DartChooseUiFx.h"
#include "platformer/DefaultValue.h"
#include "platformer/DefaultValueKeyboard.h"
#include "platformer/EnemySpawnItem.h"
#include "platformer/GameFinishFlag.h"
#include "platformer/GameManager.h"
#include "platformer/GameMode.h"
#include "platformer/GiveDamageToTarget.h"
#include "platformer/GodActiveUI.h"
#include "platformer/GodItemProp.h"
#include "platformer/Grenade.h"
#include "platformer/GroupEnemySystemUI.h"
#include "platformer/HealthBar.h"
#include "platformer/HudScrollStars.h"
#include "platformer/InformationSign.h"
#include "platformer/ItemType.h"
#include "platformer/KeyItem.h"
#include "platformer/KeyUI.h"
#include "platformer/KillPlayerOnTouch.h"
#include "platformer/LevelManager.h"
#include "platformer/LevelMapType.h"
#include "platformer/Magnet.h"
#include "platformer/MagnetItem.h"
#include "platformer/MeleeAttack.h"
#include "platformer/MenuManager.h"
#include "platformer/Menu_GUI.h"
#include "platformer/Menu_Gamefinish.h"
#include "platformer/Menu_Gameover.h"
#include "platformer/Menu_StartScreen.h"
#include "platformer/OnScreenControls.h"
#include "platformer/PlaySoundWhenObjMovingHelper.h"
#include "platformer/PlaySoundWhenPlayerInRange.h"
#include "platformer/Player.h"
#include "platformer/RangeAttack.h"
#include "platformer/RaycastController.h"
#include "platformer/ResetData.h"
#include "platformer/SaveMePanel.h"
#include "platformer/ScrollItem.h"
#include "platformer/SimpleProjectile.h"
#include "platformer/SoundManager.h"
#include "platformer/SpeedItem.h"
#include "platformer/TheGate.h"
#include "platformer/TrainingDummy.h"
#include "platformer/Tutorial.h"
#include "platformer/TutorialFlag.h"
#include "platformer/WorldBackdrop.h"
#include "platformer/arenas/GroupEnemyMember.h"
#include "platformer/arenas/GroupEnemySystem.h"
#include "platformer/bosses/BOSS_1.h"
#include "platformer/bosses/Boss_SuperAttackFlame.h"
#include "platformer/bosses/ChasingStone.h"
#include "platformer/enemies/CheckTargetHelper.h"
#include "platformer/enemies/Enemy.h"
#include "platformer/enemies/EnemyBomberAttack.h"
#include "platformer/enemies/EnemyCallMinion.h"
#include "platformer/enemies/EnemyGrounded.h"
#include "platformer/enemies/EnemyMeleeAttack.h"
#include "platformer/enemies/EnemyRangeAttack.h"
#include "platformer/enemies/EnemyThrowAttack.h"
#include "platformer/enemies/HealthBarEnemyNew.h"
#include "platformer/enemies/SmartEnemyGrounded.h"
#include "platformer/pieces/Block.h"
#include "platformer/pieces/Bridge.h"
#include "platformer/pieces/BrokenTreasure.h"
#include "platformer/pieces/DestroyPlatform.h"
#include "platformer/pieces/FlameFire.h"
#include "platformer/pieces/GiveDamageToPlayer.h"
#include "platformer/pieces/PlatformController.h"
#include "platformer/pieces/PlatformControllerNEW.h"
#include "platformer/pieces/PressureSwitchEvent.h"
#include "platformer/pieces/SimpleGravityObject.h"
#include "platformer/pieces/SimplePathedMoving.h"
#include "platformer/pieces/SmartDamageObject.h"
#include "platformer/pieces/SpearTrap.h"
#include "platformer/pieces/Spring.h"
#include "platformer/pieces/StandFallingSpikedObject.h"

namespace platformer {

// Enters the component types of the platformer folder and of its arenas, bosses, enemies and
// pieces subfolders into the shared type registry, each under a string equal to its class name.
// Apart from this function's own header, each platformer header included above has one matching
// entry below, so a new component needs both its include and a line here. The function has no
// conditions and keeps no state of its own: what it leaves behind is held by the registry. No
// entry uses the result of another.
void RegisterPlatformerComponents() {
  // The reference matters: plain auto would ask for a copy of the registry, and entries made in a
  // copy would be lost when this function returns.
  auto& registry = sd::TypeRegistry::Instance();
  // The type and the string are given separately, and the compiler does not compare them. A
  // misspelt string still builds, so when a class is renamed its string has to be checked by hand.
  registry.Register<BtnDartUI>("BtnDartUI");
  registry.Register<BtnPressFX>("BtnPressFX");
  registry.Register<ChangeGameMusic>("ChangeGameMusic");
  registry.Register<CheckpointFlag>("CheckpointFlag");
  registry.Register<CoinUIUpdater>("CoinUIUpdater");
  registry.Register<Controller2D>("Controller2D");
  registry.Register<ControllerInput>("ControllerInput");
  registry.Register<CooldownBtn>("CooldownBtn");
  registry.Register<DartButtonManager>("DartButtonManager");
  registry.Register<DartButtonUI>("DartButtonUI");
  registry.Register<DartChooseUiFx>("DartChooseUiFx");
  registry.Register<DefaultValue>("DefaultValue");
  registry.Register<DefaultValueKeyboard>("DefaultValueKeyboard");
  registry.Register<EnemySpawnItem>("EnemySpawnItem");
  registry.Register<GameFinishFlag>("GameFinishFlag");
  registry.Register<GameManager>("GameManager");
  registry.Register<GameMode>("GameMode");
  registry.Register<GiveDamageToTarget>("GiveDamageToTarget");
  registry.Register<GodActiveUI>("GodActiveUI");
  registry.Register<GodItemProp>("GodItemProp");
  registry.Register<Grenade>("Grenade");
  registry.Register<GroupEnemySystemUI>("GroupEnemySystemUI");
  // This type and the next come from the arenas subfolder but stand beside GroupEnemySystemUI, so
  // there is no separate arenas block further down as there is for bosses, enemies and pieces.
  registry.Register<GroupEnemyMember>("GroupEnemyMember");
  registry.Register<GroupEnemySystem>("GroupEnemySystem");
  registry.Register<HealthBar>("HealthBar");
  registry.Register<HudScrollStars>("HudScrollStars");
  registry.Register<InformationSign>("InformationSign");
  registry.Register<ItemType>("ItemType");
  registry.Register<KeyItem>("KeyItem");
  registry.Register<KeyUI>("KeyUI");
  registry.Register<KillPlayerOnTouch>("KillPlayerOnTouch");
  registry.Register<LevelManager>("LevelManager");
  registry.Register<LevelMapType>("LevelMapType");
  registry.Register<Magnet>("Magnet");
  registry.Register<MagnetItem>("MagnetItem");
  registry.Register<MeleeAttack>("MeleeAttack");
  registry.Register<MenuManager>("MenuManager");
  // The underscore is part of the class name and so of the string too, here and in the three
  // entries that follow.
  registry.Register<Menu_GUI>("Menu_GUI");
  registry.Register<Menu_Gamefinish>("Menu_Gamefinish");
  registry.Register<Menu_Gameover>("Menu_Gameover");
  registry.Register<Menu_StartScreen>("Menu_StartScreen");
  registry.Register<OnScreenControls>("OnScreenControls");
  registry.Register<PlaySoundWhenObjMovingHelper>("PlaySoundWhenObjMovingHelper");
  registry.Register<PlaySoundWhenPlayerInRange>("PlaySoundWhenPlayerInRange");
  registry.Register<Player>("Player");
  // Inside RangeAttack the name Projectile means a member, a reference to a scene object, which
  // hides the class of the same name. Code there that needs the class has to qualify it with the
  // namespace.
  registry.Register<RangeAttack>("RangeAttack");
  // Registered under its own name although its header describes it as a base for other movers.
  registry.Register<RaycastController>("RaycastController");
  registry.Register<ResetData>("ResetData");
  registry.Register<SaveMePanel>("SaveMePanel");
  // ScrollItem also implements IListener, whose IPlay runs CheckCollected. The interface is not a
  // component type in this list; only the class that implements it is entered.
  registry.Register<ScrollItem>("ScrollItem");
  // The concrete dart is entered, while its bases Projectile and ICanTakeDamage have no lines
  // here. Projectile's reactions are empty by default, and SimpleProjectile overrides the two for
  // damageable targets and for other hits. Being both a projectile and damageable, it is the case
  // that CheckContacts has to tell apart from ordinary targets.
  registry.Register<SimpleProjectile>("SimpleProjectile");
  // Only the type and its name are passed here, no object; the static Instance pointer of the
  // class starts out null and is not touched by this function.
  registry.Register<SoundManager>("SoundManager");
  registry.Register<SpeedItem>("SpeedItem");
  registry.Register<TheGate>("TheGate");
  registry.Register<TrainingDummy>("TrainingDummy");
  registry.Register<Tutorial>("Tutorial");
  registry.Register<TutorialFlag>("TutorialFlag");
  // Last of the types whose headers lie directly in the platformer folder; the entries below come
  // from subfolders.
  registry.Register<WorldBackdrop>("WorldBackdrop");
  // The bosses subfolder starts here and takes three entries.
  registry.Register<BOSS_1>("BOSS_1");
  registry.Register<Boss_SuperAttackFlame>("Boss_SuperAttackFlame");
  registry.Register<ChasingStone>("ChasingStone");
  // The enemies subfolder runs from here to SmartEnemyGrounded, in the same order as its includes.
  registry.Register<CheckTargetHelper>("CheckTargetHelper");
  registry.Register<Enemy>("Enemy");
  registry.Register<EnemyBomberAttack>("EnemyBomberAttack");
  registry.Register<EnemyCallMinion>("EnemyCallMinion");
  registry.Register<EnemyGrounded>("EnemyGrounded");
  registry.Register<EnemyMeleeAttack>("EnemyMeleeAttack");
  registry.Register<EnemyRangeAttack>("EnemyRangeAttack");
  registry.Register<EnemyThrowAttack>("EnemyThrowAttack");
  registry.Register<HealthBarEnemyNew>("HealthBarEnemyNew");
  registry.Register<SmartEnemyGrounded>("SmartEnemyGrounded");
  // The pieces subfolder fills the rest of the list. Its entries do not follow the alphabetical
  // order of the includes: Block, for one, comes after Spring. Search the whole block before
  // adding a piece, so that it is not entered twice.
  registry.Register<Bridge>("Bridge");
  registry.Register<DestroyPlatform>("DestroyPlatform");
  registry.Register<FlameFire>("FlameFire");
  registry.Register<GiveDamageToPlayer>("GiveDamageToPlayer");
  registry.Register<SimplePathedMoving>("SimplePathedMoving");
  registry.Register<SpearTrap>("SpearTrap");
  registry.Register<StandFallingSpikedObject>("StandFallingSpikedObject");
  registry.Register<Spring>("Spring");
  registry.Register<Block>("Block");
  registry.Register<BrokenTreasure>("BrokenTreasure");
  registry.Register<PressureSwitchEvent>("PressureSwitchEvent");
  registry.Register<SimpleGravityObject>("SimpleGravityObject");
  registry.Register<SmartDamageObject>("SmartDamageObject");
  // PlatformController and PlatformControllerNEW are two separate classes, each with its own
  // header, so each needs its own entry; the strings differ only by the ending.
  registry.Register<PlatformController>("PlatformController");
  registry.Register<PlatformControllerNEW>("PlatformControllerNEW");
}

}  // namespace platformer
