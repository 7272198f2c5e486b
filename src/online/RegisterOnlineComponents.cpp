// Registration of the online folder's component types.
#include "online/RegisterOnlineComponents.h"

#include "online/TokenCollectionTracker.h"
#include "online/VornsManager.h"
#include "online/VornsManagerDuskEdge.h"
#include "platform/core/Reflection.h"

namespace online {

void RegisterOnlineComponents() {
  auto& registry = sd::TypeRegistry::Instance();
  registry.Register<TokenCollectionTracker>("TokenCollectionTracker");
  registry.Register<VornsManager>("VornsManager");
  registry.Register<VornsManagerDuskEdge>("VornsManagerDuskEdge");
}

}  // namespace online
