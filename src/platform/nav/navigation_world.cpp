// NavigationWorld: building the mesh, carving obstacles through the tile cache, stepping the
// crowd, and the mesh queries.
#include "platform/nav/navigation_world.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/nav/nav_internal.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_builder.h"
#include "platform/nav/nav_mesh_obstacle.h"
#include "platform/nav/nav_mesh_static.h"

namespace nk {

namespace navdetail {

dtStatus CopyCompressor::compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                                  const int maxCompressedSize, int* compressedSize) {
  if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
  std::memcpy(compressed, buffer, static_cast<size_t>(bufferSize));
  *compressedSize = bufferSize;
  return DT_SUCCESS;
}

dtStatus CopyCompressor::decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                                    const int maxBufferSize, int* bufferSize) {
  if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
  std::memcpy(buffer, compressed, static_cast<size_t>(compressedSize));
  *bufferSize = compressedSize;
  return DT_SUCCESS;
}

void MeshProcess::process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) {
  for (int i = 0; i < params->polyCount; ++i) {
    if (polyAreas[i] == DT_TILECACHE_WALKABLE_AREA) polyAreas[i] = 0;
    polyFlags[i] = POLY_WALK;
  }
}

dtCrowdAgentParams HolderParams(float radius, float height) {
  dtCrowdAgentParams p;
  std::memset(&p, 0, sizeof p);
  p.radius = radius;
  p.height = std::max(height, 0.1f);
  // No speed and no acceleration: the crowd neither steers it nor changes the velocity it is
  // given, which the walkers read to go round it.
  p.collisionQueryRange = radius * 4.0f;
  p.pathOptimizationRange = radius * 4.0f;
  return p;
}

}  // namespace navdetail

namespace {

// A body further than this from its last place in one frame was put there, not moved.
constexpr float BODY_JUMP = 1.0f;

// The tile cache rebuilds at most 64 tiles per batch of requests and an obstacle touches at
// most 8; batches this small never drop a tile.
constexpr int REQUESTS_PER_BATCH = 8;
constexpr float SAME_EXTENT = 0.01f;
constexpr float SAME_YAW = 1.0f * math::DEG2RAD;

bool Differs(const navgeom::Footprint& a, const navgeom::Footprint& b, float moveThreshold) {
  if (glm::length(a.center - b.center) > moveThreshold) return true;
  if (glm::any(glm::greaterThan(glm::abs(a.halfExtents - b.halfExtents), Vector3(SAME_EXTENT)))) return true;
  float dy = std::remainder(a.yawRadians - b.yawRadians, 2.0f * math::PI);
  return std::fabs(dy) > SAME_YAW;
}

}  // namespace

// ------------------------------------------------------------------ Impl

dtPolyRef NavigationWorld::Impl::FindNearest(const Vector3& p, const Vector3& halfExtents, Vector3* nearest) const {
  if (!query) return 0;
  dtPolyRef ref = 0;
  float out[3] = {p.x, p.y, p.z};
  if (dtStatusFailed(query->findNearestPoly(navdetail::Ptr(p), navdetail::Ptr(halfExtents), &filter, &ref, out)))
    return 0;
  if (ref && nearest) *nearest = navdetail::Vec(out);
  return ref;
}

void NavigationWorld::Impl::RefreshObstacles() {
  for (auto& r : obstacles) {
    NavMeshObstacle* o = r.owner.Get();
    r.wanted = o && o->isActiveAndEnabled() && o->carving;
    if (!r.wanted) continue;
    NavBox box = o->WorldBox();
    if (box.halfExtents.x <= 0 || box.halfExtents.z <= 0) {
      r.wanted = false;
      continue;
    }
    r.wantedBox = navgeom::Inflate(navgeom::FootprintOf(box), settings.agentRadius, settings.agentMaxClimb);
    r.moveThreshold = std::max(o->carvingMoveThreshold, 0.0f);
  }
}

bool NavigationWorld::Impl::ObstaclesPending() const {
  for (const auto& r : obstacles) {
    if (r.ref && (!r.wanted || Differs(r.carvedBox, r.wantedBox, r.moveThreshold))) return true;
    if (!r.ref && r.wanted) return true;
  }
  return false;
}

void NavigationWorld::Impl::SyncObstacles(int maxRebuilds) {
  if (!cache || !mesh) return;
  int rebuilds = 0;
  for (;;) {
    if (cacheIdle) {
      int issued = 0;
      bool full = false;
      for (auto& r : obstacles) {
        if (issued >= REQUESTS_PER_BATCH || full) break;
        const bool stale = r.ref && (!r.wanted || Differs(r.carvedBox, r.wantedBox, r.moveThreshold));
        if (stale) {
          if (dtStatusFailed(cache->removeObstacle(r.ref))) {
            full = true;
            break;
          }
          r.ref = 0;
          ++issued;
        }
        if (r.wanted && !r.ref) {
          dtObstacleRef ref = 0;
          const auto& b = r.wantedBox;
          dtStatus st = cache->addBoxObstacle(navdetail::Ptr(b.center), navdetail::Ptr(b.halfExtents), b.yawRadians, &ref);
          if (dtStatusFailed(st)) {
            if (dtStatusDetail(st, DT_OUT_OF_MEMORY)) {
              // Tried again next frame; said once.
              if (!obstacleWarningGiven)
                Log::Warning("nav", "too many carving obstacles (maxObstacles " +
                                        std::to_string(settings.maxObstacles) + "); some are not carved");
              obstacleWarningGiven = true;
              r.wanted = false;
              continue;
            }
            full = true;
            break;
          }
          r.ref = ref;
          r.carvedBox = b;
          ++issued;
        }
      }
      std::erase_if(obstacles, [](const navdetail::ObstacleRecord& r) { return !r.owner && !r.ref; });
      if (issued == 0 && !full) break;  // nothing more to send and the cache is up to date
    }
    if (rebuilds >= maxRebuilds) break;
    bool upToDate = false;
    cache->update(0, mesh.get(), &upToDate);
    ++rebuilds;
    ++tileRebuilds;
    cacheIdle = upToDate;
  }
}

bool NavigationWorld::Impl::HoldInCrowd(int idx, const Vector3& pos, const Vector3& vel, float reach) {
  dtCrowdAgent* ag = crowd && idx >= 0 ? crowd->getEditableAgent(idx) : nullptr;
  if (!ag || !ag->active) return false;
  Vector3 at;
  const float r = ag->params.radius + reach;
  const dtPolyRef ref = FindNearest(pos, Vector3(r, settings.agentMaxClimb, r), &at);
  if (!ref || math::HorizontalDistance(at, pos) > r) return false;
  ag->corridor.reset(ref, navdetail::Ptr(at));
  dtVcopy(ag->npos, navdetail::Ptr(at));
  for (float* v : {ag->vel, ag->dvel, ag->nvel}) dtVcopy(v, navdetail::Ptr(vel));
  ag->state = DT_CROWDAGENT_STATE_WALKING;
  return true;
}

void NavigationWorld::Impl::ResetObstacleRefs() {
  for (auto& r : obstacles) {
    r.ref = 0;
    r.crowdIndex = -1;
    r.hasFeet = false;
  }
  std::erase_if(obstacles, [](const navdetail::ObstacleRecord& r) { return !r.owner; });
  cacheIdle = true;
}

// ------------------------------------------------------------------ service

NavigationWorld::NavigationWorld(World& world) : impl_(std::make_unique<Impl>(world)) {}
NavigationWorld::~NavigationWorld() = default;

NavSettings& NavigationWorld::settings() { return impl_->settings; }
const NavSettings& NavigationWorld::settings() const { return impl_->settings; }
bool NavigationWorld::isBuilt() const { return impl_->built(); }

bool NavigationWorld::Build() {
  std::vector<NavBox> boxes = NavMeshStatic::GatherBoxes(impl_->world);
  if (boxes.empty()) {
    Log::Warning("nav", "no navmesh: nothing in the loaded scenes is marked NavMeshStatic with a box collider");
    Clear();
    return false;
  }
  return BuildFromBoxes(boxes);
}

bool NavigationWorld::BuildFromBoxes(const std::vector<NavBox>& boxes) {
  Impl& m = *impl_;
  std::vector<Ref<NavMeshAgent>> agents = m.agents;
  for (auto& a : agents)
    if (NavMeshAgent* ag = a.Get()) ag->OnMeshCleared(m);
  m.ResetObstacleRefs();
  std::string error;
  NavMeshBuilder builder(m.settings);
  if (!builder.Build(boxes, m, &error)) {
    Log::Warning("nav", "navmesh build failed: " + error);
    return false;
  }
  // Carve first, so agents standing inside carved furniture are placed beside it.
  m.RefreshObstacles();
  m.SyncObstacles(1 << 20);
  for (auto& a : agents)
    if (NavMeshAgent* ag = a.Get()) ag->OnMeshRebuilt(m);
  return true;
}

void NavigationWorld::Clear() {
  Impl& m = *impl_;
  for (auto& a : m.agents)
    if (NavMeshAgent* ag = a.Get()) ag->OnMeshCleared(m);
  m.ResetObstacleRefs();
  m.crowd.reset();
  m.query.reset();
  m.cache.reset();
  m.mesh.reset();
}

void NavigationWorld::RegisterAgent(NavMeshAgent* agent) {
  Impl& m = *impl_;
  for (auto& a : m.agents)
    if (a.Get() == agent) return;
  m.agents.emplace_back(agent);
  agent->Place(m, agent->Feet(), true);
}

void NavigationWorld::UnregisterAgent(NavMeshAgent* agent) {
  Impl& m = *impl_;
  agent->LeaveCrowd(m);
  agent->rt_.onMesh = false;
  agent->rt_.hasDestination = false;
  agent->rt_.settled = false;
  agent->rt_.remaining = 0;
  std::erase_if(m.agents, [agent](const Ref<NavMeshAgent>& a) { return !a || a.Get() == agent; });
}

void NavigationWorld::RegisterObstacle(NavMeshObstacle* obstacle) {
  for (auto& r : impl_->obstacles)
    if (r.key == obstacle) {
      r.owner = obstacle;
      return;
    }
  navdetail::ObstacleRecord r;
  r.key = obstacle;
  r.owner = obstacle;
  impl_->obstacles.push_back(std::move(r));
}

void NavigationWorld::UnregisterObstacle(NavMeshObstacle* obstacle) {
  for (auto& r : impl_->obstacles)
    if (r.key == obstacle) {
      r.owner = nullptr;
      r.wanted = false;
    }
}

bool NavigationWorld::IsCarved(const NavMeshObstacle* obstacle) const {
  const Impl& m = *impl_;
  if (!m.cache) return false;
  for (const auto& r : m.obstacles) {
    if (r.key != obstacle || !r.ref) continue;
    const dtTileCacheObstacle* ob = m.cache->getObstacleByRef(r.ref);
    return ob && ob->state == DT_OBSTACLE_PROCESSED;
  }
  return false;
}

void NavigationWorld::HoldBodies(float dt) {
  Impl& m = *impl_;
  for (auto& r : m.obstacles) {
    NavMeshObstacle* o = r.owner.Get();
    const bool body = o && o->isActiveAndEnabled() && !o->carving;
    bool held = false;
    if (body) {
      const NavBox box = o->WorldBox();
      const Vector3 feet = box.center - Vector3(0, box.halfExtents.y, 0);
      const float radius = std::clamp(std::max(box.halfExtents.x, box.halfExtents.z), 0.05f, m.settings.maxAgentRadius);
      Vector3 vel(0);
      if (r.hasFeet && dt > 0 && math::HorizontalDistance(feet, r.feet) < BODY_JUMP) vel = (feet - r.feet) / dt;
      vel.y = 0;
      r.feet = feet;
      r.hasFeet = true;
      if (r.crowdIndex < 0) {
        dtCrowdAgentParams p = navdetail::HolderParams(radius, box.halfExtents.y * 2);
        r.crowdIndex = m.crowd->addAgent(navdetail::Ptr(feet), &p);
        if (r.crowdIndex < 0 && NavMeshAgent::FreeCrowdSlot(m)) r.crowdIndex = m.crowd->addAgent(navdetail::Ptr(feet), &p);
      }
      // Standing over the carved margin beside furniture counts; up on a table does not.
      held = r.crowdIndex >= 0 && m.HoldInCrowd(r.crowdIndex, feet, vel, m.settings.agentRadius);
    } else {
      r.hasFeet = false;
    }
    if (!held && r.crowdIndex >= 0) {
      m.crowd->removeAgent(r.crowdIndex);
      r.crowdIndex = -1;
    }
  }
}

void NavigationWorld::NavigationPhase(float dt) {
  Impl& m = *impl_;
  if (!m.built()) return;
  // Bodies first: a gone obstacle's record may go with the next sync.
  HoldBodies(dt);
  m.RefreshObstacles();
  m.SyncObstacles(std::max(1, m.settings.maxTileRebuildsPerFrame));
  // Agents do not call back into game code here, but a copy keeps the walk safe anyway.
  std::vector<Ref<NavMeshAgent>> agents = m.agents;
  for (auto& a : agents)
    if (NavMeshAgent* ag = a.Get()) ag->BeforeCrowd(m);
  if (dt > 0 && walkingAgentCount() > 0) m.crowd->update(dt, nullptr);
  for (auto& a : agents)
    if (NavMeshAgent* ag = a.Get()) ag->AfterCrowd(m, dt);
}

void NavigationWorld::OnWorldShutdown() {}

int64_t NavigationWorld::pathRequestCount() const { return impl_->pathRequests; }
int64_t NavigationWorld::tileRebuildCount() const { return impl_->tileRebuilds; }

bool NavigationWorld::obstaclesUpToDate() const {
  const Impl& m = *impl_;
  if (!m.built()) return true;
  return m.cacheIdle && !m.ObstaclesPending();
}

int NavigationWorld::walkingAgentCount() const {
  int n = 0;
  for (const auto& a : impl_->agents)
    if (const NavMeshAgent* ag = a.Get(); ag && ag->rt_.crowdIndex >= 0 && !ag->rt_.standing) ++n;
  return n;
}

int NavigationWorld::standingCount() const {
  int n = 0;
  for (const auto& a : impl_->agents)
    if (const NavMeshAgent* ag = a.Get(); ag && ag->rt_.standing) ++n;
  for (const auto& r : impl_->obstacles) n += r.crowdIndex >= 0;
  return n;
}

// ------------------------------------------------------------------ queries

bool NavigationWorld::SamplePosition(const Vector3& point, float maxDistance, NavMeshHit* hit) const {
  if (hit) *hit = NavMeshHit{};
  if (!impl_->built() || !(maxDistance > 0)) return false;
  Vector3 nearest;
  if (!impl_->FindNearest(point, Vector3(maxDistance), &nearest)) return false;
  const float d = glm::length(nearest - point);
  if (d > maxDistance) return false;
  if (hit) {
    hit->position = nearest;
    hit->normal = math::Up();
    hit->distance = d;
    hit->hit = true;
  }
  return true;
}

bool NavigationWorld::CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath* path) const {
  if (path) path->Clear();
  const Impl& m = *impl_;
  if (!m.built() || !path) return false;
  const Vector3 ext(m.settings.destinationSearchDistance);
  Vector3 start, end;
  dtPolyRef startRef = m.FindNearest(from, ext, &start);
  dtPolyRef endRef = m.FindNearest(to, ext, &end);
  if (!startRef || !endRef) return false;
  dtPolyRef polys[navdetail::MAX_PATH_POLYS];
  int npolys = 0;
  dtStatus st = m.query->findPath(startRef, endRef, navdetail::Ptr(start), navdetail::Ptr(end), &m.filter, polys,
                                  &npolys, navdetail::MAX_PATH_POLYS);
  if (dtStatusFailed(st) || npolys == 0) return false;
  bool partial = polys[npolys - 1] != endRef || dtStatusDetail(st, DT_PARTIAL_RESULT);
  if (polys[npolys - 1] != endRef) {
    float closest[3];
    if (dtStatusSucceed(m.query->closestPointOnPoly(polys[npolys - 1], navdetail::Ptr(end), closest, nullptr)))
      end = navdetail::Vec(closest);
  }
  float verts[navdetail::MAX_PATH_POLYS * 3];
  int ncorners = 0;
  st = m.query->findStraightPath(navdetail::Ptr(start), navdetail::Ptr(end), polys, npolys, verts, nullptr, nullptr,
                                 &ncorners, navdetail::MAX_PATH_POLYS);
  if (dtStatusFailed(st) || ncorners == 0) return false;
  for (int i = 0; i < ncorners; ++i) path->corners.push_back(navdetail::Vec(&verts[i * 3]));
  path->status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
  return true;
}

bool NavigationWorld::Raycast(const Vector3& from, const Vector3& to, NavMeshHit* hit) const {
  if (hit) *hit = NavMeshHit{};
  const Impl& m = *impl_;
  if (!m.built()) return false;
  const float d = m.settings.placementDistance;
  Vector3 start;
  dtPolyRef startRef = m.FindNearest(from, Vector3(d), &start);
  if (!startRef) {
    // Starting off the mesh counts as blocked at once.
    if (hit) {
      hit->position = from;
      hit->hit = true;
    }
    return true;
  }
  float t = 0;
  float normal[3] = {0, 0, 0};
  dtPolyRef visited[navdetail::MAX_PATH_POLYS];
  int nvisited = 0;
  Vector3 end(to.x, start.y, to.z);
  if (dtStatusFailed(m.query->raycast(startRef, navdetail::Ptr(start), navdetail::Ptr(end), &m.filter, &t, normal,
                                      visited, &nvisited, navdetail::MAX_PATH_POLYS)))
    return false;
  if (t > 1.0f) {
    if (hit) {
      hit->position = end;
      hit->distance = glm::length(end - start);
    }
    return false;
  }
  if (hit) {
    hit->position = start + (end - start) * t;
    hit->normal = navdetail::Vec(normal);
    hit->distance = glm::length(hit->position - start);
    hit->hit = true;
  }
  return true;
}

}  // namespace nk
