// Voxelising source boxes into tile cache layers, then the tiled navmesh, its query and crowd.
#include "platform/nav/nav_mesh_builder.h"

#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "platform/nav/nav_geometry.h"
#include "platform/nav/nav_internal.h"

namespace nk {

namespace {

// Recast reports its failures through the context; keep the errors for the warning.
class BuildContext : public rcContext {
 public:
  BuildContext() : rcContext(true) {}
  std::string errors;

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    if (category != RC_LOG_ERROR) return;
    if (!errors.empty()) errors += "; ";
    errors.append(msg, static_cast<size_t>(std::max(len, 0)));
  }
};

struct HeightfieldDeleter {
  void operator()(rcHeightfield* h) const { rcFreeHeightField(h); }
};
struct CompactDeleter {
  void operator()(rcCompactHeightfield* c) const { rcFreeCompactHeightfield(c); }
};
struct LayerSetDeleter {
  void operator()(rcHeightfieldLayerSet* l) const { rcFreeHeightfieldLayerSet(l); }
};

struct SourceBox {
  Vector3 bmin, bmax;
  std::vector<float> verts;
  std::vector<int> tris;
  std::vector<unsigned char> areas;
};

struct LayerBlob {
  unsigned char* data = nullptr;
  int size = 0;
};

// The build grid in cells, derived from the settings.
struct Grid {
  float cs = 0.1f, ch = 0.05f;
  int walkableHeight = 0, walkableClimb = 0, walkableRadius = 0;
  int border = 0, tileSize = 0;
  Vector3 bmin{0, 0, 0}, bmax{0, 0, 0};
  int tilesX = 0, tilesZ = 0;
};

unsigned NextPow2(unsigned v) {
  unsigned p = 1;
  while (p < v) p <<= 1;
  return p;
}

unsigned Log2(unsigned v) {
  unsigned r = 0;
  while (v > 1) {
    v >>= 1;
    ++r;
  }
  return r;
}

void FreeBlobs(std::vector<LayerBlob>& blobs) {
  for (auto& b : blobs) dtFree(b.data);
  blobs.clear();
}

constexpr float MAX_SIMPLIFICATION_ERROR = 1.3f;

// Rasterises the boxes overlapping one tile (with its border) and appends its layers.
bool BuildTileLayers(const Grid& g, int tx, int tz, const std::vector<SourceBox>& boxes,
                     navdetail::CopyCompressor& comp, BuildContext& ctx, std::vector<LayerBlob>& out) {
  const float tileWorld = static_cast<float>(g.tileSize) * g.cs;
  const float pad = static_cast<float>(g.border) * g.cs;
  float bmin[3] = {g.bmin.x + static_cast<float>(tx) * tileWorld - pad, g.bmin.y,
                   g.bmin.z + static_cast<float>(tz) * tileWorld - pad};
  float bmax[3] = {g.bmin.x + static_cast<float>(tx + 1) * tileWorld + pad, g.bmax.y,
                   g.bmin.z + static_cast<float>(tz + 1) * tileWorld + pad};
  const int size = g.tileSize + 2 * g.border;

  std::unique_ptr<rcHeightfield, HeightfieldDeleter> hf(rcAllocHeightfield());
  if (!hf || !rcCreateHeightfield(&ctx, *hf, size, size, bmin, bmax, g.cs, g.ch)) return false;
  bool any = false;
  for (const SourceBox& b : boxes) {
    if (b.bmax.x < bmin[0] || b.bmin.x > bmax[0] || b.bmax.z < bmin[2] || b.bmin.z > bmax[2]) continue;
    any = true;
    if (!rcRasterizeTriangles(&ctx, b.verts.data(), static_cast<int>(b.verts.size() / 3), b.tris.data(),
                              b.areas.data(), static_cast<int>(b.areas.size()), *hf, g.walkableClimb))
      return false;
  }
  if (!any) return true;
  rcFilterLowHangingWalkableObstacles(&ctx, g.walkableClimb, *hf);
  rcFilterLedgeSpans(&ctx, g.walkableHeight, g.walkableClimb, *hf);
  rcFilterWalkableLowHeightSpans(&ctx, g.walkableHeight, *hf);

  std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, g.walkableHeight, g.walkableClimb, *hf, *chf)) return false;
  hf.reset();
  if (!rcErodeWalkableArea(&ctx, g.walkableRadius, *chf)) return false;

  std::unique_ptr<rcHeightfieldLayerSet, LayerSetDeleter> lset(rcAllocHeightfieldLayerSet());
  if (!lset || !rcBuildHeightfieldLayers(&ctx, *chf, g.border, g.walkableHeight, *lset)) return false;

  for (int i = 0; i < lset->nlayers; ++i) {
    const rcHeightfieldLayer& layer = lset->layers[i];
    dtTileCacheLayerHeader header;
    std::memset(&header, 0, sizeof header);
    header.magic = DT_TILECACHE_MAGIC;
    header.version = DT_TILECACHE_VERSION;
    header.tx = tx;
    header.ty = tz;
    header.tlayer = i;
    std::memcpy(header.bmin, layer.bmin, sizeof header.bmin);
    std::memcpy(header.bmax, layer.bmax, sizeof header.bmax);
    header.width = static_cast<unsigned char>(layer.width);
    header.height = static_cast<unsigned char>(layer.height);
    header.minx = static_cast<unsigned char>(layer.minx);
    header.maxx = static_cast<unsigned char>(layer.maxx);
    header.miny = static_cast<unsigned char>(layer.miny);
    header.maxy = static_cast<unsigned char>(layer.maxy);
    header.hmin = static_cast<unsigned short>(layer.hmin);
    header.hmax = static_cast<unsigned short>(layer.hmax);
    LayerBlob blob;
    dtStatus st = dtBuildTileCacheLayer(&comp, &header, layer.heights, layer.areas, layer.cons, &blob.data,
                                        &blob.size);
    if (dtStatusFailed(st)) return false;
    out.push_back(blob);
  }
  return true;
}

void SetupCrowd(dtCrowd& crowd) {
  // Lower priority numbers matter more: their agents hold their course, and agents with higher
  // numbers weigh collisions more and keep further apart, so they give way.
  for (int band = 0; band < navdetail::PRIORITY_BANDS; ++band) {
    dtObstacleAvoidanceParams p;
    std::memcpy(&p, crowd.getObstacleAvoidanceParams(0), sizeof p);
    const float b = static_cast<float>(band);
    p.velBias = 0.5f;
    p.adaptiveDivs = 7;
    p.adaptiveRings = 2;
    p.adaptiveDepth = 3;
    p.weightDesVel = 2.0f - 0.25f * b;
    p.weightCurVel = 0.75f;
    p.weightSide = 0.75f;
    p.weightToi = 2.0f + 0.5f * b;
    p.horizTime = 2.5f;
    crowd.setObstacleAvoidanceParams(band, &p);
  }
  dtQueryFilter* f = crowd.getEditableFilter(0);
  f->setIncludeFlags(navdetail::POLY_WALK);
  f->setExcludeFlags(0);
}

}  // namespace

bool NavMeshBuilder::Build(const std::vector<NavBox>& boxes, NavigationWorld::Impl& impl, std::string* error) const {
  auto fail = [&](std::string why) {
    impl.crowd.reset();
    impl.query.reset();
    impl.cache.reset();
    impl.mesh.reset();
    if (error) *error = std::move(why);
    return false;
  };
  impl.crowd.reset();
  impl.query.reset();
  impl.cache.reset();
  impl.mesh.reset();
  if (boxes.empty()) return fail("no geometry to build from");

  const NavSettings& s = settings_;
  Grid g;
  g.cs = std::max(s.cellSize, 0.01f);
  g.ch = std::max(s.cellHeight, 0.01f);
  g.walkableHeight = std::max(3, static_cast<int>(std::ceil(s.agentHeight / g.ch)));
  g.walkableClimb = std::max(0, static_cast<int>(std::floor(s.agentMaxClimb / g.ch)));
  g.walkableRadius = std::max(0, static_cast<int>(std::ceil(s.agentRadius / g.cs)));
  g.border = g.walkableRadius + 3;
  // A tile layer, border included, must fit the layers' 8-bit sizes.
  g.tileSize = std::clamp(s.tileSize, 16, 255 - 2 * g.border);

  BuildContext ctx;
  std::vector<SourceBox> sources;
  sources.reserve(boxes.size());
  const float slope = std::clamp(s.agentMaxSlope, 0.0f, 89.0f);
  bool first = true;
  for (const NavBox& b : boxes) {
    SourceBox sb;
    navgeom::BoxBounds(b, sb.bmin, sb.bmax);
    navgeom::AppendBoxTriangles(b, sb.verts, sb.tris);
    sb.areas.assign(sb.tris.size() / 3, RC_NULL_AREA);
    if (b.walkable)
      rcMarkWalkableTriangles(&ctx, slope, sb.verts.data(), static_cast<int>(sb.verts.size() / 3),
                              sb.tris.data(), static_cast<int>(sb.areas.size()), sb.areas.data());
    g.bmin = first ? sb.bmin : glm::min(g.bmin, sb.bmin);
    g.bmax = first ? sb.bmax : glm::max(g.bmax, sb.bmax);
    first = false;
    sources.push_back(std::move(sb));
  }
  // Head room above the highest top, and a little below the lowest floor.
  g.bmin.y -= g.ch * 2;
  g.bmax.y += s.agentHeight;
  const float tileWorld = static_cast<float>(g.tileSize) * g.cs;
  g.tilesX = std::max(1, static_cast<int>(std::ceil((g.bmax.x - g.bmin.x) / tileWorld)));
  g.tilesZ = std::max(1, static_cast<int>(std::ceil((g.bmax.z - g.bmin.z) / tileWorld)));
  if (static_cast<int64_t>(g.tilesX) * g.tilesZ > 4096) return fail("the level is too large for the navmesh tiles");

  std::vector<LayerBlob> blobs;
  for (int tz = 0; tz < g.tilesZ; ++tz)
    for (int tx = 0; tx < g.tilesX; ++tx)
      if (!BuildTileLayers(g, tx, tz, sources, impl.compressor, ctx, blobs)) {
        FreeBlobs(blobs);
        return fail("tile " + std::to_string(tx) + "," + std::to_string(tz) + " failed: " + ctx.errors);
      }
  if (blobs.empty()) return fail("the geometry has no walkable surface");

  // Poly refs are 32 bits: tile and polygon indices share 22 of them.
  const unsigned maxTiles = NextPow2(static_cast<unsigned>(blobs.size()));
  const unsigned tileBits = Log2(maxTiles);
  if (tileBits > 12) {
    FreeBlobs(blobs);
    return fail("too many navmesh tile layers (" + std::to_string(blobs.size()) + ")");
  }
  const unsigned polyBits = std::min(22u - tileBits, 16u);  // salt keeps the other 10 or more

  dtTileCacheParams tcp;
  std::memset(&tcp, 0, sizeof tcp);
  std::memcpy(tcp.orig, navdetail::Ptr(g.bmin), sizeof tcp.orig);
  tcp.cs = g.cs;
  tcp.ch = g.ch;
  tcp.width = g.tileSize;
  tcp.height = g.tileSize;
  tcp.walkableHeight = s.agentHeight;
  tcp.walkableRadius = s.agentRadius;
  tcp.walkableClimb = s.agentMaxClimb;
  tcp.maxSimplificationError = MAX_SIMPLIFICATION_ERROR;
  tcp.maxTiles = static_cast<int>(maxTiles);
  tcp.maxObstacles = std::max(1, s.maxObstacles);

  impl.cache.reset(dtAllocTileCache());
  if (!impl.cache || dtStatusFailed(impl.cache->init(&tcp, &impl.alloc, &impl.compressor, &impl.meshProcess))) {
    FreeBlobs(blobs);
    return fail("tile cache init failed");
  }

  dtNavMeshParams np;
  std::memset(&np, 0, sizeof np);
  std::memcpy(np.orig, navdetail::Ptr(g.bmin), sizeof np.orig);
  np.tileWidth = tileWorld;
  np.tileHeight = tileWorld;
  np.maxTiles = static_cast<int>(maxTiles);
  np.maxPolys = 1 << polyBits;
  impl.mesh.reset(dtAllocNavMesh());
  if (!impl.mesh || dtStatusFailed(impl.mesh->init(&np))) {
    FreeBlobs(blobs);
    return fail("navmesh init failed");
  }

  for (size_t i = 0; i < blobs.size(); ++i) {
    if (dtStatusFailed(impl.cache->addTile(blobs[i].data, blobs[i].size, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
      dtFree(blobs[i].data);
      for (size_t j = i + 1; j < blobs.size(); ++j) dtFree(blobs[j].data);
      blobs.clear();
      return fail("tile cache refused a layer");
    }
  }
  blobs.clear();  // the cache owns them now
  for (int tz = 0; tz < g.tilesZ; ++tz)
    for (int tx = 0; tx < g.tilesX; ++tx)
      if (dtStatusFailed(impl.cache->buildNavMeshTilesAt(tx, tz, impl.mesh.get())))
        return fail("navmesh tile " + std::to_string(tx) + "," + std::to_string(tz) + " failed");

  impl.query.reset(dtAllocNavMeshQuery());
  if (!impl.query || dtStatusFailed(impl.query->init(impl.mesh.get(), 4096))) return fail("navmesh query init failed");
  impl.crowd.reset(dtAllocCrowd());
  if (!impl.crowd ||
      !impl.crowd->init(std::max(1, s.maxAgents), std::max(s.maxAgentRadius, s.agentRadius), impl.mesh.get()))
    return fail("crowd init failed");
  SetupCrowd(*impl.crowd);
  impl.filter.setIncludeFlags(navdetail::POLY_WALK);
  impl.filter.setExcludeFlags(0);
  return true;
}

}  // namespace nk
