// Scenes by name or build index: replacing loads, additive loads, background loads with progress
// and an activation switch, background unloads, the active scene and a scene-loaded notification.
// Loads take effect at the end of the frame; objects marked to survive loads stay.
#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/AsyncOperation.h"

namespace sd {

class Scene;
class SceneObject;

enum class LoadSceneMode { Single, Additive };

// Scene content read and checked off the main thread, ready to be built into objects.
class PreparedScene {
 public:
  virtual ~PreparedScene() = default;
};

// Turns scene files into objects; the data module provides it.
class SceneBuilder {
 public:
  virtual ~SceneBuilder() = default;
  // Reads and checks a scene file (may run on a worker thread; touches no objects).
  // progress goes from 0 to 1 as it works.
  virtual std::unique_ptr<PreparedScene> Prepare(const std::string& file, std::string& error,
                                                 std::atomic<float>& progress) = 0;
  // Creates the objects in scene (main thread). Awake/OnEnable run later, once the load commits.
  virtual bool Build(PreparedScene& prepared, Scene& scene, std::string& error) = 0;
};

class SceneManager {
 public:
  struct BuildEntry {
    std::string name;
    std::string file;  // path of the scene file
  };

  SceneManager();
  ~SceneManager();

  void SetBuilder(std::unique_ptr<SceneBuilder> builder);
  void SetBuildList(std::vector<BuildEntry> entries);
  const std::vector<BuildEntry>& buildList() const { return buildList_; }
  int BuildIndexOf(std::string_view name) const;

  // Requests; they take effect at the end of the frame. An unknown name is logged and ignored.
  void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                 LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex,
                                                 LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);

  // Loads a scene file now, outside the build list (tests, the command line). On failure the
  // loaded scenes stay as they were and error holds one line naming file, object and field.
  Scene* LoadSceneFileNow(const std::string& file, LoadSceneMode mode, std::string& error,
                          std::string sceneName = {}, int buildIndex = -1);
  // Loads a build-list scene now (start-up, tests).
  Scene* LoadSceneNow(std::string_view name, LoadSceneMode mode, std::string& error);

  Scene* GetActiveScene() const { return active_; }
  void SetActiveScene(Scene* scene) { active_ = scene; }
  Scene* GetSceneByName(std::string_view name) const;
  int sceneCount() const { return static_cast<int>(scenes_.size()); }
  Scene* GetSceneAt(int index) const;
  // Every loaded scene, plus the scene of surviving objects.
  std::vector<Scene*> AllScenes() const;
  Scene& dontDestroyOnLoadScene() { return *keepAlive_; }
  // A scene for objects created by code when nothing is loaded yet.
  Scene& EnsureActiveScene();

  using LoadedListener = std::function<void(Scene&, LoadSceneMode)>;
  int AddSceneLoadedListener(LoadedListener listener);
  void RemoveSceneLoadedListener(int id);

  // When set, the first frame after a background load starts waits for its read to finish, so
  // progress, activation and the scene switch fall on the same frames in every run (headless
  // runs, replays). Off, the read runs alongside the frames for as long as it takes.
  void SetWaitForBackgroundLoads(bool wait) { waitForLoads_ = wait; }

  // Frame loop: advance background work; apply requests (end of frame).
  void Update();
  void ApplyPending();

 private:
  struct Pending;
  void StartPending(std::unique_ptr<Pending> p);
  bool Commit(Pending& p);
  void Unload(Scene* scene);
  Scene* BuildScene(PreparedScene& prepared, const std::string& name, int index,
                    const std::string& file, LoadSceneMode mode, std::string& error);
  const BuildEntry* Entry(int index) const;

  std::unique_ptr<SceneBuilder> builder_;
  std::vector<BuildEntry> buildList_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> keepAlive_;
  Scene* active_ = nullptr;
  std::vector<std::unique_ptr<Pending>> pending_;
  std::vector<std::pair<int, LoadedListener>> listeners_;
  int nextListener_ = 1;
  bool waitForLoads_ = false;
};

}  // namespace sd
