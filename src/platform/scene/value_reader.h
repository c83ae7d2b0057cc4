// Setting fields from JSON values through the field tables: numbers, texts, vectors, colours,
// enums by name, lists, records, references and persistent calls. References are only noted
// here; the load context binds them once every object exists. Used only inside the scene module.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/core/reflect.h"
#include "platform/scene/json_text.h"
#include "platform/scene/load_context.h"

namespace nk::scenedata {

// Where values are being read: which file and object, and which rule references follow.
struct ValueScope {
  LoadContext* ctx = nullptr;
  size_t file = 0;
  std::string path;               // the object holding the values ("Cafe/Desk")
  GameObject* relRoot = nullptr;  // in a template: the root that "./" paths start from
  bool objectRefs = true;         // assets may only point at assets and templates
  std::string note;               // " (from template Customer)" inside an expanded template

  void Error(const std::string& where, const std::string& message) const;
};

// Reads `v` into the field value at `addr`; `where` names it in messages ("Door.hinge").
void ReadValue(const ValueScope& s, const FieldType& t, void* addr, const Json& v, const std::string& where,
               int depth);

// Reads the keys of `obj` into the fields of `self` (a `ti`); keys in `reserved` are the caller's.
// Unknown keys are errors; so are missing fields without a default, unless `partial` (overrides).
void ReadFields(const ValueScope& s, const TypeInfo& ti, void* self, const Json& obj, const std::string& where,
                std::initializer_list<std::string_view> reserved, bool partial, int depth);

}  // namespace nk::scenedata
