// The templates loaded from data, by name: each one's object tree in the template scene (what
// code copies with Instantiate and what `{"template": ...}` fields point at) and its definition,
// which data files expand where they place an instance.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/world.h"

namespace nk {

class TemplateRegistry : public WorldService {
 public:
  explicit TemplateRegistry(World&) {}

  struct Entry {
    std::string name;
    std::string file;          // the data file it came from
    std::string resourcePath;  // "Managers/GameManager", or empty
    Ref<GameObject> root;
    std::shared_ptr<const nlohmann::json> doc;
  };

  // The template's root object, or null.
  GameObject* Find(std::string_view name) const;
  const Entry* FindEntry(std::string_view name) const;
  bool Contains(std::string_view name) const { return FindEntry(name) != nullptr; }
  std::vector<std::string> Names() const;
  size_t Count() const { return entries_.size(); }
  // Also registers the resource path with the world, for Singleton's "Managers/..." lookups.
  void Add(Entry e, World& world);

 private:
  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace nk
