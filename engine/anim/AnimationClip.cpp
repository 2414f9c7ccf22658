/*
 * Turns parsed JSON into an AnimationClip and evaluates its curves at a given time. Read goes
 * through the wrap mode, the curves and the events in that order; the first error ends the
 * parsing, is logged and gives null, while a key that is not finite or out of order costs only
 * that key. ReadCurve collects keys in strictly rising time and has FillSlopes complete them, and
 * Evaluate needs that order for its binary search. AddEvent keeps the events sorted, which
 * AnimationState::Advance counts on to leave its event loop early.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/JsonValues.h"
#include "engine/math/AnimationCurve.h"
#include "engine/platform/Debug.h"
#include "engine/reflect/TypeRegistry.h"

namespace QuorvEngine {

QUORV_REGISTER_ENUM(WrapMode, "QuorvEngine.WrapMode")
{
    type.Add("Default", WrapMode::Default)
        .Add("Once", WrapMode::Once)
        .Add("Loop", WrapMode::Loop)
        .Add("ClampForever", WrapMode::ClampForever);
}

QUORV_REGISTER_TYPE(AnimationClip, "QuorvEngine.AnimationClip", Object) {}

void AnimationClipCurve::Evaluate(float time, float out[4]) const
{
    const int32_t n = components();
    // A curve can end up with no keys, since ReadCurve may drop every one of them; it then
    // evaluates to zeros.
    if (keys.empty())
    {
        std::fill(out, out + 4, 0.0f);
        return;
    }
    if (time <= keys.front().time || keys.size() == 1)
    {
        std::copy(keys.front().value, keys.front().value + 4, out);
        return;
    }
    if (time >= keys.back().time)
    {
        std::copy(keys.back().value, keys.back().value + 4, out);
        return;
    }
    // The returns above leave a time strictly between the first and last key, so next is neither
    // begin() nor end() and next - 1 exists. A time equal to a key's picks that key as a: with
    // keys at 0, 1 and 2, time 1 gives a at 1, b at 2 and t = 0.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const AnimationKey& k) { return t < k.time; });
    const AnimationKey& b = *next;
    const AnimationKey& a = *(next - 1);
    const float span = b.time - a.time;
    // The span is above 0 because no two keys share a time; equal times would divide by zero here.
    const float t = (time - a.time) / span;
    for (int32_t i = 0; i < n; ++i)
        out[i] = AnimationCurve::Hermite(a.value[i], a.outTangent[i], b.value[i], b.inTangent[i], t, span);
    // Position and scale fill three components; the fourth is cleared so the caller's array holds
    // no stale value.
    for (int32_t i = n; i < 4; ++i)
        out[i] = 0;
}

void AnimationClip::AddEvent(AnimationEvent event)
{
    // upper_bound puts an event behind those already at the same time, so events of equal time
    // fire in the order they were added.
    auto at = std::upper_bound(m_events.begin(), m_events.end(), event.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    m_events.insert(at, std::move(event));
}

namespace {

bool ReadChannel(std::string_view text, AnimationChannel& out)
{
    if (text == "position")
        out = AnimationChannel::kPosition;
    else if (text == "rotation")
        out = AnimationChannel::kRotation;
    else if (text == "scale")
        out = AnimationChannel::kScale;
    else
        return false;
    return true;
}

bool Finite(const float* values, int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
        if (!std::isfinite(values[i]))
            return false;
    return true;
}

// Keys without slopes get the slope of the line through their neighbours (one-sided at the ends), so
// two keys make a straight line.
void FillSlopes(AnimationClipCurve& curve, const std::vector<uint8_t>& given)
{
    const size_t count = curve.keys.size();
    for (size_t k = 0; k < count; ++k)
    {
        if (given[k])
            continue;
        // At the ends the missing neighbour is the key itself. With values 0, 2 and 4 at times 0,
        // 1 and 3, the slopes are 2/1 = 2, then 4/3, then 2/2 = 1.
        const AnimationKey& before = curve.keys[k == 0 ? 0 : k - 1];
        const AnimationKey& after = curve.keys[k + 1 < count ? k + 1 : k];
        const float span = after.time - before.time;
        for (int32_t i = 0; i < 4; ++i)
        {
            // A lone key is its own neighbour on both sides, so the span is 0 and the slope stays
            // flat instead of dividing by zero.
            const float slope = span > 0 ? (after.value[i] - before.value[i]) / span : 0.0f;
            curve.keys[k].inTangent[i] = slope;
            curve.keys[k].outTangent[i] = slope;
        }
    }
}

bool ReadCurve(simdjson::dom::element e, AnimationClipCurve& curve, std::string_view file, std::string& error)
{
    std::string_view path, channel;
    simdjson::dom::array keys;
    // A curve without a path is allowed and drives the animated node itself.
    if (e["path"].get_string().get(path) != simdjson::SUCCESS)
        path = "";
    if (e["channel"].get_string().get(channel) != simdjson::SUCCESS || !ReadChannel(channel, curve.channel))
    {
        error = "a curve needs a \"channel\" of position, rotation or scale";
        return false;
    }
    if (e["keys"].get_array().get(keys) != simdjson::SUCCESS)
    {
        error = "a curve needs a \"keys\" list";
        return false;
    }
    curve.path = std::string(path);
    // The count depends on the channel, so it can be taken only after ReadChannel has set it.
    const int32_t n = curve.components();
    // Runs parallel to curve.keys: one flag per kept key, pushed together with it, so a dropped
    // key cannot shift the flags FillSlopes reads.
    std::vector<uint8_t> given;
    for (simdjson::dom::element k : keys)
    {
        AnimationKey key;
        if (!JsonNumberAt(k, "time", key.time) || !JsonFloatsAt(k, "value", key.value, static_cast<size_t>(n)))
        {
            error = "a key needs a \"time\" and a \"value\" of " + std::to_string(n) + " numbers";
            return false;
        }
        // Slopes count only when both tangents are there. A key with just one is treated as having
        // none, and FillSlopes overwrites both.
        const bool slopes = JsonFloatsAt(k, "inTangent", key.inTangent, static_cast<size_t>(n)) &&
                            JsonFloatsAt(k, "outTangent", key.outTangent, static_cast<size_t>(n));
        if (!std::isfinite(key.time) || !Finite(key.value, n) || (slopes && (!Finite(key.inTangent, n) || !Finite(key.outTangent, n))))
        {
            Debug::LogWarning("Clip " + std::string(file) + ": a key of \"" + curve.path + "\" is not a finite number; left out");
            continue;
        }
        // The comparison is with the last key kept, not the last one read: times 0, 2, 1, 3 keep
        // 0, 2 and 3. This is what makes the times strictly rising.
        if (!curve.keys.empty() && key.time <= curve.keys.back().time)
        {
            Debug::LogWarning("Clip " + std::string(file) + ": a key of \"" + curve.path + "\" at " + std::to_string(key.time) +
                              " is out of order or repeated; left out");
            continue;
        }
        curve.keys.push_back(key);
        given.push_back(slopes ? 1 : 0);
    }
    FillSlopes(curve, given);
    return true;
}

}  // namespace

std::unique_ptr<AnimationClip> AnimationClip::Read(simdjson::dom::element root, std::string_view file)
{
    auto clip = std::make_unique<AnimationClip>();
    // Doubles as the failure flag: while it is empty the next section is read, and once set the
    // later sections are skipped and the function ends in the log line and null.
    std::string error;
    float lengthValue = -1;
    const bool hasLength = JsonNumberAt(root, "length", lengthValue);
    JsonNumberAt(root, "frameRate", clip->frameRate);
    std::string_view wrap;
    if (root["wrapMode"].get_string().get(wrap) == simdjson::SUCCESS)
    {
        // The spellings are the same as in the WrapMode registration above; a new mode has to be
        // added in both places.
        static const std::pair<std::string_view, WrapMode> c_modes[] = {
            {"Default", WrapMode::Default}, {"Once", WrapMode::Once}, {"Loop", WrapMode::Loop}, {"ClampForever", WrapMode::ClampForever}};
        auto found = std::find_if(std::begin(c_modes), std::end(c_modes), [wrap](const auto& m) { return m.first == wrap; });
        if (found == std::end(c_modes))
            error = "unknown wrap mode \"" + std::string(wrap) + "\"";
        else
            clip->wrapMode = found->second;
    }
    simdjson::dom::array curves;
    if (error.empty() && root["curves"].get_array().get(curves) == simdjson::SUCCESS)
        for (simdjson::dom::element c : curves)
        {
            AnimationClipCurve curve;
            if (!ReadCurve(c, curve, file, error))
                break;
            clip->curves.push_back(std::move(curve));
        }
    simdjson::dom::array events;
    if (error.empty() && root["events"].get_array().get(events) == simdjson::SUCCESS)
        for (simdjson::dom::element e : events)
        {
            AnimationEvent event;
            std::string_view function;
            int64_t parameter = 0;
            if (!JsonNumberAt(e, "time", event.time) || !std::isfinite(event.time) ||
                e["functionName"].get_string().get(function) != simdjson::SUCCESS)
            {
                error = "an event needs a finite \"time\" and a \"functionName\"";
                break;
            }
            // The parameter is optional; without an integer here the event keeps 0.
            if (e["intParameter"].get_int64().get(parameter) == simdjson::SUCCESS)
                event.intParameter = static_cast<int32_t>(parameter);
            event.functionName = std::string(function);
            clip->AddEvent(std::move(event));
        }
    if (error.empty() && hasLength && !(std::isfinite(lengthValue) && lengthValue >= 0))
        error = "the length must be a finite number, 0 or more";
    if (!error.empty())
    {
        Debug::LogError("Clip " + std::string(file) + ": " + error);
        return nullptr;
    }
    // A given length wins, even when keys lie beyond it. Otherwise the clip lasts until its latest
    // key: curves ending at 1.5 and 2 give 2. Keys are sorted, so back() is each curve's latest,
    // and a clip without keys stays at length 0.
    if (hasLength)
        clip->length = lengthValue;
    else
        for (const AnimationClipCurve& curve : clip->curves)
            if (!curve.keys.empty())
                clip->length = std::max(clip->length, curve.keys.back().time);
    // A frame rate that is not finite or not above 0 is replaced with 30 rather than failing the
    // clip.
    if (!std::isfinite(clip->frameRate) || clip->frameRate <= 0)
        clip->frameRate = 30;
    return clip;
}

}  // namespace QuorvEngine
