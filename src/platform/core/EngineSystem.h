// A subsystem plugged into the frame loop (physics, drawing, audio, input, camera rig, the
// backend client). The core knows nothing of what a system does; it calls these hooks in the
// frame order and tells systems about objects that come and go.
#pragma once

namespace sd {

class Scene;

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // Frame step 1: read input, poll sockets.
  virtual void BeginFrame() {}
  // Frame step 2, once per fixed step after every FixedUpdate: simulate and send contact calls.
  virtual void FixedStep(float /*stepSeconds*/) {}
  // Frame step 5, after every LateUpdate.
  virtual void LateUpdate() {}
  // Frame step 6: draw (skipped when the engine runs headless and the system does not draw
  // off-screen).
  virtual void Render() {}
  // After destroyed objects have gone and scene loads have taken effect.
  virtual void EndFrame() {}
  virtual void OnSceneUnloading(Scene& /*scene*/) {}
};

}  // namespace sd
