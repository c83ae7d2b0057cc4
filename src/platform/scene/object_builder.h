// Builds object trees from JSON: objects with their transform, tag, layer and components,
// template instances (expanded from the template's definition, then overridden), and children.
// Roots are held inactive until the load commits. Used only inside the scene module.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/value_reader.h"

namespace nk {
class Scene;
}

namespace nk::scenedata {

class ObjectBuilder {
 public:
  ObjectBuilder(LoadContext& ctx, size_t file, Scene* scene);

  // A scene's object list: each element becomes a root; built over Step calls.
  void QueueRoots(const Json& objects);
  // Builds up to `budget` queued objects (a template instance counts as one); true when done.
  bool Step(int budget);
  size_t built() const { return built_; }
  size_t total() const { return total_; }

  // A template file's root, built at once; it takes the file's stem as its name.
  GameObject* BuildTemplateRoot(const Json& node, const std::string& name);

 private:
  struct Place {
    GameObject* parent = nullptr;
    std::string parentPath;
    std::string forcedName;       // an instance's name, or a template file's stem
    bool startsTemplate = false;  // the object is the root that "./" paths start from
    int depth = 0;
  };
  struct Item {
    const Json* node;
    Place at;
    ValueScope scope;
  };
  using Keys = std::initializer_list<std::string_view>;

  GameObject* Build(const Json& node, const Place& at, ValueScope scope, std::vector<std::string>& expanding,
                    std::vector<Item>* queue, Keys extra);
  GameObject* BuildInstance(const Json& node, const Place& at, ValueScope scope,
                            std::vector<std::string>& expanding, std::vector<Item>* queue, Keys extra);
  GameObject* Create(const std::string& name, GameObject* parent);
  void SetActiveFlag(GameObject* go, bool active);
  void CheckKeys(const Json& node, const ValueScope& s, const std::vector<std::string_view>& allowed, Keys extra,
                 const char* what);
  void ReadObjectKeys(const Json& node, GameObject* go, const ValueScope& s);
  void ReadComponents(const Json& node, GameObject* go, const ValueScope& s);
  void ReadOverrides(const Json& node, GameObject* go, const ValueScope& s);
  void BuildChildren(const Json& node, GameObject* go, const Place& at, const ValueScope& s,
                     std::vector<std::string>& expanding, std::vector<Item>* queue);

  LoadContext& ctx_;
  size_t file_;
  Scene* scene_;
  std::vector<Item> stack_;
  size_t built_ = 0;
  size_t total_ = 0;
};

}  // namespace nk::scenedata
