// Private to the nav module's .cpp files: the Detour objects behind NavigationWorld.
// This is the only header that includes Recast/Detour; nothing outside src/platform/nav may.
#pragma once
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/ref.h"
#include "platform/nav/nav_geometry.h"
#include "platform/nav/nav_types.h"
#include "platform/nav/navigation_world.h"

namespace nk {

class NavMeshAgent;
class NavMeshObstacle;

namespace navdetail {

// Polygon flag every walkable polygon carries; the query filter asks for it.
constexpr unsigned short POLY_WALK = 0x01;
constexpr int MAX_PATH_POLYS = 256;
// dtCrowd has this many avoidance setups; agents are spread over them by priority.
constexpr int PRIORITY_BANDS = 4;

inline const float* Ptr(const Vector3& v) { return &v.x; }
inline Vector3 Vec(const float* p) { return {p[0], p[1], p[2]}; }

// The tile cache keeps its layers "compressed"; they are small, so a copy is enough.
struct CopyCompressor : dtTileCacheCompressor {
  int maxCompressedSize(const int bufferSize) override { return bufferSize; }
  dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                    const int maxCompressedSize, int* compressedSize) override;
  dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                      const int maxBufferSize, int* bufferSize) override;
};

// Without flags every polygon would be filtered out of every query.
struct MeshProcess : dtTileCacheMeshProcess {
  void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override;
};

struct NavMeshDeleter {
  void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
};
struct TileCacheDeleter {
  void operator()(dtTileCache* c) const { dtFreeTileCache(c); }
};
struct QueryDeleter {
  void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};
struct CrowdDeleter {
  void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};

// Crowd parameters of a member that does not walk by the crowd (an agent standing at its goal,
// a body moved by other means): no steering of its own, so the walkers go round it.
dtCrowdAgentParams HolderParams(float radius, float height);

struct ObstacleRecord {
  const void* key = nullptr;   // the obstacle it belongs to, also after it unregistered
  Ref<NavMeshObstacle> owner;  // empty once the obstacle unregistered
  bool wanted = false;         // should be carved now
  navgeom::Footprint wantedBox;
  float moveThreshold = 0.1f;
  dtObstacleRef ref = 0;  // in the tile cache (added, maybe not yet applied)
  navgeom::Footprint carvedBox;
  // A non-carving obstacle is a body in the crowd instead, moved with its object.
  int crowdIndex = -1;
  bool hasFeet = false;
  Vector3 feet{0, 0, 0};  // where it stood at the last navigation phase
};

}  // namespace navdetail

struct NavigationWorld::Impl {
  explicit Impl(World& w) : world(w) {}

  World& world;
  NavSettings settings;
  std::unique_ptr<dtNavMesh, navdetail::NavMeshDeleter> mesh;
  std::unique_ptr<dtTileCache, navdetail::TileCacheDeleter> cache;
  std::unique_ptr<dtNavMeshQuery, navdetail::QueryDeleter> query;
  std::unique_ptr<dtCrowd, navdetail::CrowdDeleter> crowd;
  dtTileCacheAlloc alloc;
  navdetail::CopyCompressor compressor;
  navdetail::MeshProcess meshProcess;
  dtQueryFilter filter;
  // Bumped by every build: agents placed on an older mesh must be placed again.
  uint64_t generation = 0;
  bool cacheIdle = true;

  std::vector<Ref<NavMeshAgent>> agents;  // enabled agents, in the order they were enabled
  std::vector<navdetail::ObstacleRecord> obstacles;

  int64_t pathRequests = 0;
  int64_t tileRebuilds = 0;
  bool obstacleWarningGiven = false;
  bool crowdFullWarned = false;

  bool built() const { return mesh && cache && query && crowd; }
  // Nearest walkable polygon within a box of the given half extents; 0 when none.
  dtPolyRef FindNearest(const Vector3& p, const Vector3& halfExtents, Vector3* nearest) const;
  // Reads what each obstacle wants carved now.
  void RefreshObstacles();
  // Sends obstacle changes to the tile cache, a batch at a time, and rebuilds touched tiles.
  void SyncObstacles(int maxRebuilds);
  // Puts crowd member `idx` on the mesh point nearest `pos`, moving at `vel`, for this update;
  // false when no mesh is near enough.
  bool HoldInCrowd(int idx, const Vector3& pos, const Vector3& vel, float reach = 0.05f);
  bool ObstaclesPending() const;
  void ResetObstacleRefs();
};

}  // namespace nk
