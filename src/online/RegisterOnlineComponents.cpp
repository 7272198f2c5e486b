// Registration of the online folder's component types.
#include "online/RegisterOnlineComponents.h"

#include "online/BackendManager.h"
#include "online/LeaderboardManager.h"
#include "online/MenuManager.h"
#include "online/SessionManager.h"
#include "online/TokenCollectionTracker.h"
#include "online/VornsManager.h"
#include "online/VornsManagerDuskEdge.h"
#include "platform/core/Reflection.h"

namespace online {

// Enters the folder's component types in the shared type registry under text names. A name must be
// registered before it can be looked up, and it need not equal the C++ name: Old::MenuManager is
// entered as "Old.MenuManager", with a dot instead of the scope operator.
void RegisterOnlineComponents() {
  auto& registry = sd::TypeRegistry::Instance();
  registry.Register<TokenCollectionTracker>("TokenCollectionTracker");
  registry.Register<VornsManager>("VornsManager");
  registry.Register<VornsManagerDuskEdge>("VornsManagerDuskEdge");
  registry.Register<BackendManager>("BackendManager");
  registry.Register<Old::MenuManager>("Old.MenuManager");
  registry.Register<SessionManager>("SessionManager");
  registry.Register<LeaderboardManager>("LeaderboardManager");
}

}  // namespace online
