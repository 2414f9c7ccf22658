#pragma once

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "timeline/AnimSceneData.h"
#include "timeline/AnimSequenceBakeData.h"

class OMSkeleton;

namespace BakedAnims {

// Samples the baked bones of a set of rigs once per frame for each sequence of a scene and writes
// the scene's two files: NAME.str.bytes with the sequences, NAME.bytes with the scene header.
// Call order: StartBakeScene, AddObject per rig, then per sequence StartBakeSequence and BakeFrame
// per sampled frame, finally SaveBakedScene.
class AnimationBaker
{
public:
    static uint16_t CreateBakeVersionNumber() { return 2; }

    void StartBakeScene(const std::string& sceneFilename);
    // Returns the rig's object index.
    int32_t AddObject(OMSkeleton* rig);
    // activeObjects lists the rig indices baked in this sequence; none bakes every rig.
    void StartBakeSequence(const std::string& sequenceId, std::optional<std::vector<int32_t>> activeObjects);
    void BakeFrame();
    // False (reported) when a file cannot be written.
    bool SaveBakedScene();

    const std::vector<AnimSequenceBakeData>& sequences() const { return m_sequences; }
    const AnimSceneData& sceneData() const { return m_sceneData; }

    // A debug text log of the bake; nothing switches it on.
    std::ofstream m_debugLogfile;
    bool m_writeDebugLog = false;

private:
    bool IsActive(int32_t rigIndex) const;
    std::vector<AnimSequenceBakeData> m_sequences;
    AnimSceneData m_sceneData;
    std::string m_sceneFilename;
    AnimSequenceBakeData* m_activeSequence = nullptr;
    std::vector<AnimatedObject> m_animatedObjects;
    std::vector<AnimatedObject> m_objects;
    std::vector<QuorvEngine::Ref<OMSkeleton>> m_skeletons;
    std::optional<std::vector<int32_t>> m_activeObjects;
};

} // namespace BakedAnims
