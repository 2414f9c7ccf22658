#pragma once

#include <simdjson.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/reflect/TypeBuilder.h"

namespace QuorvEngine {

// What happens to a state's time past its clip's length. The numbers are stored in content: never
// renumber. Default on a state means the clip's own mode; on a clip it plays once.
enum class WrapMode : int32_t
{
    Default = 0,
    Once = 1,
    Loop = 2,
    ClampForever = 8,
};
QUORV_DECLARE_TYPE(WrapMode)

// The local channel of a node a curve drives.
enum class AnimationChannel : uint8_t
{
    kPosition,
    kRotation,
    kScale,
};

// One key of a curve: a value with its incoming and outgoing slopes, per component (three for
// position and scale, four for a rotation quaternion).
struct AnimationKey
{
    float time = 0;
    float value[4] = {};
    float inTangent[4] = {};
    float outTangent[4] = {};
};

// The keys of one channel of one node, the node named by its path below the animated node ("" is the
// animated node itself).
struct AnimationClipCurve
{
    std::string path;
    AnimationChannel channel = AnimationChannel::kPosition;
    std::vector<AnimationKey> keys;  // sorted by time, no two at one time

    int32_t components() const { return channel == AnimationChannel::kRotation ? 4 : 3; }
    // Cubic Hermite between the keys around the time; the end keys hold outside them.
    void Evaluate(float time, float out[4]) const;
};

// A call a clip makes to the components of the animated node when a playing state's time crosses it.
struct AnimationEvent
{
    float time = 0;
    std::string functionName;
    int32_t intParameter = 0;
};

class AnimationClip final : public Object
{
    QUORV_TYPE(AnimationClip, Object)

public:
    float length = 0;
    float frameRate = 30;
    WrapMode wrapMode = WrapMode::Default;
    std::vector<AnimationClipCurve> curves;

    const std::vector<AnimationEvent>& events() const { return m_events; }
    // Keeps the events in time order; an event at a time the clip does not reach never fires.
    void AddEvent(AnimationEvent event);

    // The clip read from its ".anim.json" form; null with an engine log line when the text is not one.
    // Keys out of order, repeated or not finite are left out with a warning.
    static std::unique_ptr<AnimationClip> Read(simdjson::dom::element root, std::string_view file);

private:
    std::vector<AnimationEvent> m_events;
};

}  // namespace QuorvEngine
