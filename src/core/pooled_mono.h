// PooledMono<T>: a growing pool of copies of one template, shown or hidden to match a count.
#pragma once
#include <functional>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/world.h"

namespace nk {

template <class T>
class PooledMono {
 public:
  using ItemAction = std::function<void(int, T*)>;

  const std::vector<Ref<T>>& ListPooledMono() const { return _listPooledMono; }

  // The item at index, or empty outside 0..count-1.
  T* GetMono(int index) const {
    if (index < 0 || index >= static_cast<int>(_listPooledMono.size())) return nullptr;
    return _listPooledMono[static_cast<size_t>(index)].Get();
  }

  void InitializePooledMono(int loopItem, T* monoItem, Transform* parent, const ItemAction& monoItemAction,
                            const ItemAction& onPooledItemToMuch) {
    int poolSize = static_cast<int>(_listPooledMono.size());
    int loop = std::max(loopItem, poolSize);
    for (int i = 0; i < loop; ++i) {
      if (i < poolSize && i < loopItem) {
        if (monoItemAction) monoItemAction(i, GetMono(i));
      } else if (i < poolSize) {
        T* item = GetMono(i);
        if (onPooledItemToMuch) onPooledItemToMuch(i, item);
        else if (item) item->gameObject()->SetActive(false);
      } else {
        T* copy = World::Current().Instantiate(monoItem, parent);
        _listPooledMono.push_back(Ref<T>(copy));
        if (monoItemAction) monoItemAction(i, copy);
      }
    }
  }

 private:
  std::vector<Ref<T>> _listPooledMono;
};

}  // namespace nk
