#include "engine/nav/NavMesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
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
// The mesh is cut into square tiles of this many cells, so an obstacle rebuilds only the tiles it
// covers. Detour numbers a polygon with 22 bits shared by its tile and its place in the tile; 12 bits
// of tiles leave 1024 polygons to a tile, more than its cells can make.
constexpr int c_tileCells = 64;
constexpr int c_maxTileBits = 12;
constexpr int c_maxCutPieces = 1024;
// Passes of the tile cache's update, each rebuilding up to 64 tiles, before a cut gives up.
constexpr int c_maxUpdatePasses = 256;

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

struct TileCacheDeleter
{
    void operator()(dtTileCache* cache) const { dtFreeTileCache(cache); }
};
using TileCachePtr = std::unique_ptr<dtTileCache, TileCacheDeleter>;

struct WalkableGeometry
{
    std::vector<float> vertices;  // x, y, z in world space
    std::vector<int> triangles;
    std::vector<unsigned char> areas;  // per triangle: the source's area plus one (Recast keeps 0 for none)
};

uint64_t s_version = 0;
uint64_t s_tileBuilds = 0;

// The tile cache keeps its height layers as they are: they are small, and copying is all a rebuild
// then has to undo.
class PlainLayers final : public dtTileCacheCompressor
{
public:
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override
    {
        return Copy(buffer, bufferSize, compressed, maxCompressedSize, compressedSize);
    }
    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override
    {
        return Copy(compressed, compressedSize, buffer, maxBufferSize, bufferSize);
    }

private:
    static dtStatus Copy(const unsigned char* from, int size, unsigned char* to, int room, int* written)
    {
        if (size > room)
            return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(to, from, static_cast<size_t>(size));
        *written = size;
        return DT_SUCCESS;
    }
};

// The work memory of one tile rebuild, handed out from one kept buffer and taken back whole when the
// next rebuild starts. A rebuild that needs more borrows from the heap once and leaves the buffer
// grown to what it needed.
class TileArena final : public dtTileCacheAlloc
{
public:
    void reset() override
    {
        for (void* block : m_borrowed)
            dtFree(block);
        m_borrowed.clear();
        if (m_needed > m_buffer.size())
            m_buffer.resize(m_needed);
        m_top = 0;
        m_needed = 0;
    }
    void* alloc(const size_t size) override
    {
        const size_t rounded = (size + 15) & ~size_t{15};
        m_needed += rounded;
        if (m_top + rounded <= m_buffer.size())
        {
            void* block = m_buffer.data() + m_top;
            m_top += rounded;
            return block;
        }
        void* block = dtAlloc(rounded, DT_ALLOC_TEMP);
        if (block != nullptr)
            m_borrowed.push_back(block);
        return block;
    }
    void free(void*) override {}  // all of it goes back at the next reset

private:
    std::vector<unsigned char> m_buffer = std::vector<unsigned char>(size_t{256} * 1024);
    std::vector<void*> m_borrowed;
    size_t m_top = 0;
    size_t m_needed = 0;
};

// Gives every polygon of a built tile its area and the one walkable flag. Detour's polygon flags
// have 16 bits, too few for one per area, so area masks are matched against the polygon's area itself.
class TileAreas final : public dtTileCacheMeshProcess
{
public:
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override
    {
        for (int i = 0; i < params->polyCount; ++i)
        {
            polyAreas[i] = static_cast<unsigned char>(polyAreas[i] - 1);  // the layers keep area + 1
            polyFlags[i] = 1;
        }
        ++s_tileBuilds;
    }
};

// A mesh over its tile cache, which keeps each tile's height layers so that obstacles rebuild only the
// tiles they touch, and the query object kept with it so that queries allocate nothing.
struct SceneMesh
{
    const Scene* scene = nullptr;
    std::string name;
    TileArena arena;
    PlainLayers layers;
    TileAreas areas;
    TileCachePtr cache;
    NavMeshPtr mesh;
    NavMeshQueryPtr query;
    float bmin[3] = {};
    float bmax[3] = {};
    float tileWidth = 0;
    // The pieces the obstacles cut, by obstacle.
    std::vector<std::pair<const NavMeshObstacle*, dtObstacleRef>> cuts;
};

std::vector<std::unique_ptr<SceneMesh>>& Meshes()
{
    static std::vector<std::unique_ptr<SceneMesh>> s_meshes;
    return s_meshes;
}

// Recast's work areas of one tile, freed on every way out of its build.
struct RecastParts
{
    rcHeightfield* heightfield = rcAllocHeightfield();
    rcCompactHeightfield* compact = rcAllocCompactHeightfield();
    rcHeightfieldLayerSet* layers = rcAllocHeightfieldLayerSet();
    ~RecastParts()
    {
        rcFreeHeightField(heightfield);
        rcFreeCompactHeightfield(compact);
        rcFreeHeightfieldLayerSet(layers);
    }
};

// The packed height layers of the tiles, until the tile cache owns them.
struct PackedLayers
{
    std::vector<std::pair<unsigned char*, int>> data;
    ~PackedLayers()
    {
        for (auto& [bytes, size] : data)
            dtFree(bytes);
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

rcConfig BuildConfig()
{
    using S = NavMeshBuildSettings;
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
    config.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    config.tileSize = c_tileCells;
    // Room for the agent's radius and the filters' reach beyond the tile's edge.
    config.borderSize = config.walkableRadius + 3;
    config.width = config.tileSize + config.borderSize * 2;
    config.height = config.width;
    return config;
}

// Rasterises the ground under one tile (with its border) and packs its height layers. False when a
// Recast step fails; a tile without walkable ground packs no layer.
bool PackTile(const WalkableGeometry& geometry, const rcConfig& whole, int tx, int tz, PackedLayers& out)
{
    rcConfig config = whole;
    const float tileWidth = static_cast<float>(config.tileSize) * config.cs;
    const float border = static_cast<float>(config.borderSize) * config.cs;
    config.bmin[0] = whole.bmin[0] + static_cast<float>(tx) * tileWidth - border;
    config.bmin[2] = whole.bmin[2] + static_cast<float>(tz) * tileWidth - border;
    config.bmax[0] = whole.bmin[0] + static_cast<float>(tx + 1) * tileWidth + border;
    config.bmax[2] = whole.bmin[2] + static_cast<float>(tz + 1) * tileWidth + border;

    // Only the triangles over the tile are rasterised.
    std::vector<int> triangles;
    std::vector<unsigned char> sourceAreas;
    const std::vector<float>& v = geometry.vertices;
    for (size_t t = 0; t < geometry.areas.size(); ++t)
    {
        const int* corner = &geometry.triangles[t * 3];
        float low[2] = {v[static_cast<size_t>(corner[0]) * 3], v[static_cast<size_t>(corner[0]) * 3 + 2]};
        float high[2] = {low[0], low[1]};
        for (int k = 1; k < 3; ++k)
        {
            const float x = v[static_cast<size_t>(corner[k]) * 3];
            const float z = v[static_cast<size_t>(corner[k]) * 3 + 2];
            low[0] = std::min(low[0], x);
            high[0] = std::max(high[0], x);
            low[1] = std::min(low[1], z);
            high[1] = std::max(high[1], z);
        }
        if (high[0] < config.bmin[0] || low[0] > config.bmax[0] || high[1] < config.bmin[2] || low[1] > config.bmax[2])
            continue;
        triangles.insert(triangles.end(), corner, corner + 3);
        sourceAreas.push_back(geometry.areas[t]);
    }
    if (sourceAreas.empty())
        return true;

    rcContext context(false);
    RecastParts parts;
    if (!parts.heightfield || !parts.compact || !parts.layers)
        return false;
    const int vertexCount = static_cast<int>(v.size() / 3);
    const int triangleCount = static_cast<int>(sourceAreas.size());
    if (!rcCreateHeightfield(&context, *parts.heightfield, config.width, config.height, config.bmin, config.bmax,
                             config.cs, config.ch))
        return false;
    std::vector<unsigned char> areas(sourceAreas.size(), RC_NULL_AREA);
    rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, v.data(), vertexCount, triangles.data(), triangleCount,
                            areas.data());
    for (size_t i = 0; i < areas.size(); ++i)
        if (areas[i] != RC_NULL_AREA)
            areas[i] = sourceAreas[i];
    if (!rcRasterizeTriangles(&context, v.data(), vertexCount, triangles.data(), areas.data(), triangleCount,
                              *parts.heightfield, config.walkableClimb))
        return false;
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *parts.heightfield);
    // Ledges are not filtered: taking the agent's radius off every open edge below already keeps it
    // that far from a drop, and a ledge filter would take one more cell off.
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *parts.heightfield);
    if (!rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *parts.heightfield,
                                   *parts.compact) ||
        !rcErodeWalkableArea(&context, config.walkableRadius, *parts.compact) ||
        !rcBuildHeightfieldLayers(&context, *parts.compact, config.borderSize, config.walkableHeight, *parts.layers))
        return false;
    for (int i = 0; i < parts.layers->nlayers; ++i)
    {
        const rcHeightfieldLayer& layer = parts.layers->layers[i];
        dtTileCacheLayerHeader header{};
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = tx;
        header.ty = tz;
        header.tlayer = i;
        dtVcopy(header.bmin, layer.bmin);
        dtVcopy(header.bmax, layer.bmax);
        header.width = static_cast<unsigned char>(layer.width);
        header.height = static_cast<unsigned char>(layer.height);
        header.minx = static_cast<unsigned char>(layer.minx);
        header.maxx = static_cast<unsigned char>(layer.maxx);
        header.miny = static_cast<unsigned char>(layer.miny);
        header.maxy = static_cast<unsigned char>(layer.maxy);
        header.hmin = static_cast<unsigned short>(layer.hmin);
        header.hmax = static_cast<unsigned short>(layer.hmax);
        PlainLayers packer;
        unsigned char* data = nullptr;
        int size = 0;
        if (dtStatusFailed(dtBuildTileCacheLayer(&packer, &header, layer.heights, layer.areas, layer.cons, &data, &size)))
            return false;
        out.data.emplace_back(data, size);
    }
    return true;
}

int TileBits(int tiles)
{
    return static_cast<int>(dtIlog2(dtNextPow2(static_cast<unsigned int>(std::max(tiles, 1)))));
}

// Builds the entry's tile cache and mesh from the ground. False (reported unless nothing is walkable)
// when there is no mesh to be had.
bool Build(const WalkableGeometry& geometry, SceneMesh& entry)
{
    using S = NavMeshBuildSettings;
    rcConfig config = BuildConfig();
    const int vertexCount = static_cast<int>(geometry.vertices.size() / 3);
    rcCalcBounds(geometry.vertices.data(), vertexCount, config.bmin, config.bmax);
    config.bmax[1] += S::agentHeight;  // room above flat ground for the agent's height
    auto fail = [&entry](const char* stage) {
        Debug::LogError("NavMesh: building the navigation mesh of " + entry.name + " failed at " + stage);
        return false;
    };
    // Ground spread wider than this would take more memory than a phone has, so it is refused rather
    // than attempted.
    double columns = std::ceil((static_cast<double>(config.bmax[0]) - config.bmin[0]) / config.cs);
    double rows = std::ceil((static_cast<double>(config.bmax[2]) - config.bmin[2]) / config.cs);
    if (!(columns * rows <= c_maxGridCells))
    {
        Debug::LogError("NavMesh: the walkable ground of " + entry.name + " is too wide for one navigation grid");
        return false;
    }
    int gridWidth = 0;
    int gridHeight = 0;
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &gridWidth, &gridHeight);
    const int tilesX = (gridWidth + c_tileCells - 1) / c_tileCells;
    const int tilesZ = (gridHeight + c_tileCells - 1) / c_tileCells;

    PackedLayers packed;
    for (int tz = 0; tz < tilesZ; ++tz)
        for (int tx = 0; tx < tilesX; ++tx)
            if (!PackTile(geometry, config, tx, tz, packed))
                return fail("the height layers");
    if (packed.data.empty())
        return false;  // nothing walkable is left once the agent's radius is taken off
    const int tileBits = TileBits(static_cast<int>(packed.data.size()));
    if (tileBits > c_maxTileBits)
    {
        Debug::LogError("NavMesh: the walkable ground of " + entry.name + " is too wide for one navigation grid");
        return false;
    }
    const int maxTiles = 1 << tileBits;

    dtTileCacheParams cacheParams{};
    dtVcopy(cacheParams.orig, config.bmin);
    cacheParams.cs = config.cs;
    cacheParams.ch = config.ch;
    cacheParams.width = config.tileSize;
    cacheParams.height = config.tileSize;
    cacheParams.walkableHeight = S::agentHeight;
    cacheParams.walkableRadius = S::agentRadius;
    cacheParams.walkableClimb = S::agentClimb;
    cacheParams.maxSimplificationError = config.maxSimplificationError;
    cacheParams.maxTiles = maxTiles;
    cacheParams.maxObstacles = c_maxCutPieces;
    entry.cache.reset(dtAllocTileCache());
    if (!entry.cache || dtStatusFailed(entry.cache->init(&cacheParams, &entry.arena, &entry.layers, &entry.areas)))
        return fail("the tile cache");

    dtNavMeshParams meshParams{};
    dtVcopy(meshParams.orig, config.bmin);
    entry.tileWidth = static_cast<float>(config.tileSize) * config.cs;
    meshParams.tileWidth = entry.tileWidth;
    meshParams.tileHeight = entry.tileWidth;
    meshParams.maxTiles = maxTiles;
    meshParams.maxPolys = 1 << (22 - tileBits);
    entry.mesh.reset(dtAllocNavMesh());
    if (!entry.mesh || dtStatusFailed(entry.mesh->init(&meshParams)))
        return fail("the Detour mesh");

    for (auto& [data, size] : packed.data)
    {
        if (dtStatusFailed(entry.cache->addTile(data, size, DT_COMPRESSEDTILE_FREE_DATA, nullptr)))
            return fail("the tile cache");
        data = nullptr;  // the cache owns it now
    }
    for (int tz = 0; tz < tilesZ; ++tz)
        for (int tx = 0; tx < tilesX; ++tx)
            if (dtStatusFailed(entry.cache->buildNavMeshTilesAt(tx, tz, entry.mesh.get())))
                return fail("the polygons");
    dtVcopy(entry.bmin, config.bmin);
    dtVcopy(entry.bmax, config.bmax);

    const dtNavMesh& mesh = *entry.mesh;
    bool anyPolygon = false;
    for (int t = 0; t < mesh.getMaxTiles() && !anyPolygon; ++t)
        anyPolygon = mesh.getTile(t)->header != nullptr && mesh.getTile(t)->header->polyCount > 0;
    return anyPolygon;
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
    for (const std::unique_ptr<SceneMesh>& owned : Meshes())
    {
        const SceneMesh& entry = *owned;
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

// The tile cache takes a limited number of obstacle requests at a time; a full queue is worked off
// before the next one goes in.
template <class Request>
dtStatus Queue(SceneMesh& entry, Request&& request)
{
    dtStatus status = request();
    if (dtStatusFailed(status) && dtStatusDetail(status, DT_BUFFER_TOO_SMALL))
    {
        bool upToDate = false;
        for (int pass = 0; pass < c_maxUpdatePasses && !upToDate; ++pass)
            entry.cache->update(0, entry.mesh.get(), &upToDate);
        status = request();
    }
    return status;
}

void AddPiece(SceneMesh& entry, const NavMeshCut& cut, const float* low, const float* high, const NavMeshCut* cylinder)
{
    dtObstacleRef ref = 0;
    dtStatus status = Queue(entry, [&] {
        if (cylinder != nullptr)
        {
            const float base[3] = {cylinder->base.x, cylinder->base.y, cylinder->base.z};
            return entry.cache->addObstacle(base, cylinder->radius + NavMeshBuildSettings::agentRadius, cylinder->height,
                                            &ref);
        }
        return entry.cache->addBoxObstacle(low, high, &ref);
    });
    if (dtStatusFailed(status))
    {
        Debug::LogError("NavMesh: the navigation mesh of " + entry.name + " takes no more obstacles; " +
                        cut.owner->entity()->name() + " cuts only part of its shape");
        return;
    }
    entry.cuts.emplace_back(cut.owner, ref);
}

// Cuts are widened by the agent's radius, as the open edges were eroded by it. The tile cache rebuilds
// at most DT_MAX_TOUCHED_TILES tiles for one obstacle, so a cut that covers more is made of one box per
// tile column: exact for a box, the bounds for a cylinder.
void AddCut(SceneMesh& entry, const NavMeshCut& cut)
{
    using S = NavMeshBuildSettings;
    const bool box = cut.shape == NavMeshObstacleShape::Box;
    const float reach = cut.radius + S::agentRadius;
    const float low[3] = {box ? cut.min.x - S::agentRadius : cut.base.x - reach, box ? cut.min.y : cut.base.y,
                          box ? cut.min.z - S::agentRadius : cut.base.z - reach};
    const float high[3] = {box ? cut.max.x + S::agentRadius : cut.base.x + reach,
                           box ? cut.max.y : cut.base.y + cut.height,
                           box ? cut.max.z + S::agentRadius : cut.base.z + reach};
    dtCompressedTileRef touched[DT_MAX_TOUCHED_TILES + 1];
    int count = 0;
    entry.cache->queryTiles(low, high, touched, &count, DT_MAX_TOUCHED_TILES + 1);
    if (count <= DT_MAX_TOUCHED_TILES)
    {
        AddPiece(entry, cut, low, high, box ? nullptr : &cut);
        return;
    }
    if (!box)
        Debug::LogWarning("NavMesh: the cylinder of " + cut.owner->entity()->name() +
                          " covers too many tiles to be cut as a cylinder; it is cut as its bounds");
    const float width = entry.tileWidth;
    const auto column = [&entry, width](float at, int axis) {
        return static_cast<int>(std::floor((at - entry.bmin[axis]) / width));
    };
    for (int cx = column(low[0], 0); cx <= column(high[0], 0); ++cx)
        for (int cz = column(low[2], 2); cz <= column(high[2], 2); ++cz)
        {
            const float edgeX = entry.bmin[0] + static_cast<float>(cx) * width;
            const float edgeZ = entry.bmin[2] + static_cast<float>(cz) * width;
            const float pieceLow[3] = {std::max(low[0], edgeX), low[1], std::max(low[2], edgeZ)};
            const float pieceHigh[3] = {std::min(high[0], edgeX + width), high[1], std::min(high[2], edgeZ + width)};
            if (pieceLow[0] < pieceHigh[0] && pieceLow[2] < pieceHigh[2])
                AddPiece(entry, cut, pieceLow, pieceHigh, nullptr);
        }
}

void RemoveCut(SceneMesh& entry, const NavMeshObstacle* owner)
{
    for (const auto& [cutter, ref] : entry.cuts)
        if (cutter == owner)
        {
            const dtObstacleRef piece = ref;
            Queue(entry, [&] { return entry.cache->removeObstacle(piece); });
        }
    std::erase_if(entry.cuts, [owner](const auto& piece) { return piece.first == owner; });
}

// Rebuilds the tiles the queued cuts touch, so that they take effect at once.
void Update(SceneMesh& entry)
{
    bool upToDate = false;
    for (int pass = 0; pass < c_maxUpdatePasses && !upToDate; ++pass)
        if (dtStatusFailed(entry.cache->update(0, entry.mesh.get(), &upToDate)))
        {
            Debug::LogError("NavMesh: cutting the obstacles out of " + entry.name + " failed");
            return;
        }
}

}  // namespace

void NavMesh::Carve(const NavMeshCut& cut)
{
    if (cut.owner == nullptr)
        return;
    for (const std::unique_ptr<SceneMesh>& entry : Meshes())
    {
        RemoveCut(*entry, cut.owner);
        AddCut(*entry, cut);
    }
}

void NavMesh::Uncarve(const NavMeshObstacle* owner)
{
    for (const std::unique_ptr<SceneMesh>& entry : Meshes())
        RemoveCut(*entry, owner);
}

void NavMesh::ApplyCuts()
{
    // Paths hold points, not polygons, so the agents keep theirs over a new cut.
    for (const std::unique_ptr<SceneMesh>& entry : Meshes())
        Update(*entry);
}

uint64_t NavMesh::tileBuilds() { return s_tileBuilds; }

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
    auto entry = std::make_unique<SceneMesh>();
    entry->scene = scene;
    entry->name = scene->name();
    if (!Build(geometry, *entry))
        return false;
    entry->query.reset(dtAllocNavMeshQuery());
    if (!entry->query || dtStatusFailed(entry->query->init(entry->mesh.get(), c_queryNodes)))
    {
        Debug::LogError("NavMesh: the navigation mesh of " + entry->name + " could not be queried");
        return false;
    }
    // Obstacles already cutting cut the new mesh too.
    for (const NavMeshCut& cut : NavMeshObstacle::Cuts())
        AddCut(*entry, cut);
    Update(*entry);
    Meshes().push_back(std::move(entry));
    ++s_version;
    return true;
}

void NavMesh::DropScene(const Scene* scene)
{
    if (std::erase_if(Meshes(), [scene](const std::unique_ptr<SceneMesh>& m) { return m->scene == scene; }) > 0)
        ++s_version;
}

void NavMesh::DropAll()
{
    Meshes().clear();
    ++s_version;
}

bool NavMesh::HasMesh(const Scene* scene)
{
    return std::any_of(Meshes().begin(), Meshes().end(), [scene](const std::unique_ptr<SceneMesh>& m) { return m->scene == scene; });
}

NavMeshTriangulation NavMesh::CalculateTriangulation()
{
    NavMeshTriangulation out;
    for (const std::unique_ptr<SceneMesh>& entry : Meshes())
    {
        const dtNavMesh& mesh = *entry->mesh;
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
