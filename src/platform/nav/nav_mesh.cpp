// NavMesh queries on the current world, and the small records of the nav module.
#include "platform/nav/nav_mesh.h"

#include "platform/core/world.h"
#include "platform/nav/navigation_world.h"

namespace nk {

namespace {
NavigationWorld* Current() {
  World* w = World::CurrentOrNull();
  return w ? &w->Service<NavigationWorld>() : nullptr;
}
}  // namespace

bool NavMesh::SamplePosition(const Vector3& point, float maxDistance, NavMeshHit* hit) {
  NavigationWorld* n = Current();
  return n && n->SamplePosition(point, maxDistance, hit);
}

bool NavMesh::CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath* path) {
  NavigationWorld* n = Current();
  return n && n->CalculatePath(from, to, path);
}

bool NavMesh::Raycast(const Vector3& from, const Vector3& to, NavMeshHit* hit) {
  NavigationWorld* n = Current();
  return n && n->Raycast(from, to, hit);
}

float NavMeshPath::Length() const {
  float d = 0;
  for (size_t i = 1; i < corners.size(); ++i) d += glm::length(corners[i] - corners[i - 1]);
  return d;
}

void NavSettings::Reflect(TypeBuilder<NavSettings>& t) {
  t.Default("agentRadius", &NavSettings::agentRadius);
  t.Default("agentHeight", &NavSettings::agentHeight);
  t.Default("agentMaxClimb", &NavSettings::agentMaxClimb);
  t.Default("agentMaxSlope", &NavSettings::agentMaxSlope);
  t.Default("cellSize", &NavSettings::cellSize);
  t.Default("cellHeight", &NavSettings::cellHeight);
  t.Default("tileSize", &NavSettings::tileSize);
  t.Default("maxObstacles", &NavSettings::maxObstacles);
  t.Default("maxAgents", &NavSettings::maxAgents);
  t.Default("maxAgentRadius", &NavSettings::maxAgentRadius);
  t.Default("placementDistance", &NavSettings::placementDistance);
  t.Default("destinationSearchDistance", &NavSettings::destinationSearchDistance);
  t.Default("maxTileRebuildsPerFrame", &NavSettings::maxTileRebuildsPerFrame);
}

}  // namespace nk
