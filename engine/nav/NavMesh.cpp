#include "engine/nav/NavMesh.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Triangle.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/platform/Debug.h"
#include "engine/render/MeshFilter.h"

namespace QuorvEngine {

namespace {

constexpr double c_maxGridCells = 4096.0 * 4096.0;

struct NavMeshDeleter
{
    void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

struct SceneMesh
{
    const Scene* scene;
    NavMeshPtr mesh;
};

std::vector<SceneMesh>& Meshes()
{
    static std::vector<SceneMesh> s_meshes;
    return s_meshes;
}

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

struct WalkableGeometry
{
    std::vector<float> vertices;  // x, y, z in world space
    std::vector<int> triangles;
};

void AddMesh(const Mesh& mesh, const Transform& transform, WalkableGeometry& out)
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
    }
    if (dropped > 0)
        Debug::LogWarning("NavMesh: " + std::to_string(dropped) + " triangles of the mesh " + mesh.name() +
                          " have no area or a coordinate that is not a number; they are left out");
}

NavMeshPtr Build(const WalkableGeometry& geometry, const std::string& sceneName)
{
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
    if (!rcRasterizeTriangles(&context, geometry.vertices.data(), vertexCount, geometry.triangles.data(), areas.data(),
                              triangleCount, *parts.heightfield, config.walkableClimb))
        return fail("rasterising");
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *parts.heightfield);
    // Ledges are not filtered: taking the agent's radius off every open edge below already keeps it
    // that far from a drop, and a ledge filter would take one more cell off.
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *parts.heightfield);
    if (!rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *parts.heightfield,
                                   *parts.compact) ||
        !rcErodeWalkableArea(&context, config.walkableRadius, *parts.compact) ||
        !rcBuildDistanceField(&context, *parts.compact) ||
        !rcBuildRegions(&context, *parts.compact, 0, config.minRegionArea, config.mergeRegionArea))
        return fail("the regions");
    if (!rcBuildContours(&context, *parts.compact, config.maxSimplificationError, config.maxEdgeLen, *parts.contours) ||
        !rcBuildPolyMesh(&context, *parts.contours, config.maxVertsPerPoly, *parts.polys) ||
        !rcBuildPolyMeshDetail(&context, *parts.polys, *parts.compact, config.detailSampleDist,
                               config.detailSampleMaxError, *parts.detail))
        return fail("the polygons");
    if (parts.polys->npolys == 0)
        return NavMeshPtr();  // nothing walkable is left once the agent's radius is taken off
    for (int i = 0; i < parts.polys->npolys; ++i)
        parts.polys->flags[i] = 1;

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

}  // namespace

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
            if (filter != nullptr && filter->sharedMesh)
                AddMesh(*filter->sharedMesh.get(), *source->transform(), geometry);
        }
    if (geometry.triangles.empty())
        return false;
    NavMeshPtr mesh = Build(geometry, scene->name());
    if (!mesh)
        return false;
    Meshes().push_back({scene, std::move(mesh)});
    return true;
}

void NavMesh::DropScene(const Scene* scene)
{
    std::erase_if(Meshes(), [scene](const SceneMesh& m) { return m.scene == scene; });
}

void NavMesh::DropAll() { Meshes().clear(); }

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
