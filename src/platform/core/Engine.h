// The frame loop and the owner of everything that lives in it: scenes, objects' lifecycles,
// timed routines, delayed calls and the plugged-in systems. One Engine exists at a time.
//
// One frame: input (systems' BeginFrame) -> Start of new behaviours -> fixed steps (FixedUpdate,
// physics, contact calls, fixed-step waits) -> Update -> due delayed calls, resumed routines ->
// LateUpdate, systems' LateUpdate -> Render -> destroyed objects go, scene loads take effect.
#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/Assert.h"
#include "platform/core/DelayedCalls.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/SceneManager.h"

namespace sd {

class Behaviour;
class Component;
class Scene;
class SceneObject;
class Transform;

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Get() {
    SD_ASSERT(current_, "Engine::Get() with no engine");
    return *current_;
  }
  static Engine* TryGet() { return current_; }

  // Runs one whole frame that lasted realSeconds.
  void Frame(float realSeconds);

  template <class T>
  T& AddSystem(std::unique_ptr<T> system) {
    T& ref = *system;
    systems_.push_back({std::type_index(typeid(T)), std::move(system)});
    return ref;
  }
  template <class T>
  T* GetSystem() const {
    for (const auto& s : systems_)
      if (s.type == std::type_index(typeid(T))) return static_cast<T*>(s.system.get());
    return nullptr;
  }
  void ForEachSystem(const std::function<void(EngineSystem&)>& visit);

  SceneManager& scenes() { return scenes_; }
  RoutineScheduler& routines() { return routines_; }
  DelayedCalls& calls() { return calls_; }

  bool headless() const { return headless_; }
  void SetHeadless(bool headless) { headless_ = headless; }
  void SetFixedStep(float seconds);
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // ---- object lifecycle (World.h is the game-facing face of these) ----
  SceneObject& CreateObject(std::string name, Scene* scene = nullptr);
  void Destroy(SceneObject& object, float delaySeconds = 0);
  void Destroy(Component& component);
  void DestroyImmediate(SceneObject& object);
  void DontDestroyOnLoad(SceneObject& object);
  // Moves a root object (and its tree) to another scene.
  void MoveToScene(SceneObject& object, Scene& scene);

  // While a batch is open, new objects get no Awake/OnEnable; EndBatch sends them in order.
  void BeginBatch();
  void EndBatch();
  // Drops the objects of an unfinished batch without any calls (a load that failed).
  void AbandonBatch();
  bool inBatch() const { return batchDepth_ > 0; }

  // Called by components when their live state may have changed.
  void RefreshComponent(Component& component);
  void DestroyScene(Scene& scene);

  size_t behaviourUpdateCount() const;

 private:
  friend class SceneObject;
  void RunPendingStarts();
  void RunFixedSteps();
  void RunUpdates();
  void RunLateUpdates();
  void FlushDestroyed();
  void Compact();
  void GoLive(Component& c);
  void GoDead(Component& c, bool objectDeactivated);
  void Register(Behaviour& b);
  void Unregister(Behaviour& b);
  void DestroyTree(SceneObject& root);
  void OnObjectCreated(SceneObject& object);

  struct SystemEntry {
    std::type_index type;
    std::unique_ptr<EngineSystem> system;
  };
  struct DelayedDestroy {
    Ref<SceneObject> object;
    double due;
  };

  static inline Engine* current_ = nullptr;
  std::vector<SystemEntry> systems_;
  SceneManager scenes_;
  RoutineScheduler routines_;
  DelayedCalls calls_;

  std::vector<Behaviour*> fixedList_, updateList_, lateList_;
  std::vector<Ref<Behaviour>> pendingStart_;
  std::vector<Ref<SceneObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<SceneObject*> batch_;
  int batchDepth_ = 0;
  double fixedAccumulator_ = 0;
  bool headless_ = true;
  bool quitRequested_ = false;
};

}  // namespace sd
