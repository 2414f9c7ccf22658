#include "engine/nav/NavMesh.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Triangle.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/platform/Debug.h"
#include "engine/render/MeshFilter.h"

namespace QuorvEngine {

namespace {

constexpr double c_maxGridCells = 4096.0 * 4096.0;
constexpr int c_queryNodes = 2048;
// How far a trace's start may lie from the mesh and still start on it.
constexpr float c_traceStartReach = NavMeshBuildSettings::agentHeight * 0.5f;
// How far from the mesh a path's goal may lie; the path ends at the mesh point nearest to it.
constexpr float c_pathEndReach = 5.0f;
constexpr int c_maxPathPolys = 256;
constexpr int c_maxCorners = 64;

struct NavMeshDeleter
{
    void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

struct NavMeshQueryDeleter
{
    void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
};
using NavMeshQueryPtr = std::unique_ptr<dtNavMeshQuery, NavMeshQueryDeleter>;

struct WalkableGeometry
{
    std::vector<float> vertices;  // x, y, z in world space
    std::vector<int> triangles;
    std::vector<unsigned char> areas;  // per triangle: the source's area plus one (Recast keeps 0 for none)
};

// A mesh, the query object kept with it so that queries allocate nothing, and the ground it was built
// from, which obstacles cut again.
struct SceneMesh
{
    const Scene* scene;
    std::string name;
    WalkableGeometry geometry;
    NavMeshPtr mesh;
    NavMeshQueryPtr query;
    float bmin[3];
    float bmax[3];
};

std::vector<SceneMesh>& Meshes()
{
    static std::vector<SceneMesh> s_meshes;
    return s_meshes;
}

uint64_t s_version = 0;

// Recast's work areas, freed on every way out of a build.
struct RecastParts
{
    rcHeightfield* heightfield = rcAllocHeightfield();
    rcCompactHeightfield* compact = rcAllocCompactHeightfield();
    rcContourSet* contours = rcAllocContourSet();
    rcPolyMesh* polys = rcAllocPolyMesh();
    rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
    ~RecastParts()
    {
        rcFreeHeightField(heightfield);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polys);
        rcFreePolyMeshDetail(detail);
    }
};

void AddMesh(const Mesh& mesh, const Transform& transform, int32_t area, WalkableGeometry& out)
{
    Matrix4x4 toWorld = transform.localToWorldMatrix();
    const std::vector<Vector3>& vertices = mesh.vertices();
    const std::vector<int32_t>& indices = mesh.triangles();
    size_t dropped = 0;
    for (size_t i = 0; i + 2 < indices.size(); i += 3)
    {
        Vector3 corners[3];
        for (size_t k = 0; k < 3; ++k)
            corners[k] = toWorld.MultiplyPoint3x4(vertices[static_cast<size_t>(indices[i + k])]);
        if (!IsUsableTriangle(corners[0], corners[1], corners[2]))
        {
            ++dropped;
            continue;
        }
        for (const Vector3& c : corners)
        {
            out.triangles.push_back(static_cast<int>(out.vertices.size() / 3));
            out.vertices.insert(out.vertices.end(), {c.x, c.y, c.z});
        }
        out.areas.push_back(static_cast<unsigned char>(area + 1));
    }
    if (dropped > 0)
        Debug::LogWarning("NavMesh: " + std::to_string(dropped) + " triangles of the mesh " + mesh.name() +
                          " have no area or a coordinate that is not a number; they are left out");
}

NavMeshPtr Build(const WalkableGeometry& geometry, const std::string& sceneName)
{
    const std::vector<NavMeshCut>& cuts = NavMeshObstacle::Cuts();
    using S = NavMeshBuildSettings;
    rcContext context(false);
    rcConfig config{};
    config.cs = S::cellSize;
    config.ch = S::cellHeight;
    config.walkableSlopeAngle = S::agentSlope;
    config.walkableHeight = static_cast<int>(std::ceil(S::agentHeight / S::cellHeight));
    config.walkableClimb = static_cast<int>(std::floor(S::agentClimb / S::cellHeight));
    config.walkableRadius = static_cast<int>(std::ceil(S::agentRadius / S::cellSize));
    config.maxEdgeLen = static_cast<int>(12.0f / S::cellSize);
    config.maxSimplificationError = 1.3f;
    config.minRegionArea = 8 * 8;
    config.mergeRegionArea = 20 * 20;
    config.maxVertsPerPoly = 6;
    config.detailSampleDist = 6 * S::cellSize;
    config.detailSampleMaxError = S::cellHeight;

    int vertexCount = static_cast<int>(geometry.vertices.size() / 3);
    int triangleCount = static_cast<int>(geometry.triangles.size() / 3);
    rcCalcBounds(geometry.vertices.data(), vertexCount, config.bmin, config.bmax);
    config.bmax[1] += S::agentHeight;  // room above flat ground for the agent's height
    // One grid covers the whole scene; ground spread wider than this would take more memory than a
    // phone has, so it is refused rather than attempted.
    double columns = std::ceil((static_cast<double>(config.bmax[0]) - config.bmin[0]) / config.cs);
    double rows = std::ceil((static_cast<double>(config.bmax[2]) - config.bmin[2]) / config.cs);
    if (!(columns * rows <= c_maxGridCells))
    {
        Debug::LogError("NavMesh: the walkable ground of " + sceneName + " is too wide for one navigation grid");
        return NavMeshPtr();
    }
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);

    RecastParts parts;
    std::vector<unsigned char> areas(static_cast<size_t>(triangleCount), RC_NULL_AREA);
    auto fail = [&sceneName](const char* stage) {
        Debug::LogError("NavMesh: building the navigation mesh of " + sceneName + " failed at " + stage);
        return NavMeshPtr();
    };
    if (!parts.heightfield || !parts.compact || !parts.contours || !parts.polys || !parts.detail)
        return fail("allocation");
    if (!rcCreateHeightfield(&context, *parts.heightfield, config.width, config.height, config.bmin, config.bmax,
                             config.cs, config.ch))
        return fail("the height field");
    rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, geometry.vertices.data(), vertexCount,
                            geometry.triangles.data(), triangleCount, areas.data());
    for (size_t i = 0; i < areas.size(); ++i)
        if (areas[i] != RC_NULL_AREA)
            areas[i] = geometry.areas[i];
    if (!rcRasterizeTriangles(&context, geometry.vertices.data(), vertexCount, geometry.triangles.data(), areas.data(),
                              triangleCount, *parts.heightfield, config.walkableClimb))
        return fail("rasterising");
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *parts.heightfield);
    // Ledges are not filtered: taking the agent's radius off every open edge below already keeps it
    // that far from a drop, and a ledge filter would take one more cell off.
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *parts.heightfield);
    if (!rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *parts.heightfield,
                                   *parts.compact) ||
        !rcErodeWalkableArea(&context, config.walkableRadius, *parts.compact))
        return fail("the regions");
    // Cuts are widened by the agent's radius, as the open edges were eroded by it above.
    for (const NavMeshCut& cut : cuts)
    {
        if (cut.shape == NavMeshObstacleShape::Box)
        {
            const float low[3] = {cut.min.x - S::agentRadius, cut.min.y, cut.min.z - S::agentRadius};
            const float high[3] = {cut.max.x + S::agentRadius, cut.max.y, cut.max.z + S::agentRadius};
            rcMarkBoxArea(&context, low, high, RC_NULL_AREA, *parts.compact);
        }
        else
        {
            const float base[3] = {cut.base.x, cut.base.y, cut.base.z};
            rcMarkCylinderArea(&context, base, cut.radius + S::agentRadius, cut.height, RC_NULL_AREA, *parts.compact);
        }
    }
    if (!rcBuildDistanceField(&context, *parts.compact) ||
        !rcBuildRegions(&context, *parts.compact, 0, config.minRegionArea, config.mergeRegionArea))
        return fail("the regions");
    if (!rcBuildContours(&context, *parts.compact, config.maxSimplificationError, config.maxEdgeLen, *parts.contours) ||
        !rcBuildPolyMesh(&context, *parts.contours, config.maxVertsPerPoly, *parts.polys) ||
        !rcBuildPolyMeshDetail(&context, *parts.polys, *parts.compact, config.detailSampleDist,
                               config.detailSampleMaxError, *parts.detail))
        return fail("the polygons");
    if (parts.polys->npolys == 0)
        return NavMeshPtr();  // nothing walkable is left once the agent's radius is taken off
    // Detour's polygon flags have 16 bits, too few for one per area, so every polygon is plainly
    // walkable and area masks are matched against the polygon's area itself.
    for (int i = 0; i < parts.polys->npolys; ++i)
    {
        parts.polys->areas[i] = static_cast<unsigned char>(parts.polys->areas[i] - 1);
        parts.polys->flags[i] = 1;
    }

    dtNavMeshCreateParams params{};
    params.verts = parts.polys->verts;
    params.vertCount = parts.polys->nverts;
    params.polys = parts.polys->polys;
    params.polyAreas = parts.polys->areas;
    params.polyFlags = parts.polys->flags;
    params.polyCount = parts.polys->npolys;
    params.nvp = parts.polys->nvp;
    params.detailMeshes = parts.detail->meshes;
    params.detailVerts = parts.detail->verts;
    params.detailVertsCount = parts.detail->nverts;
    params.detailTris = parts.detail->tris;
    params.detailTriCount = parts.detail->ntris;
    params.walkableHeight = S::agentHeight;
    params.walkableRadius = S::agentRadius;
    params.walkableClimb = S::agentClimb;
    rcVcopy(params.bmin, parts.polys->bmin);
    rcVcopy(params.bmax, parts.polys->bmax);
    params.cs = config.cs;
    params.ch = config.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize))
        return fail("the Detour data");
    NavMeshPtr mesh(dtAllocNavMesh());
    if (!mesh || dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA)))
    {
        dtFree(data);  // a tile that was not added still belongs to the caller
        return fail("the Detour mesh");
    }
    return mesh;
}

const dtQueryFilter& WalkableFilter()
{
    static const dtQueryFilter s_filter;  // includes every polygon flagged walkable
    return s_filter;
}

// The polygon nearest a point among those a search box meets whose area is in the mask.
class NearestInMask final : public dtPolyQuery
{
public:
    NearestInMask(const dtNavMeshQuery& query, const float* point, int32_t areaMask)
        : m_query(query), m_point(point), m_mask(static_cast<uint32_t>(areaMask))
    {
    }

    void process(const dtMeshTile*, dtPoly** polys, dtPolyRef* refs, int count) override
    {
        for (int i = 0; i < count; ++i)
        {
            if (polys[i]->getArea() >= 32 || (m_mask & (1u << polys[i]->getArea())) == 0)
                continue;
            float closest[3];
            bool over = false;
            if (dtStatusFailed(m_query.closestPointOnPoly(refs[i], m_point, closest, &over)))
                continue;
            float d = dtVdistSqr(m_point, closest);
            if (ref == 0 || d < distanceSquared)
            {
                ref = refs[i];
                area = polys[i]->getArea();
                distanceSquared = d;
                dtVcopy(point, closest);
            }
        }
    }

    dtPolyRef ref = 0;
    unsigned char area = 0;
    float distanceSquared = 0;
    float point[3] = {};

private:
    const dtNavMeshQuery& m_query;
    const float* m_point;
    uint32_t m_mask;
};

struct Nearest
{
    const SceneMesh* mesh = nullptr;
    dtPolyRef ref = 0;
    unsigned char area = 0;
    float distance = 0;
    Vector3 point;
};

// The nearest point of any loaded mesh within a true distance of the point, over the masked areas.
Nearest FindNearest(const Vector3& point, float maxDistance, int32_t areaMask)
{
    Nearest best;
    if (!IsFinite(point) || !(maxDistance >= 0))
        return best;
    const float center[3] = {point.x, point.y, point.z};
    for (const SceneMesh& entry : Meshes())
    {
        // Detour walks every tile position the search box covers, so the box is first cut down to the
        // mesh's own bounds.
        float boxCenter[3], extents[3];
        bool meets = true;
        for (int k = 0; k < 3; ++k)
        {
            float low = std::max(center[k] - maxDistance, entry.bmin[k]);
            float high = std::min(center[k] + maxDistance, entry.bmax[k]);
            meets = meets && low <= high;
            boxCenter[k] = 0.5f * (low + high);
            extents[k] = 0.5f * (high - low);
        }
        if (!meets)
            continue;
        NearestInMask nearest(*entry.query, center, areaMask);
        entry.query->queryPolygons(boxCenter, extents, &WalkableFilter(), &nearest);
        if (nearest.ref == 0)
            continue;
        float distance = std::sqrt(nearest.distanceSquared);
        if (distance > maxDistance || (best.ref != 0 && distance >= best.distance))
            continue;
        best = {&entry, nearest.ref, nearest.area, distance,
                Vector3(nearest.point[0], nearest.point[1], nearest.point[2])};
    }
    return best;
}

}  // namespace

bool NavMesh::SamplePosition(const Vector3& point, NavMeshHit& hit, float maxDistance, int32_t areaMask)
{
    hit = NavMeshHit();
    Nearest nearest = FindNearest(point, maxDistance, areaMask);
    if (nearest.ref == 0)
        return false;
    hit.position = nearest.point;
    hit.distance = nearest.distance;
    hit.mask = static_cast<int32_t>(1u << nearest.area);
    hit.hit = true;
    return true;
}

bool NavMesh::Raycast(const Vector3& from, const Vector3& to, NavMeshHit& hit)
{
    hit = NavMeshHit();
    hit.position = from;
    if (!IsFinite(to))
        return false;
    Nearest start = FindNearest(from, c_traceStartReach, AllAreas);
    if (start.ref == 0)
    {
        hit.hit = true;  // a trace that cannot start on the mesh is stopped where it is
        return true;
    }
    const dtNavMeshQuery& query = *start.mesh->query;
    const float begin[3] = {start.point.x, start.point.y, start.point.z};
    const float end[3] = {to.x, to.y, to.z};
    dtPolyRef visited[64];
    dtRaycastHit trace{};
    trace.path = visited;
    trace.maxPath = 64;
    if (dtStatusFailed(query.raycast(start.ref, begin, end, &WalkableFilter(), 0, &trace)))
    {
        hit.position = start.point;
        hit.hit = true;
        return true;
    }
    hit.hit = trace.t <= 1.0f;
    float t = hit.hit ? trace.t : 1.0f;
    float reached[3];
    dtVlerp(reached, begin, end, t);
    float height = reached[1];
    if (trace.pathCount > 0 && dtStatusSucceed(query.getPolyHeight(visited[trace.pathCount - 1], reached, &height)))
        reached[1] = height;
    hit.position = Vector3(reached[0], reached[1], reached[2]);
    hit.distance = (hit.position - start.point).magnitude();
    hit.mask = static_cast<int32_t>(1u << start.area);
    if (hit.hit)
        hit.normal = Vector3(trace.hitNormal[0], trace.hitNormal[1], trace.hitNormal[2]);
    return hit.hit;
}

namespace {

// Puts a built mesh and a query object for it in place of the entry's.
bool Install(SceneMesh& entry, NavMeshPtr mesh)
{
    NavMeshQueryPtr query(dtAllocNavMeshQuery());
    if (!query || dtStatusFailed(query->init(mesh.get(), c_queryNodes)))
    {
        Debug::LogError("NavMesh: the navigation mesh of " + entry.name + " could not be queried");
        return false;
    }
    const dtMeshHeader& header = *static_cast<const dtNavMesh&>(*mesh).getTile(0)->header;
    dtVcopy(entry.bmin, header.bmin);
    dtVcopy(entry.bmax, header.bmax);
    entry.mesh = std::move(mesh);
    entry.query = std::move(query);
    return true;
}

}  // namespace

void NavMesh::Recarve()
{
    // Paths hold points, not polygons, so the agents keep theirs over a new cut.
    for (SceneMesh& entry : Meshes())
    {
        NavMeshPtr mesh = Build(entry.geometry, entry.name);
        if (mesh)
            Install(entry, std::move(mesh));
        else
            Debug::LogWarning("NavMesh: cutting the obstacles out of " + entry.name +
                              " leaves no walkable ground; the mesh is left as it was");
    }
}

int32_t NavMesh::FindPath(const Vector3& from, const Vector3& to, Vector3* corners, int32_t maxCorners)
{
    if (maxCorners <= 0)
        return 0;
    Nearest start = FindNearest(from, c_traceStartReach, AllAreas);
    Nearest end = FindNearest(to, c_pathEndReach, AllAreas);
    if (start.ref == 0 || end.ref == 0 || start.mesh != end.mesh)
        return 0;
    const dtNavMeshQuery& query = *start.mesh->query;
    const float begin[3] = {start.point.x, start.point.y, start.point.z};
    const float finish[3] = {end.point.x, end.point.y, end.point.z};
    dtPolyRef polys[c_maxPathPolys];
    int polyCount = 0;
    if (dtStatusFailed(
            query.findPath(start.ref, end.ref, begin, finish, &WalkableFilter(), polys, &polyCount, c_maxPathPolys)) ||
        polyCount == 0)
        return 0;
    float straight[c_maxCorners * 3];
    int cornerCount = 0;
    float last[3];
    dtVcopy(last, finish);
    if (polys[polyCount - 1] != end.ref)  // a partial path ends at the point nearest the goal it reached
        query.closestPointOnPoly(polys[polyCount - 1], finish, last, nullptr);
    if (dtStatusFailed(query.findStraightPath(begin, last, polys, polyCount, straight, nullptr, nullptr, &cornerCount,
                                              std::min(maxCorners + 1, c_maxCorners))))
        return 0;
    // The first corner is the start itself; the agent is already there.
    int32_t out = 0;
    for (int i = 1; i < cornerCount; ++i)
        corners[out++] = Vector3(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]);
    return out;
}

bool NavMesh::MoveAlongSurface(const Vector3& from, const Vector3& to, Vector3& reached)
{
    if (!IsFinite(to))
        return false;
    Nearest start = FindNearest(from, c_traceStartReach, AllAreas);
    if (start.ref == 0)
        return false;
    const dtNavMeshQuery& query = *start.mesh->query;
    const float begin[3] = {start.point.x, start.point.y, start.point.z};
    const float end[3] = {to.x, to.y, to.z};
    float result[3];
    dtPolyRef visited[c_maxPathPolys];
    int visitedCount = 0;
    if (dtStatusFailed(query.moveAlongSurface(start.ref, begin, end, &WalkableFilter(), result, visited, &visitedCount,
                                              c_maxPathPolys)))
        return false;
    float height = result[1];
    if (visitedCount > 0 && dtStatusSucceed(query.getPolyHeight(visited[visitedCount - 1], result, &height)))
        result[1] = height;
    reached = Vector3(result[0], result[1], result[2]);
    return true;
}

uint64_t NavMesh::version() { return s_version; }

bool NavMesh::BuildForScene(Scene* scene)
{
    if (scene == nullptr)
        return false;
    DropScene(scene);
    WalkableGeometry geometry;
    for (Entity* root : scene->GetRootGameObjects())
        for (NavMeshSource* source : root->GetComponentsInChildren<NavMeshSource>())
        {
            auto* filter = source->GetComponent<MeshFilter>();
            if (filter == nullptr || !filter->sharedMesh)
                continue;
            int32_t area = source->area;
            if (area < 0 || area > NavMeshSource::maxArea)
            {
                Debug::LogError("NavMesh: the walkable mark on " + source->entity()->name() + " has area " +
                                std::to_string(area) + ", outside 0 to 31; it is built as area 0");
                area = 0;
            }
            AddMesh(*filter->sharedMesh.get(), *source->transform(), area, geometry);
        }
    if (geometry.triangles.empty())
        return false;
    NavMeshPtr mesh = Build(geometry, scene->name());
    if (!mesh)
        return false;
    SceneMesh entry{scene, scene->name(), std::move(geometry), {}, {}, {}, {}};
    if (!Install(entry, std::move(mesh)))
        return false;
    Meshes().push_back(std::move(entry));
    ++s_version;
    return true;
}

void NavMesh::DropScene(const Scene* scene)
{
    if (std::erase_if(Meshes(), [scene](const SceneMesh& m) { return m.scene == scene; }) > 0)
        ++s_version;
}

void NavMesh::DropAll()
{
    Meshes().clear();
    ++s_version;
}

bool NavMesh::HasMesh(const Scene* scene)
{
    return std::any_of(Meshes().begin(), Meshes().end(), [scene](const SceneMesh& m) { return m.scene == scene; });
}

NavMeshTriangulation NavMesh::CalculateTriangulation()
{
    NavMeshTriangulation out;
    for (const SceneMesh& entry : Meshes())
    {
        const dtNavMesh& mesh = *entry.mesh;
        for (int t = 0; t < mesh.getMaxTiles(); ++t)
        {
            const dtMeshTile* tile = mesh.getTile(t);
            if (tile == nullptr || tile->header == nullptr)
                continue;
            auto base = static_cast<int32_t>(out.vertices.size());
            for (int v = 0; v < tile->header->vertCount; ++v)
            {
                const float* p = &tile->verts[v * 3];
                out.vertices.emplace_back(p[0], p[1], p[2]);
            }
            for (int p = 0; p < tile->header->polyCount; ++p)
            {
                const dtPoly& poly = tile->polys[p];
                if (poly.getType() != DT_POLYTYPE_GROUND)
                    continue;
                for (int k = 2; k < poly.vertCount; ++k)
                    out.indices.insert(out.indices.end(),
                                       {base + poly.verts[0], base + poly.verts[k - 1], base + poly.verts[k]});
            }
        }
    }
    return out;
}

}  // namespace QuorvEngine
