/*
 * Builds a single-tile Detour navigation mesh for a flat rectangular floor with obstacles cut out,
 * and answers nearest-point and path queries on it. Build runs Recast's stages in a fixed order,
 * each reading the result of the one before, then hands the polygons to Detour. Queries share the
 * filter made in the constructor and return false until a build has succeeded. Plan coordinates
 * are vec2 with y standing for world z, and heights are pinned to floorY.
 */
#include "engine/nav/NavMesh.h"

#include <algorithm>
#include <cmath>

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include "engine/core/Log.h"

namespace sf {

namespace {

constexpr unsigned short kWalkFlag = 1;  // Detour's default filter rejects polygons without flags
// Bounds both the polygons of a path and the corners of its straightened line, since FindPath
// sizes its two stack buffers by it.
constexpr int kMaxPathPolys = 256;
constexpr float kCellHeight = 0.1f;     // world units of one voxel layer
constexpr float kNearSearchRadius = 2.0f;  // world units, the first box of NearestPoint

// Recast's intermediate data, freed however the build ends.
struct RecastScratch {
  // Each pointer starts null, because the build can return before a stage has allocated its part
  // and the destructor frees all five regardless.
  rcHeightfield* solid = nullptr;
  rcCompactHeightfield* compact = nullptr;
  rcContourSet* contours = nullptr;
  rcPolyMesh* polys = nullptr;
  rcPolyMeshDetail* detail = nullptr;
  ~RecastScratch() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(compact);
    rcFreeContourSet(contours);
    rcFreePolyMesh(polys);
    rcFreePolyMeshDetail(detail);
  }
};

}  // namespace

NavObstacle NavObstacle::Circle(glm::vec2 center, float radius) {
  NavObstacle o;
  o.shape = Shape::Circle;
  o.center = center;
  o.radius = radius;
  return o;
}

// The angle is in radians, as Build passes it straight to cos and sin.
NavObstacle NavObstacle::Box(glm::vec2 center, glm::vec2 halfExtents, float angle) {
  NavObstacle o;
  o.shape = Shape::Box;
  o.center = center;
  o.halfExtents = halfExtents;
  o.angle = angle;
  return o;
}

NavMesh::NavMesh() : queryFilter(std::make_unique<dtQueryFilter>()) {
  // A polygon passes when it shares a bit with the include flags, so this must match the flag
  // Build writes on the polygons.
  queryFilter->setIncludeFlags(kWalkFlag);
  queryFilter->setExcludeFlags(0);
}

NavMesh::~NavMesh() { Clear(); }

void NavMesh::Clear() {
  // The query goes first because it refers to the mesh.
  dtFreeNavMeshQuery(meshQuery);
  dtFreeNavMesh(mesh);
  meshQuery = nullptr;
  mesh = nullptr;
}

// The floor is two upward-facing triangles rasterised into a voxel heightfield. Each
// obstacle marks its footprint unwalkable; eroding by the agent radius then grows every
// obstacle and the floor's edge by that radius before the regions become polygons.
bool NavMesh::Build(const NavBuildSettings& settings, const std::vector<NavObstacle>& obstacles) {
  // The old mesh is dropped before the settings are checked, so a failed build leaves nothing to
  // query rather than a mesh that no longer fits the settings.
  Clear();
  buildSettings = settings;
  const glm::vec2 lo = glm::min(settings.floorMin, settings.floorMax);
  const glm::vec2 hi = glm::max(settings.floorMin, settings.floorMax);
  // The comparisons are written as negations so that NaN fails them too. The floor must be wider
  // than one cell on both axes.
  if (!(settings.cellSize > 0.0f) || !(settings.agentHeight > 0.0f) || !(settings.agentRadius >= 0.0f) ||
      !(hi.x - lo.x > settings.cellSize) || !(hi.y - lo.y > settings.cellSize)) {
    Log::Warning("nav: floor or agent settings cannot make a navigation mesh");
    return false;
  }

  rcContext ctx(false);
  rcConfig cfg{};
  cfg.cs = settings.cellSize;
  cfg.ch = kCellHeight;
  cfg.walkableSlopeAngle = 45.0f;
  // Sizes in voxels are rounded up so clearance is never less than asked. A height of 1.75 on 0.1
  // layers gives 18 layers, and a radius of 0.4 on 0.15 cells gives 3 cells, which is 0.45 units.
  cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
  cfg.walkableClimb = 2;
  cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.minRegionArea = 4;
  cfg.mergeRegionArea = 400;
  // Six is the most vertices Detour accepts in a polygon; with more, dtCreateNavMeshData would
  // fail.
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = cfg.cs * 6.0f;
  cfg.detailSampleMaxError = cfg.ch;
  const float y = settings.floorY;
  cfg.bmin[0] = lo.x;
  // The volume reaches one unit below the floor and one above an agent standing on it, so the
  // floor's voxels do not sit on the boundary.
  cfg.bmin[1] = y - 1.0f;
  cfg.bmin[2] = lo.y;
  cfg.bmax[0] = hi.x;
  cfg.bmax[1] = y + settings.agentHeight + 1.0f;
  cfg.bmax[2] = hi.y;
  // A floor of more cells than this asks for more memory than a scene should.
  constexpr float kMaxCellsPerSide = 2000.0f;
  // Checked before the grid is allocated. A 300 unit side on 0.1 cells would need 3000 cells and
  // is refused.
  if ((hi.x - lo.x) / cfg.cs > kMaxCellsPerSide || (hi.y - lo.y) / cfg.cs > kMaxCellsPerSide) {
    Log::Error("nav: a floor of {} x {} world units on {}-unit cells is more than {} cells on a side", hi.x - lo.x,
               hi.y - lo.y, cfg.cs, kMaxCellsPerSide);
    return false;
  }
  // Fills in the width and height that rcCreateHeightfield takes below.
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  // Recast measures the error in cells; keep contours within about one cell of the shapes.
  cfg.maxSimplificationError = 1.0f;

  // Counter-clockwise seen from above, so both triangles face up.
  const float verts[] = {lo.x, y, lo.y, lo.x, y, hi.y, hi.x, y, hi.y, hi.x, y, lo.y};
  const int tris[] = {0, 1, 2, 0, 2, 3};
  unsigned char areas[2] = {RC_WALKABLE_AREA, RC_WALKABLE_AREA};

  RecastScratch s;
  s.solid = rcAllocHeightfield();
  if (!s.solid || !rcCreateHeightfield(&ctx, *s.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return false;
  if (!rcRasterizeTriangles(&ctx, verts, 4, tris, areas, 2, *s.solid, cfg.walkableClimb)) return false;
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *s.solid);

  s.compact = rcAllocCompactHeightfield();
  if (!s.compact || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *s.solid, *s.compact))
    return false;

  // Obstacles have to be marked before the erosion, or they would not grow by the agent's radius.
  // Those without a positive size are skipped and do not fail the build.
  for (const NavObstacle& o : obstacles) {
    if (o.shape == NavObstacle::Shape::Circle) {
      if (!(o.radius > 0.0f)) continue;
      // Starting one unit below the floor and rising agentHeight + 2, the cylinder covers the same
      // height range as the box branch.
      const float pos[3] = {o.center.x, y - 1.0f, o.center.y};
      rcMarkCylinderArea(&ctx, pos, o.radius, settings.agentHeight + 2.0f, RC_NULL_AREA, *s.compact);
    } else {
      if (!(o.halfExtents.x > 0.0f) || !(o.halfExtents.y > 0.0f)) continue;
      // Matches a rotation about the world's y axis: at a quarter turn c is 0 and sn is 1, so the
      // box's x axis points along -z and its z axis along +x.
      const float c = std::cos(o.angle), sn = std::sin(o.angle);
      const glm::vec2 ax{c * o.halfExtents.x, -sn * o.halfExtents.x};  // box's x axis
      const glm::vec2 az{sn * o.halfExtents.y, c * o.halfExtents.y};   // box's z axis
      // The corners go round the outline in order; swapping two would make the polygon cross
      // itself.
      const glm::vec2 corners[4] = {o.center - ax - az, o.center + ax - az, o.center + ax + az,
                                    o.center - ax + az};
      float poly[12];
      for (int i = 0; i < 4; ++i) {
        poly[i * 3 + 0] = corners[i].x;
        poly[i * 3 + 1] = y;
        poly[i * 3 + 2] = corners[i].y;
      }
      rcMarkConvexPolyArea(&ctx, poly, 4, y - 1.0f, y + settings.agentHeight + 1.0f, RC_NULL_AREA, *s.compact);
    }
  }

  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *s.compact)) return false;
  // The regions are grown from this distance field, so it has to be computed after the erosion and
  // before rcBuildRegions.
  if (!rcBuildDistanceField(&ctx, *s.compact)) return false;
  // The border is 0 because the floor is one tile with no neighbours. Isolated regions under 4
  // cells are dropped, and those under 400 are merged into a neighbour where possible.
  if (!rcBuildRegions(&ctx, *s.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return false;

  s.contours = rcAllocContourSet();
  if (!s.contours || !rcBuildContours(&ctx, *s.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *s.contours))
    return false;
  s.polys = rcAllocPolyMesh();
  if (!s.polys || !rcBuildPolyMesh(&ctx, *s.contours, cfg.maxVertsPerPoly, *s.polys)) return false;
  s.detail = rcAllocPolyMeshDetail();
  if (!s.detail ||
      !rcBuildPolyMeshDetail(&ctx, *s.polys, *s.compact, cfg.detailSampleDist, cfg.detailSampleMaxError, *s.detail))
    return false;
  // Happens when obstacles and the eroded margin use up the floor, for example one narrower than
  // twice the agent's radius.
  if (s.polys->npolys == 0) {
    Log::Warning("nav: nothing of the floor is walkable");
    return false;
  }
  // Without this flag queryFilter would reject the polygons and queries would find nothing.
  for (int i = 0; i < s.polys->npolys; ++i) s.polys->flags[i] = kWalkFlag;

  dtNavMeshCreateParams params{};
  // These pointers are borrowed from the scratch data, which lives until Build returns;
  // dtCreateNavMeshData packs the contents into a buffer of its own.
  params.verts = s.polys->verts;
  params.vertCount = s.polys->nverts;
  params.polys = s.polys->polys;
  params.polyAreas = s.polys->areas;
  params.polyFlags = s.polys->flags;
  params.polyCount = s.polys->npolys;
  params.nvp = s.polys->nvp;
  params.detailMeshes = s.detail->meshes;
  params.detailVerts = s.detail->verts;
  params.detailVertsCount = s.detail->nverts;
  params.detailTris = s.detail->tris;
  params.detailTriCount = s.detail->ntris;
  params.walkableHeight = settings.agentHeight;
  params.walkableRadius = settings.agentRadius;
  // Detour wants world units here, so the climb of 2 layers becomes 0.2.
  params.walkableClimb = cfg.walkableClimb * cfg.ch;
  rcVcopy(params.bmin, s.polys->bmin);
  rcVcopy(params.bmax, s.polys->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
    Log::Warning("nav: the navigation mesh data could not be made");
    return false;
  }
  dtNavMesh* built = dtAllocNavMesh();
  // With DT_TILE_FREE_DATA the mesh takes over the buffer once initialised and frees it with
  // itself, so data must not be freed after success.
  if (!built || dtStatusFailed(built->init(data, dataSize, DT_TILE_FREE_DATA))) {
    if (built) dtFreeNavMesh(built);
    else dtFree(data);
    return false;
  }
  dtNavMeshQuery* q = dtAllocNavMeshQuery();
  // 2048 is the size of the search's node pool, which limits how much of the mesh one path search
  // can explore.
  if (!q || dtStatusFailed(q->init(built, 2048))) {
    dtFreeNavMeshQuery(q);
    dtFreeNavMesh(built);
    return false;
  }
  // Both members are set only when both objects are ready, so checking meshQuery alone tells
  // whether there is a mesh.
  mesh = built;
  meshQuery = q;
  return true;
}

// Most asks come from a point on or next to the floor (an agent that was nudged), and a
// search box as wide as the whole floor visits every polygon of it. So a small box goes
// first: a point found closer than its half-width is the nearest there is (any nearer
// polygon overlaps the small box too, and is met in the same order), else the full box
// decides.
bool NavMesh::NearestPoint(const glm::vec3& point, glm::vec3& nearest, float searchRadius) const {
  if (!meshQuery) return false;
  // The point's own height is ignored, so an object above or below the floor still finds the spot
  // under or over it.
  const float center[3] = {point.x, buildSettings.floorY, point.z};
  dtPolyRef ref = 0;
  float out[3];
  auto search = [&](float radius) {
    const float extents[3] = {radius, 1.0f, radius};
    ref = 0;
    // Detour reports success even when the box holds no polygon, so the reference must be checked
    // as well.
    return dtStatusSucceed(meshQuery->findNearestPoly(center, extents, queryFilter.get(), &ref, out)) && ref != 0;
  };
  const float nearRadius = std::min(searchRadius, kNearSearchRadius);
  bool isFound = search(nearRadius);
  // With a searchRadius of 20 the first box reaches 2 units. A hit 1.5 away is kept, since 2.25 <
  // 4; one 2.5 away, towards a corner of the box, is not, because something nearer could lie just
  // outside a side.
  if (nearRadius < searchRadius && !(isFound && dtVdistSqr(center, out) < nearRadius * nearRadius))
    isFound = search(searchRadius);
  if (!isFound) return false;
  nearest = {out[0], buildSettings.floorY, out[2]};
  return true;
}

bool NavMesh::FindPath(const glm::vec3& from, const glm::vec3& to, std::vector<glm::vec3>& corners) const {
  corners.clear();
  if (!meshQuery) return false;
  // Either end may be up to 2 units off the walkable area along x or z; farther than that there is
  // no path.
  const float extents[3] = {2.0f, 1.0f, 2.0f};
  const float a[3] = {from.x, buildSettings.floorY, from.z};
  const float b[3] = {to.x, buildSettings.floorY, to.z};
  dtPolyRef startRef = 0, endRef = 0;
  float startPt[3], endPt[3];
  meshQuery->findNearestPoly(a, extents, queryFilter.get(), &startRef, startPt);
  meshQuery->findNearestPoly(b, extents, queryFilter.get(), &endRef, endPt);
  if (!startRef || !endRef) return false;
  dtPolyRef path[kMaxPathPolys];
  int pathCount = 0;
  const dtStatus st = meshQuery->findPath(startRef, endRef, startPt, endPt, queryFilter.get(), path, &pathCount,
                                          kMaxPathPolys);
  // When the goal cannot be reached, Detour still succeeds with a path to the closest polygon it
  // got to. That partial result counts as no path here.
  if (dtStatusFailed(st) || pathCount == 0 || dtStatusDetail(st, DT_PARTIAL_RESULT)) return false;
  float straight[kMaxPathPolys * 3];
  int straightCount = 0;
  // Pulls the polygon corridor tight, so the corners are the snapped start, the turns and the
  // snapped end.
  meshQuery->findStraightPath(startPt, endPt, path, pathCount, straight, nullptr, nullptr, &straightCount,
                              kMaxPathPolys);
  for (int i = 0; i < straightCount; ++i)
    corners.emplace_back(straight[i * 3], buildSettings.floorY, straight[i * 3 + 2]);
  return !corners.empty();
}

float NavMesh::PathLength(const glm::vec3& from, const glm::vec3& to) const {
  std::vector<glm::vec3> corners;
  // Negative marks no path, as 0 is a valid length when both ends snap to the same spot. Lengths
  // run between the snapped ends, so the gap from a point off the mesh is not counted.
  if (!FindPath(from, to, corners)) return -1.0f;
  float length = 0.0f;
  for (size_t i = 1; i < corners.size(); ++i) {
    const glm::vec3 d = corners[i] - corners[i - 1];
    length += std::sqrt(d.x * d.x + d.z * d.z);
  }
  return length;
}

}  // namespace sf
