#pragma once

namespace QuorvEngine {

// How every navigation mesh is built: the voxel grid and the one agent it is walked by.
struct NavMeshBuildSettings
{
    static constexpr float cellSize = 0.1f;
    static constexpr float cellHeight = 0.1f;
    static constexpr float agentHeight = 2.0f;
    static constexpr float agentRadius = 0.5f;
    static constexpr float agentClimb = 0.4f;
    static constexpr float agentSlope = 45.0f;  // degrees
};

}  // namespace QuorvEngine
