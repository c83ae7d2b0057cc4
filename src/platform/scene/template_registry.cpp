// The table of loaded templates.
#include "platform/scene/template_registry.h"

namespace nk {

GameObject* TemplateRegistry::Find(std::string_view name) const {
  const Entry* e = FindEntry(name);
  return e ? e->root.Get() : nullptr;
}

const TemplateRegistry::Entry* TemplateRegistry::FindEntry(std::string_view name) const {
  auto it = entries_.find(name);
  if (it == entries_.end() || !it->second.root) return nullptr;
  return &it->second;
}

std::vector<std::string> TemplateRegistry::Names() const {
  std::vector<std::string> out;
  for (const auto& [name, e] : entries_)
    if (e.root) out.push_back(name);
  return out;
}

void TemplateRegistry::Add(Entry e, World& world) {
  if (!e.resourcePath.empty()) world.RegisterResource(e.resourcePath, e.root.Get());
  std::string name = e.name;
  entries_[std::move(name)] = std::move(e);
}

}  // namespace nk
