// State shared while one set of data files loads: the files and what each built, the references
// and persistent calls waiting to be resolved, and the lookups of templates and assets.
// Used only inside the scene module.
#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <string_view>
#include <vector>

#include "platform/core/asset.h"
#include "platform/core/game_object.h"
#include "platform/core/persistent_call.h"
#include "platform/core/reflect.h"
#include "platform/scene/json_text.h"
#include "platform/scene/load_result.h"

namespace nk {
class World;
}

namespace nk::scenedata {

enum class FileKind { Scene, Template, Assets };

constexpr size_t NO_FILE = static_cast<size_t>(-1);

struct FileState {
  std::string name;
  FileKind kind = FileKind::Scene;
  std::vector<LoadError> errors;
  // Built roots, held inactive until commit, and the active flag each one asked for.
  std::vector<GameObject*> roots;
  std::vector<bool> rootActive;
  // Assets files: created but not yet in the database.
  std::vector<std::unique_ptr<Asset>> assets;
  // Template files: the template's name (the file's stem), resource path and document.
  std::string templateName;
  std::string resourcePath;
  std::shared_ptr<const Json> doc;
  // Other files of the batch this one refers to or copies from.
  std::set<size_t> dependsOn;
  bool failed = false;
};

// A template definition found by name: its root node and, when it loads in this batch, its file.
struct TemplateDef {
  const Json* root = nullptr;
  size_t file = NO_FILE;
};

struct PendingRef {
  enum class Kind { Path, Asset, Template };
  const FieldType* type = nullptr;
  void* field = nullptr;
  Kind kind = Kind::Path;
  std::string key;
  GameObject* relRoot = nullptr;             // template context: "./" paths start here
  std::string wantComponent;                 // a persistent call's component argument type
  size_t file = 0;
  std::string path;   // object holding the field
  std::string where;  // "Door.hinge"
  bool bound = false;
  bool dropped = false;  // its list was read again (an override): the field is gone
};

struct PendingCall {
  PersistentCall* call = nullptr;
  size_t targetRef = NO_FILE;  // index in refs of the call's target, if it names one
  size_t file = 0;
  std::string path;
  std::string where;
  bool dropped = false;
};

// The references and calls noted while a list field was read, by the list's address: read
// again (an override of a template's list), the list is resized and its old entries are gone.
struct ListRead {
  size_t refsFrom = 0, refsTo = 0, callsFrom = 0, callsTo = 0;
};

class LoadContext {
 public:
  using NameIndex = std::vector<std::pair<std::string_view, GameObject*>>;  // sorted by name
  explicit LoadContext(World& w) : world(w) {}
  World& world;
  std::vector<FileState> files;
  std::vector<PendingRef> refs;
  std::vector<PendingCall> calls;
  std::unordered_map<const void*, ListRead> listReads;
  std::map<std::string, size_t, std::less<>> batchTemplates;  // name -> file
  std::map<std::string, std::pair<Asset*, size_t>, std::less<>> batchAssets;

  size_t AddFile(std::string name, FileKind kind);
  void Error(size_t file, std::string path, std::string message);

  TemplateDef FindTemplateDef(std::string_view name) const;
  GameObject* FindTemplateObject(std::string_view name, size_t* file) const;
  Asset* FindAsset(std::string_view id, size_t* file) const;

  // Binds every waiting reference, then checks every persistent call.
  void Resolve();
  // Marks files with errors as failed, then every file that depends on a failed one.
  void MarkFailures();
  // Destroys what failed files built and drops their assets.
  void DropFailed();
  // Turns the held roots of the other files to their own active flags, registers templates and
  // resource paths and adds assets to the database.
  void Commit();
  LoadResult Result() const;
  bool AnyFailed() const;

 private:
  // Children (or a file's roots) by name, built once per resolve: scenes have wide parents.
  const NameIndex& ChildIndex(GameObject* parent, size_t file) const;
  mutable std::unordered_map<GameObject*, NameIndex> childIndex_;
  mutable std::unordered_map<size_t, NameIndex> rootIndex_;

  bool ResolveOne(PendingRef& r);
  bool Fail(const PendingRef& r, std::string message);
  GameObject* FindPath(const PendingRef& r, std::string& error) const;
  bool AssignObject(PendingRef& r, GameObject* go);
};

// The readable name of a reference field's target type.
std::string RefTargetName(const FieldType& t);

}  // namespace nk::scenedata
