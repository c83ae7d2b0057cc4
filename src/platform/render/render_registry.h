// The world's list of live rendering components (renderers, cameras, lights, virtual cameras and
// their brains, particle systems, outline markers), kept by their OnEnable/OnDisable so the desktop
// app and Camera::main() need not walk the scene. It also drives the camera brains after LateUpdate.
#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/world.h"

namespace nk {

class Renderer;
class Camera;
class Light;
class VirtualCamera;
class CameraBrain;
class ParticleSystem;
class Outline;

// Components in the order they were enabled.
template <class T>
class EnabledList {
 public:
  void Add(T* c) {
    if (std::find(items_.begin(), items_.end(), c) == items_.end()) items_.push_back(c);
  }
  void Remove(T* c) { std::erase(items_, Ref<T>(c)); }
  // The live ones; a destroyed component drops out even before it unregisters.
  std::vector<T*> Live() const {
    std::vector<T*> out;
    out.reserve(items_.size());
    for (const Ref<T>& r : items_)
      if (T* t = r.Get()) out.push_back(t);
    return out;
  }
  size_t size() const { return items_.size(); }

 private:
  std::vector<Ref<T>> items_;
};

class RenderRegistry : public WorldService {
 public:
  explicit RenderRegistry(World& w) : world_(w) {}
  // After every other service's AfterLateUpdate: follow targets have moved by then.
  int Order() const override { return 1000; }
  void AfterLateUpdate(float dt) override;

  EnabledList<Renderer> renderers;
  EnabledList<Camera> cameras;
  EnabledList<Light> lights;
  EnabledList<CameraBrain> brains;
  EnabledList<ParticleSystem> particleSystems;
  EnabledList<Outline> outlines;

  void AddVirtualCamera(VirtualCamera* v);
  void RemoveVirtualCamera(VirtualCamera* v);
  // Raises the camera to the front of those with its priority (as if just enabled).
  void BumpVirtualCamera(VirtualCamera* v);
  // The enabled virtual camera with the highest priority; among equals the one enabled last.
  VirtualCamera* BestVirtualCamera() const;
  std::vector<VirtualCamera*> VirtualCameras() const;

  World& world() { return world_; }

 private:
  struct VcamEntry {
    Ref<VirtualCamera> cam;
    uint64_t serial;
  };
  World& world_;
  std::vector<VcamEntry> vcams_;
  uint64_t nextSerial_ = 1;
};

// The registry of the world a component lives in.
RenderRegistry& RenderRegistryOf(const Component* c);

}  // namespace nk
