// Scene loading and unloading, foreground and background.
#include "platform/core/SceneManager.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace sd {

// One queued request. It lives on the heap and keeps its address while its owning pointer moves
// between lists, which the worker thread relies on when it writes error and prepareProgress. The
// progress is atomic because Update reads it during the work; error is a plain string and must
// wait until the future has been taken.
struct SceneManager::Pending {
  enum class Kind { Load, Unload } kind = Kind::Load;
  std::string name;
  int index = -1;
  std::string file;
  LoadSceneMode mode = LoadSceneMode::Single;
  std::shared_ptr<AsyncOperation> op;
  bool background = false;
  std::atomic<float> prepareProgress{0};
  std::string error;
  std::future<std::unique_ptr<PreparedScene>> future;
  std::unique_ptr<PreparedScene> prepared;
};

SceneManager::SceneManager() : keepAlive_(std::make_unique<Scene>("DontDestroyOnLoad", -1, "")) {
  // This scene is kept outside scenes_, so replacing loads do not unload it and lookups by name or
  // index do not find it. It skips BuildScene, hence the flag is set by hand.
  keepAlive_->loaded_ = true;
}

SceneManager::~SceneManager() {
  // Workers call builder_ and write into their Pending, so reads still under way must end before
  // either is destroyed.
  for (auto& p : pending_)
    if (p->future.valid()) p->future.wait();
}

void SceneManager::SetBuilder(std::unique_ptr<SceneBuilder> builder) {
  builder_ = std::move(builder);
}

void SceneManager::SetBuildList(std::vector<BuildEntry> entries) {
  buildList_ = std::move(entries);
}

// The first match wins if a name is listed twice; -1 means not found.
int SceneManager::BuildIndexOf(std::string_view name) const {
  for (size_t i = 0; i < buildList_.size(); ++i)
    if (buildList_[i].name == name) return static_cast<int>(i);
  return -1;
}

const SceneManager::BuildEntry* SceneManager::Entry(int index) const {
  // The pointer refers into buildList_ and is invalid after SetBuildList, so requests copy the
  // name and file they need.
  return index >= 0 && index < static_cast<int>(buildList_.size()) ? &buildList_[index] : nullptr;
}

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
  int index = BuildIndexOf(name);
  if (index < 0) {
    Log::Error("SCENE: no scene named \"" + std::string(name) + "\" in the build list");
    return;
  }
  LoadScene(index, mode);
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
  int index = buildIndex;
  const BuildEntry* e = Entry(index);
  if (!e) {
    Log::Error("SCENE: no scene with build index " + std::to_string(buildIndex));
    return;
  }
  auto p = std::make_unique<Pending>();
  p->name = e->name;
  p->index = index;
  p->file = e->file;
  p->mode = mode;
  p->op = std::make_shared<AsyncOperation>();
  // A foreground load is just queued here. Its file is read in Commit, when ApplyPending reaches
  // it.
  pending_.push_back(std::move(p));
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name,
                                                             LoadSceneMode mode) {
  int index = BuildIndexOf(name);
  if (index < 0) {
    Log::Error("SCENE: no scene named \"" + std::string(name) + "\" in the build list");
    return nullptr;
  }
  return LoadSceneAsync(index, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  const BuildEntry* e = Entry(buildIndex);
  if (!e) {
    Log::Error("SCENE: no scene with build index " + std::to_string(buildIndex));
    return nullptr;
  }
  auto p = std::make_unique<Pending>();
  p->name = e->name;
  p->index = buildIndex;
  p->file = e->file;
  p->mode = mode;
  p->background = true;
  p->op = std::make_shared<AsyncOperation>();
  // Taken before p is moved away, so the caller and the request share one operation.
  auto op = p->op;
  StartPending(std::move(p));
  return op;
}

// The name is not checked here but when the request is applied, so a scene loaded by an earlier
// request in the queue can be unloaded. The operation completes even if no such scene is found.
std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
  auto p = std::make_unique<Pending>();
  p->kind = Pending::Kind::Unload;
  p->name = std::string(name);
  p->op = std::make_shared<AsyncOperation>();
  auto op = p->op;
  pending_.push_back(std::move(p));
  return op;
}

void SceneManager::StartPending(std::unique_ptr<Pending> p) {
  if (builder_) {
    Pending* raw = p.get();
    SceneBuilder* builder = builder_.get();
    // The async policy matters: a deferred task would never report ready to the zero-length
    // wait_for in Update, and the load would stay pending.
    raw->future = std::async(std::launch::async, [raw, builder] {
      return builder->Prepare(raw->file, raw->error, raw->prepareProgress);
    });
  }
  pending_.push_back(std::move(p));
}

void SceneManager::Update() {
  for (auto& p : pending_) {
    if (!p->background || p->kind != Pending::Kind::Load) continue;
    if (waitForLoads_ && p->future.valid()) p->future.wait();
    if (p->future.valid() &&
        p->future.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
      // get() leaves the future invalid, and ApplyPending takes that as the sign that the read is
      // over.
      p->prepared = p->future.get();
      p->prepareProgress = 1;
    }
    // Reading fills the first 0.9 of the progress: half read shows 0.45, fully read 0.9. It stays
    // there while activation is held back, and Commit sets it to 1.
    p->op->progress_ = 0.9f * std::clamp(p->prepareProgress.load(), 0.0f, 1.0f);
  }
}

void SceneManager::ApplyPending() {
  // Requests made while applying wait for the next frame.
  std::vector<std::unique_ptr<Pending>> work;
  work.swap(pending_);
  for (auto& p : work) {
    if (p->kind == Pending::Kind::Unload) {
      if (Scene* s = GetSceneByName(p->name)) {
        Unload(s);
      } else {
        Log::Warning("SCENE: cannot unload \"" + p->name + "\": it is not loaded");
      }
      p->op->progress_ = 1;
      p->op->done_ = true;
      continue;
    }
    if (p->background) {
      // The read is over once Update has taken its result; its error is not read before then.
      bool prepared = !p->future.valid();
      // A load still reading, or held by allowSceneActivation, goes back into the queue and is
      // looked at again next time.
      if (!prepared || !p->op->allowSceneActivation) {
        pending_.push_back(std::move(p));
        continue;
      }
    }
    Commit(*p);
  }
}

bool SceneManager::Commit(Pending& p) {
  std::string error = p.error;
  if (!builder_) error = "no scene builder";
  // A foreground load arrives with neither a result nor an error, so its file is read here, on the
  // calling thread. A background read that reported an error is not repeated.
  if (error.empty() && !p.prepared) {
    std::atomic<float> progress{0};
    p.prepared = builder_->Prepare(p.file, error, progress);
  }
  Scene* scene = nullptr;
  if (error.empty() && p.prepared)
    scene = BuildScene(*p.prepared, p.name, p.index, p.file, p.mode, error);
  if (!scene) {
    Log::Error("SCENE: failed to load \"" + p.name + "\": " + error);
  }
  // Failure completes the operation as well, so code polling it does not wait forever; the log
  // tells the two outcomes apart.
  p.op->progress_ = 1;
  p.op->done_ = true;
  return scene != nullptr;
}

Scene* SceneManager::BuildScene(PreparedScene& prepared, const std::string& name, int index,
                                const std::string& file, LoadSceneMode mode, std::string& error) {
  Engine& engine = Engine::Get();
  auto scene = std::make_unique<Scene>(name, index, file);
  engine.BeginBatch();
  // The new scene is built before any old one is unloaded, so a failed build leaves the loaded
  // scenes as they were. The batch is abandoned and the half-built scene is destroyed on return.
  if (!builder_->Build(prepared, *scene, error)) {
    engine.AbandonBatch();
    return nullptr;
  }
  if (mode == LoadSceneMode::Single) {
    while (!scenes_.empty()) Unload(scenes_.back().get());
  }
  Scene* raw = scene.get();
  raw->loaded_ = true;
  scenes_.push_back(std::move(scene));
  // An additive load becomes active only when no scene is. This and the listing above come before
  // EndBatch, so the scene is already registered when the batch closes.
  if (mode == LoadSceneMode::Single || !active_) active_ = raw;
  engine.EndBatch();
  // Iterates over a copy because a listener may add or remove listeners, itself included.
  auto listeners = listeners_;
  for (auto& [id, l] : listeners) l(*raw, mode);
  return raw;
}

Scene* SceneManager::LoadSceneFileNow(const std::string& file, LoadSceneMode mode,
                                      std::string& error, std::string sceneName, int buildIndex) {
  if (!builder_) {
    error = "no scene builder";
    return nullptr;
  }
  std::atomic<float> progress{0};
  auto prepared = builder_->Prepare(file, error, progress);
  if (!prepared) return nullptr;
  // Without a given name the file's stem serves: "scenes/Menu.txt" becomes "Menu".
  if (sceneName.empty()) sceneName = std::filesystem::path(file).stem().string();
  return BuildScene(*prepared, sceneName, buildIndex, file, mode, error);
}

Scene* SceneManager::LoadSceneNow(std::string_view name, LoadSceneMode mode, std::string& error) {
  int index = BuildIndexOf(name);
  if (index < 0) {
    error = "no scene named \"" + std::string(name) + "\" in the build list";
    return nullptr;
  }
  return LoadSceneFileNow(buildList_[index].file, mode, error, buildList_[index].name, index);
}

void SceneManager::Unload(Scene* scene) {
  auto it = std::find_if(scenes_.begin(), scenes_.end(),
                         [scene](const std::unique_ptr<Scene>& s) { return s.get() == scene; });
  if (it == scenes_.end()) return;
  std::unique_ptr<Scene> owned = std::move(*it);
  // The scene leaves the list before its objects are destroyed, so lookups during teardown no
  // longer find it, while owned keeps it alive to the end of this method.
  scenes_.erase(it);
  Engine::Get().DestroyScene(*owned);
  owned->loaded_ = false;
  // If the active scene went, the one loaded longest takes over, or none if the list is empty.
  if (active_ == scene) active_ = scenes_.empty() ? nullptr : scenes_.front().get();
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
  for (const auto& s : scenes_)
    if (s->name() == name) return s.get();
  return nullptr;
}

// The index is the position in load order, not the build index; out of range gives null.
Scene* SceneManager::GetSceneAt(int index) const {
  return index >= 0 && index < sceneCount() ? scenes_[index].get() : nullptr;
}

std::vector<Scene*> SceneManager::AllScenes() const {
  std::vector<Scene*> all;
  for (const auto& s : scenes_) all.push_back(s.get());
  all.push_back(keepAlive_.get());
  return all;
}

Scene& SceneManager::EnsureActiveScene() {
  // Tests the active scene, not the list. The new scene has no file and build index -1, and loaded
  // listeners are not told about it.
  if (!active_) {
    auto s = std::make_unique<Scene>("Untitled", -1, "");
    s->loaded_ = true;
    active_ = s.get();
    scenes_.push_back(std::move(s));
  }
  return *active_;
}

int SceneManager::AddSceneLoadedListener(LoadedListener listener) {
  listeners_.emplace_back(nextListener_, std::move(listener));
  return nextListener_++;
}

void SceneManager::RemoveSceneLoadedListener(int id) {
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                  [id](const auto& l) { return l.first == id; }),
                   listeners_.end());
}

}  // namespace sd
