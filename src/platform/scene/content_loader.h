// Loading templates and assets together: they may refer to each other and templates may place
// instances of other templates, so a set of files is built first and checked as a whole. A file
// with any error is dropped entirely, and so is every file that uses it; the rest is registered
// (templates by name and resource path, assets in the world's AssetDatabase).
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/scene/load_result.h"

namespace nk {

class World;

class ContentLoader {
 public:
  explicit ContentLoader(World& world);
  ~ContentLoader();
  ContentLoader(const ContentLoader&) = delete;
  ContentLoader& operator=(const ContentLoader&) = delete;

  // A template file; the template's name is the stem of `fileName` ("templates/Customer.json").
  void AddTemplateText(std::string_view text, std::string fileName);
  // An assets file: {"assets": [{"type": ..., "id": ..., ...fields}]}.
  void AddAssetsText(std::string_view text, std::string fileName);
  // Every templates/**/*.json and assets/**/*.json under the data folder, in path order; files
  // are named by their path from `dataRoot` in messages.
  void AddDataFolder(const std::filesystem::path& dataRoot);
  // Builds, checks and registers; the loader is spent afterwards.
  LoadResult Load();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace nk
