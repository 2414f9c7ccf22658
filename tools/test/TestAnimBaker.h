#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "timeline/AnimationBaker.h"
#include "timeline/BakedStreamingManager.h"

class OMSkeleton;

namespace BakedAnims {
class BakedAnimPlayer;
}

// Placed in a test scene beside a BakedAnimPlayer: poses its rigs frame by frame from their clips,
// bakes each frame, writes the files, then plays them back through the streamer or the player.
class TestAnimBaker : public QuorvEngine::Component
{
    QUORV_TYPE(TestAnimBaker, QuorvEngine::Component)

public:
    enum class State : int32_t
    {
        kPlaying = 0,
        kDone = 1,
        kWritten = 2,
        kTesting = 3,
    };

    TestAnimBaker();
    TestAnimBaker(const TestAnimBaker& other);
    ~TestAnimBaker() override;

    // The written files' base name, in the persistent data folder.
    static constexpr const char* c_bakeName = "TestBakedAnim";

    int32_t m_secondsToBake = 10;
    std::vector<QuorvEngine::Ref<OMSkeleton>> m_skeletons;
    std::unique_ptr<BakedAnims::AnimationBaker> m_animationBaker;
    std::unique_ptr<BakedAnims::BakedStreamingManager> m_streamingManager;
    bool m_testStreaming = false;
    float m_animTime = 0.0f;
    float m_frame = 0.0f;
    State m_state = State::kPlaying;

    // The base name the bake writes under (".bytes" and ".str.bytes" are added).
    static std::string BakeFileBase();

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    void SetSkeletonTimes(float seconds, bool stop) const;

    QuorvEngine::Ref<BakedAnims::BakedAnimPlayer> m_player;
};
