#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/ZaltFsLoader.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "foundation/files/MyBinaryReader.h"
#include "timeline/AnimSequenceFileHeader.h"

class OMSkeleton;

namespace BakedAnims {

// A test reader: loads one whole sequence file and walks its frames in step with time, reading every
// bone; with m_debugDumpData it writes what it reads to "BakedAnimIn.txt" in the persistent data
// folder. It poses nothing.
class BakedAnimPlayer : public QuorvEngine::Component
{
    QUORV_TYPE(BakedAnimPlayer, QuorvEngine::Component)

public:
    enum class State { kUnitialized = 0, kLoading = 1, kLoaded = 2 };

    bool m_debugDumpData = false;

    void AddObject(OMSkeleton* rig) { m_skeletons.emplace_back(rig); }
    void ActivateSequence(const std::string& fileName);
    void LoadScene(const std::string& /*name*/) {}

    State state() const { return m_state; }
    uint32_t testFrameNumber() const { return m_testFrameNumber; }
    // Frames read so far (the second of a blended pair included), for the owner's checks.
    int32_t framesRead() const { return m_framesRead; }

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    void ProcessFrame();
    // The second of a pair skips the frame-count test and the dump.
    void ReadFrame(uint32_t frame, bool secondOfPair);
    void Dump(const std::string& line);

    QuorvEngine::ZaltFsBinder m_binder;
    QuorvEngine::ZaltFsLoader m_loader;
    std::vector<uint8_t> m_sequenceBuffer;
    MyBinaryReader m_memoryReader;
    std::unique_ptr<AnimSequenceFileHeader> m_sequenceHeader;
    QuantizedFrame m_workFrame;
    QuantizedData m_workQuantizedData;
    struct FileCloser
    {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, FileCloser> m_debugLogfile;
    State m_state = State::kUnitialized;
    std::vector<QuorvEngine::Ref<OMSkeleton>> m_skeletons;
    uint32_t m_testFrameNumber = 0;
    float m_animTime = 0.0f;
    int32_t m_framesRead = 0;
};

} // namespace BakedAnims
