// Registration of the hazards folder's component types.
#include "hazards/RegisterHazardComponents.h"

#include "hazards/BTrollColliderChange.h"
#include "hazards/Boss1Manager.h"
#include "hazards/Boss1Movement.h"
#include "hazards/Boss2Manager.h"
#include "hazards/Boss3.h"
#include "hazards/Boss3Manager.h"
#include "hazards/Castle.h"
#include "hazards/EnemyHealth.h"
#include "hazards/EnemyHit.h"
#include "hazards/FireBall.h"
#include "hazards/Laser.h"
#include "hazards/PlayerAttack.h"
#include "hazards/Walk.h"
#include "hazards/platformer/Boss1AttackOrder.h"
#include "hazards/platformer/BossHealthbar.h"
#include "hazards/platformer/BossTrigger.h"
#include "hazards/platformer/DarkRoomTrigger.h"
#include "hazards/platformer/DrawLineHelper.h"
#include "hazards/platformer/EnemySpider.h"
#include "hazards/platformer/FallingProjectileBullet.h"
#include "hazards/platformer/FallingProjectileBulletBullet.h"
#include "hazards/platformer/FishAI.h"
#include "hazards/platformer/HangingSpike.h"
#include "hazards/platformer/LaserObstacle.h"
#include "hazards/platformer/Miner.h"
#include "hazards/platformer/MonsterUpDown.h"
#include "hazards/platformer/PathDefinition.h"
#include "hazards/platformer/ShowHidePlatformer.h"
#include "hazards/platformer/SmartFallingStone.h"
#include "hazards/platformer/SpreadBullet.h"
#include "hazards/platformer/Teleport.h"
#include "hazards/platformer/TeleportPoint.h"
#include "hazards/platformer/TornadoBullet.h"
#include "hazards/platformer/TriggerObstacles.h"
#include "hazards/platformer/TruckleController.h"
#include "hazards/platformer/TruckleTrigger.h"
#include "hazards/platformer/WheelRotation.h"
#include "platform/core/Reflection.h"

namespace hazards {

// Enters the component types of the hazards folder and its platformer subfolder into the engine's
// type registry, pairing each class with a string spelled like the class. The function keeps
// nothing itself: the registry instance holds the result, and scene data names components by these
// strings. A new component here needs both its include above and a line in this list.
void RegisterHazardComponents() {
  // Bound by reference so that the entries land in the shared instance and not in a local copy.
  auto& registry = sd::TypeRegistry::Instance();
  // The compiler does not compare the class with the string, so renaming the class leaves the
  // string as it was, and changing the string breaks data that uses the old one. The base
  // RunnerBossManager gets no entry in this list; Boss1Manager and Boss3Manager name it in their
  // Describe.
  registry.Register<Boss1Manager>("Boss1Manager");
  registry.Register<Boss1Movement>("Boss1Movement");
  registry.Register<BTrollColliderChange>("BTrollColliderChange");
  registry.Register<Boss3Manager>("Boss3Manager");
  registry.Register<Boss3>("Boss3");
  registry.Register<Castle>("Castle");
  registry.Register<Boss2Manager>("Boss2Manager");
  // Carried by the object templates that Castle and Boss3 throw, as Laser is by the one
  // PlayerAttack fires.
  registry.Register<FireBall>("FireBall");
  registry.Register<PlayerAttack>("PlayerAttack");
  registry.Register<Laser>("Laser");
  registry.Register<EnemyHealth>("EnemyHealth");
  registry.Register<EnemyHit>("EnemyHit");
  registry.Register<Walk>("Walk");
  // From here down the classes come from hazards/platformer; those above belong to the runner's
  // folder.
  registry.Register<DrawLineHelper>("DrawLineHelper");
  registry.Register<EnemySpider>("EnemySpider");
  registry.Register<Miner>("Miner");
  registry.Register<MonsterUpDown>("MonsterUpDown");
  registry.Register<FishAI>("FishAI");
  registry.Register<Boss1AttackOrder>("Boss1AttackOrder");
  registry.Register<BossHealthbar>("BossHealthbar");
  registry.Register<BossTrigger>("BossTrigger");
  registry.Register<FallingProjectileBullet>("FallingProjectileBullet");
  // The doubled word is part of the name: this is a separate class from FallingProjectileBullet,
  // with its own header and entry.
  registry.Register<FallingProjectileBulletBullet>("FallingProjectileBulletBullet");
  registry.Register<SpreadBullet>("SpreadBullet");
  registry.Register<TornadoBullet>("TornadoBullet");
  registry.Register<TruckleController>("TruckleController");
  registry.Register<TruckleTrigger>("TruckleTrigger");
  registry.Register<ShowHidePlatformer>("ShowHidePlatformer");
  registry.Register<Teleport>("Teleport");
  registry.Register<TeleportPoint>("TeleportPoint");
  registry.Register<WheelRotation>("WheelRotation");
  registry.Register<PathDefinition>("PathDefinition");
  registry.Register<TriggerObstacles>("TriggerObstacles");
  registry.Register<LaserObstacle>("LaserObstacle");
  registry.Register<HangingSpike>("HangingSpike");
  registry.Register<SmartFallingStone>("SmartFallingStone");
  registry.Register<DarkRoomTrigger>("DarkRoomTrigger");
}

}  // namespace hazards
