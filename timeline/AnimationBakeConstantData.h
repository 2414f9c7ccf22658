#pragma once

namespace BakedAnims {

struct AnimationBakeConstantData {
    // The rate that turns time into baked frames: the baker writes it, and each initialised provider
    // sets it from its scene header. One value for the process, the last initialised provider's.
    static inline float s_bakeFramesPerSecond = 30.0f;
};

} // namespace BakedAnims
