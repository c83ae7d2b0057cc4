// Look-up by name in the short property lists of materials and property blocks.
#pragma once
#include <string_view>

namespace nk {

// The entry called `name`, or null. The lists hold a handful of entries, so a scan is enough.
template <class V>
auto* FindNamed(V& list, std::string_view name) {
  for (auto& e : list)
    if (e.name == name) return &e;
  return static_cast<decltype(&list[0])>(nullptr);
}

}  // namespace nk
