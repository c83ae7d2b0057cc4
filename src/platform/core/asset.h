// Assets: read-only data records with a text id (catalogue entries, presets, sound tables),
// loaded from data and shared by everyone for the world's lifetime.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"

namespace nk {

class Asset : public Object {
 public:
  const std::string& id() const { return id_; }
  void SetId(std::string id) { id_ = std::move(id); }
  virtual std::string_view TypeName() const = 0;

 private:
  std::string id_;
};

class AssetDatabase : public WorldService {
 public:
  explicit AssetDatabase(World&) {}
  // Replaces an asset with the same id.
  Asset* Add(std::unique_ptr<Asset> a);
  Asset* Find(std::string_view id) const;
  template <class T>
  T* FindAs(std::string_view id) const {
    return dynamic_cast<T*>(Find(id));
  }
  template <class T>
  std::vector<T*> All() const {
    std::vector<T*> out;
    for (const auto& a : order_)
      if (auto* t = dynamic_cast<T*>(a)) out.push_back(t);
    return out;
  }
  size_t Count() const { return order_.size(); }

 private:
  std::map<std::string, std::unique_ptr<Asset>, std::less<>> assets_;
  std::vector<Asset*> order_;
};

template <class A>
const TypeInfo& RegisterAssetType() {
  static const TypeInfo* info = [] {
    auto t = std::make_unique<TypeInfo>();
    t->name = std::string(A::StaticTypeName());
    t->createAsset = [] { return std::unique_ptr<Asset>(new A()); };
    t->fromAsset = [](Asset* a) -> void* { return dynamic_cast<A*>(a); };
    if constexpr (HasReflect<A>::value) {
      TypeBuilder<A> b(*t);
      A::Reflect(b);
    }
    TypeInfo* raw = t.get();
    TypeRegistry::Get().Add(std::move(t));
    return raw;
  }();
  return *info;
}

}  // namespace nk

// In the asset type's .cpp, so data can create it by name.
#define NK_REGISTER_ASSET(T) \
  static const ::nk::TypeInfo& nk_registered_asset_##T [[maybe_unused]] = ::nk::RegisterAssetType<T>();

// Declares a concrete asset type.
#define NK_ASSET(T)                                                      \
 public:                                                                 \
  static constexpr std::string_view StaticTypeName() { return #T; }     \
  std::string_view TypeName() const override { return #T; }            \
                                                                         \
 private:
