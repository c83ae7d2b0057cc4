// NavMeshBuilder: voxelises source boxes tile by tile into the tile cache's layers and makes
// the navmesh, its query and the crowd from them.
#pragma once
#include <string>
#include <vector>

#include "platform/nav/navigation_world.h"

namespace nk {

class NavMeshBuilder {
 public:
  explicit NavMeshBuilder(const NavSettings& settings) : settings_(settings) {}
  // Replaces impl's mesh, tile cache, query and crowd. On failure they are left empty and
  // `error` says why.
  bool Build(const std::vector<NavBox>& boxes, NavigationWorld::Impl& impl, std::string* error) const;

 private:
  NavSettings settings_;
};

}  // namespace nk
