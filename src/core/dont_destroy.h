// DontDestroy: the holder object that survives scene loads, with everything parked under it.
#pragma once
#include "core/singleton.h"

namespace nk {

class DontDestroy : public Singleton<DontDestroy> {
  NK_COMPONENT(DontDestroy)
 public:
  void Awake() override;
  void AttachObject(GameObject* obj);

 protected:
  bool IsHolder() const override { return true; }
};

}  // namespace nk
