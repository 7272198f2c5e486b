// The frame loop and object lifecycles.
#include "platform/core/Engine.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"

namespace sd {

namespace {
// Drives the frame and takes objects and components from creation to destruction. RefreshComponent
// compares what a component should be with what it has been told, and sends Awake, GoLive or
// GoDead to close the gap. A behaviour going live first waits in pendingStart_, then enters the
// frame lists after Start, where its slot numbers record its positions. Leaving a list only nulls
// the entry, and Compact closes the gaps at the end of the frame. Destroy requests are queued and
// carried out by FlushDestroyed after rendering.
template <class V>
void RemoveNulls(V& v) {
  v.erase(std::remove(v.begin(), v.end(), nullptr), v.end());
}
}  // namespace

Engine::Engine() {
  current_ = this;
  Time::Reset();
  Screen::SetSize(1280, 720);  // until a window or a headless target says otherwise
}

Engine::~Engine() {
  routines_.Clear();
  calls_.Clear();
  for (Scene* s : scenes_.AllScenes()) DestroyScene(*s);
  // Systems go after the scenes, because DestroyScene still calls OnSceneUnloading on them.
  systems_.clear();
  if (current_ == this) current_ = nullptr;
}

void Engine::SetFixedStep(float seconds) {
  // Zero and negative steps fall back to 0.02, which is 50 steps per second.
  Time::fixedDeltaTime_ = seconds > 0 ? seconds : 0.02f;
}

void Engine::ForEachSystem(const std::function<void(EngineSystem&)>& visit) {
  for (auto& s : systems_) visit(*s.system);
}

// ---- frame ----------------------------------------------------------------------------------

void Engine::Frame(float realSeconds) {
  Time::BeginFrame(realSeconds);
  for (auto& s : systems_) s.system->BeginFrame();
  scenes_.Update();
  RunPendingStarts();
  RunFixedSteps();
  RunUpdates();
  calls_.RunDue();
  routines_.ResumeFrameWaits();
  RunLateUpdates();
  for (auto& s : systems_) s.system->LateUpdate();
  for (auto& s : systems_) s.system->Render();
  // Objects queued by Destroy live until here, so they are still rendered in this frame. Compact
  // comes later because the flush leaves gaps in the lists.
  FlushDestroyed();
  scenes_.ApplyPending();
  Compact();
  for (auto& s : systems_) s.system->EndFrame();
}

void Engine::RunPendingStarts() {
  std::vector<Ref<Behaviour>> starting;
  // The swap empties the queue first, so behaviours that go live during a Start wait for the next
  // frame's pass.
  starting.swap(pendingStart_);
  for (auto& ref : starting) {
    Behaviour* b = ref.get();
    if (!b) continue;
    // Cleared even when the behaviour is skipped below, so that GoLive can queue it again later.
    b->pendingStart_ = false;
    if (b->started_ || !b->isActiveAndEnabled()) continue;
    b->started_ = true;
    b->Start();
    // Start may have destroyed the behaviour or switched it off, so both are checked before it
    // enters the lists.
    if (ref.get() && b->isActiveAndEnabled()) Register(*b);
  }
}

void Engine::RunFixedSteps() {
  fixedAccumulator_ += Time::deltaTime_;
  const double step = Time::fixedDeltaTime_;
  // Time left over carries to the next frame: with a step of 0.02, a frame of 0.05 runs two steps
  // and keeps 0.01. The slack of 1e-7 stops rounding from delaying a step that is due.
  while (fixedAccumulator_ + 1e-7 >= step && step > 0) {
    fixedAccumulator_ -= step;
    Time::inFixedStep_ = true;
    for (size_t i = 0, n = fixedList_.size(); i < n; ++i) {
      Behaviour* b = fixedList_[i];
      if (!b) continue;
      b->FixedUpdate();
      // The call may have unregistered or destroyed b, which nulls the entry; comparing the entry
      // first means b is not read in that case.
      if (fixedList_[i] == b && b->noFixedUpdate_) {
        fixedList_[i] = nullptr;
        b->fixedSlot_ = -1;
      }
    }
    for (auto& s : systems_) s.system->FixedStep(static_cast<float>(step));
    Time::fixedTime_ += step;
    routines_.ResumeFixedWaits();
    Time::inFixedStep_ = false;
  }
}

void Engine::RunUpdates() {
  // The count is taken up front, so a behaviour registered by an Update gets its own first Update
  // in the next frame.
  for (size_t i = 0, n = updateList_.size(); i < n; ++i) {
    Behaviour* b = updateList_[i];
    if (!b) continue;
    b->Update();
    if (updateList_[i] == b && b->noUpdate_) {
      updateList_[i] = nullptr;
      b->updateSlot_ = -1;
    }
  }
}

void Engine::RunLateUpdates() {
  for (size_t i = 0, n = lateList_.size(); i < n; ++i) {
    Behaviour* b = lateList_[i];
    if (!b) continue;
    b->LateUpdate();
    if (lateList_[i] == b && b->noLateUpdate_) {
      lateList_[i] = nullptr;
      b->lateSlot_ = -1;
    }
  }
}

void Engine::Compact() {
  auto compact = [](std::vector<Behaviour*>& list, int Behaviour::*slot) {
    if (std::find(list.begin(), list.end(), nullptr) == list.end()) return;
    RemoveNulls(list);
    // Unregister indexes the lists by slot, so slots must follow the shift: A, null, C becomes A,
    // C, and C goes from slot 2 to 1.
    for (size_t i = 0; i < list.size(); ++i) list[i]->*slot = static_cast<int>(i);
  };
  compact(fixedList_, &Behaviour::fixedSlot_);
  compact(updateList_, &Behaviour::updateSlot_);
  compact(lateList_, &Behaviour::lateSlot_);
}

size_t Engine::behaviourUpdateCount() const {
  return static_cast<size_t>(std::count_if(updateList_.begin(), updateList_.end(),
                                           [](Behaviour* b) { return b != nullptr; }));
}

// ---- lifecycle --------------------------------------------------------------------------------

void Engine::Register(Behaviour& b) {
  // A slot of 0 or more means already listed, so registering twice adds no second entry.
  if (!b.noFixedUpdate_ && b.fixedSlot_ < 0) {
    b.fixedSlot_ = static_cast<int>(fixedList_.size());
    fixedList_.push_back(&b);
  }
  if (!b.noUpdate_ && b.updateSlot_ < 0) {
    b.updateSlot_ = static_cast<int>(updateList_.size());
    updateList_.push_back(&b);
  }
  if (!b.noLateUpdate_ && b.lateSlot_ < 0) {
    b.lateSlot_ = static_cast<int>(lateList_.size());
    lateList_.push_back(&b);
  }
}

void Engine::Unregister(Behaviour& b) {
  // Nulling instead of erasing keeps the other slots valid and lets a loop that is running over
  // the list go on.
  if (b.fixedSlot_ >= 0) fixedList_[b.fixedSlot_] = nullptr;
  if (b.updateSlot_ >= 0) updateList_[b.updateSlot_] = nullptr;
  if (b.lateSlot_ >= 0) lateList_[b.lateSlot_] = nullptr;
  b.fixedSlot_ = b.updateSlot_ = b.lateSlot_ = -1;
}

void Engine::RefreshComponent(Component& c) {
  SceneObject& o = *c.owner_;
  // Nothing is sent while a batch is being built; EndBatch clears the flag and refreshes each
  // component then.
  if (o.constructing_) return;
  bool objectActive = o.activeInHierarchy() && !c.destroying_;
  if (objectActive && !c.awoken_) {
    // Set before the call, so a refresh made from inside Awake does not send it twice.
    c.awoken_ = true;
    c.Awake();
  }
  bool want = objectActive && c.enabledSelf();
  if (want && !c.live_) {
    GoLive(c);
  } else if (!want && c.live_) {
    // Switching off only the behaviour keeps its routines and delayed calls; they end when the
    // object is inactive or the component is being destroyed.
    GoDead(c, !objectActive);
  } else if (!objectActive && c.awoken_) {
    // A switched-off behaviour's routines still end when its object goes inactive.
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
      routines_.StopAllOf(*b);
      calls_.CancelAll(*b);
    }
  }
}

void Engine::GoLive(Component& c) {
  c.live_ = true;
  c.OnEnable();
  auto* b = dynamic_cast<Behaviour*>(&c);
  // OnEnable may have switched the component off again, in which case it must not be queued or
  // listed.
  if (!b || !c.live_) return;
  if (b->started_) {
    Register(*b);
  } else if (!b->pendingStart_) {
    b->pendingStart_ = true;
    pendingStart_.push_back(Ref<Behaviour>(b));
  }
}

void Engine::GoDead(Component& c, bool objectDeactivated) {
  c.live_ = false;
  auto* b = dynamic_cast<Behaviour*>(&c);
  if (b) {
    Unregister(*b);
    if (objectDeactivated) {
      routines_.StopAllOf(*b);
      calls_.CancelAll(*b);
    }
  }
  c.OnDisable();
}

void Engine::OnObjectCreated(SceneObject& object) {
  if (batchDepth_ == 0) return;
  object.constructing_ = true;
  batch_.push_back(&object);
}

SceneObject& Engine::CreateObject(std::string name, Scene* scene) {
  Scene& target = scene ? *scene : scenes_.EnsureActiveScene();
  auto obj = std::make_unique<SceneObject>(std::move(name));
  SceneObject& ref = *obj;
  ref.scene_ = &target;
  target.objects_.push_back(std::move(obj));
  OnObjectCreated(ref);
  return ref;
}

void Engine::BeginBatch() {
  ++batchDepth_;
}

void Engine::EndBatch() {
  // Batches nest, and only the outermost end goes on; an end without a begin is ignored.
  if (batchDepth_ == 0 || --batchDepth_ > 0) return;
  std::vector<Ref<SceneObject>> created;
  created.reserve(batch_.size());
  for (SceneObject* o : batch_) {
    // Every object is released before the first Awake below, so an Awake can work with other
    // objects of the batch. The Refs catch objects destroyed along the way.
    o->constructing_ = false;
    created.emplace_back(o);
  }
  batch_.clear();
  for (auto& ref : created) {
    SceneObject* o = ref.get();
    if (!o) continue;
    // An index loop, because Awake may add components to the object.
    for (size_t i = 0; i < o->components_.size(); ++i) RefreshComponent(*o->components_[i]);
  }
}

void Engine::AbandonBatch() {
  std::vector<SceneObject*> dropped;
  dropped.swap(batch_);
  batchDepth_ = 0;
  for (SceneObject* o : dropped) {
    Scene* s = o->scene_;
    // Links are cut in both directions first, so relatives that survive keep no pointer to the
    // deleted object. No OnDestroy is sent, as components under construction were never awoken.
    o->transform_->DetachFromParent();
    for (Transform* child : o->transform_->children_) child->parent_ = nullptr;
    o->transform_->children_.clear();
    auto& objs = s->objects_;
    objs.erase(std::remove_if(objs.begin(), objs.end(),
                              [o](const std::unique_ptr<SceneObject>& p) { return p.get() == o; }),
               objs.end());
  }
}

void Engine::Destroy(SceneObject& object, float delaySeconds) {
  if (delaySeconds > 0) {
    delayedDestroys_.push_back({Ref<SceneObject>(&object), Time::timeAsDouble() + delaySeconds});
    return;
  }
  // A second request for the same object is dropped here, so it is queued once.
  if (object.destroyPending_) return;
  object.destroyPending_ = true;
  destroyQueue_.emplace_back(&object);
}

void Engine::Destroy(Component& component) {
  if (dynamic_cast<Transform*>(&component)) {
    Log::Warning("SCENE: a Transform cannot be removed; destroy its object instead");
    return;
  }
  componentDestroyQueue_.emplace_back(&component);
}

void Engine::FlushDestroyed() {
  const double now = Time::timeAsDouble() + 1e-5;
  for (auto& d : delayedDestroys_)
    if (d.due <= now && d.object) {
      // This puts the object in destroyQueue_, which is emptied further down, so it goes in this
      // same flush.
      Destroy(*d.object);
      d.object = nullptr;
    }
  delayedDestroys_.erase(std::remove_if(delayedDestroys_.begin(), delayedDestroys_.end(),
                                        [](const DelayedDestroy& d) { return !d.object; }),
                         delayedDestroys_.end());

  std::vector<Ref<Component>> components;
  components.swap(componentDestroyQueue_);
  for (auto& ref : components) {
    Component* c = ref.get();
    if (!c || c->destroying_) continue;
    c->destroying_ = true;
    // With destroying_ set the refresh treats the object as inactive, so a live component gets
    // OnDisable before OnDestroy.
    RefreshComponent(*c);
    if (c->awoken_) c->OnDestroy();
    auto& list = c->owner_->components_;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [c](const std::unique_ptr<Component>& p) { return p.get() == c; }),
               list.end());
  }

  std::vector<Ref<SceneObject>> objects;
  // Objects queued by the component callbacks above are included; those queued from here on wait
  // for the next flush.
  objects.swap(destroyQueue_);
  for (auto& ref : objects)
    if (SceneObject* o = ref.get()) DestroyImmediate(*o);
}

void Engine::DestroyTree(SceneObject& root) {
  // Deactivate (OnDisable everywhere), then OnDestroy, children first.
  std::vector<SceneObject*> tree;
  std::vector<Transform*> stack{&root.transform()};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    tree.push_back(&t->gameObject());
    for (Transform* c : t->children()) stack.push_back(c);
  }
  // The whole tree is marked before any callback runs, so a refresh from a callback cannot bring a
  // part of it back to life.
  for (SceneObject* o : tree) {
    o->destroyPending_ = true;
    for (auto& c : o->components_) c->destroying_ = true;
  }
  for (SceneObject* o : tree)
    for (size_t i = 0; i < o->components_.size(); ++i) RefreshComponent(*o->components_[i]);
  for (auto it = tree.rbegin(); it != tree.rend(); ++it)
    for (auto& c : (*it)->components_)
      if (c->awoken_) c->OnDestroy();
}

void Engine::DestroyImmediate(SceneObject& object) {
  Ref<SceneObject> guard(&object);
  DestroyTree(object);
  // A callback may already have destroyed the object, and then nothing is left to remove.
  if (!guard) return;
  object.transform_->DetachFromParent();
  // The tree is collected again, because the callbacks may have changed the hierarchy.
  std::vector<SceneObject*> tree;
  std::vector<Transform*> stack{object.transform_};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    tree.push_back(&t->gameObject());
    for (Transform* c : t->children()) stack.push_back(c);
  }
  for (SceneObject* o : tree) {
    auto& objs = o->scene_->objects_;
    auto it = std::find_if(objs.begin(), objs.end(),
                           [o](const std::unique_ptr<SceneObject>& p) { return p.get() == o; });
    if (it == objs.end()) continue;
    // The object leaves the list before it is deleted, so its destructor runs with the scene's
    // list already consistent.
    std::unique_ptr<SceneObject> owned = std::move(*it);
    objs.erase(it);
    owned.reset();
  }
}

void Engine::DestroyScene(Scene& scene) {
  // Systems are told first, while the scene's objects still exist.
  for (auto& s : systems_) s.system->OnSceneUnloading(scene);
  for (SceneObject* root : scene.GetRootObjects()) DestroyTree(*root);
  scene.objects_.clear();
}

void Engine::DontDestroyOnLoad(SceneObject& object) {
  // The whole tree moves from its root, so asking for a child keeps its parents too.
  SceneObject& root = object.transform().root().gameObject();
  MoveToScene(root, scenes_.dontDestroyOnLoadScene());
}

void Engine::MoveToScene(SceneObject& object, Scene& scene) {
  std::vector<Transform*> stack{&object.transform()};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    SceneObject& o = t->gameObject();
    if (o.scene_ != &scene) {
      auto& from = o.scene_->objects_;
      auto it = std::find_if(from.begin(), from.end(),
                             [&o](const std::unique_ptr<SceneObject>& p) { return p.get() == &o; });
      if (it != from.end()) {
        // Only ownership moves; the object's address stays the same, so pointers to it remain
        // valid.
        scene.objects_.push_back(std::move(*it));
        from.erase(it);
      }
      o.scene_ = &scene;
    }
    for (Transform* c : t->children()) stack.push_back(c);
  }
}

}  // namespace sd
