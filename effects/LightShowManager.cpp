/*
 * Parses binary beat assets into tracks of lit spans and plays them against a song clock that
 * switches light sets. Start fills the song list and the length list together, so one index serves
 * both. StartSong rewinds the clock and the tracks, and Update advances the clock by the
 * pause-aware light time and passes each track's answer to the set at the same index.
 */
#include "effects/LightShowManager.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <fmt/format.h>

#include "engine/core/Time.h"
#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/output/Output.h"
#include "foundation/util/CallRecorder.h"
#include "game/master/GameMaster.h"

QUORV_REGISTER_TYPE(LightShowManager, "LightShowManager", QuorvEngine::Component)
{
    type.Field("m_allLights", &LightShowManager::m_allLights);
    type.Field("m_sets", &LightShowManager::m_sets);
    type.Field("m_beatAssets", &LightShowManager::m_beatAssets);
    type.Field("m_loop", &LightShowManager::m_loop);
}

namespace {

// The next little-endian float, when four bytes are left.
bool NextFloat(const uint8_t* bytes, size_t size, size_t& at, float& out)
{
    // The subtraction cannot wrap, because the offset moves only by 4 after this test and so never
    // passes the size.
    if (size - at < 4)
        return false;
    // Shifts build the value the same way on a machine of either byte order, and the copy turns
    // the bits into a float without breaking aliasing rules.
    const uint32_t bits = static_cast<uint32_t>(bytes[at]) | (static_cast<uint32_t>(bytes[at + 1]) << 8) |
                          (static_cast<uint32_t>(bytes[at + 2]) << 16) | (static_cast<uint32_t>(bytes[at + 3]) << 24);
    std::memcpy(&out, &bits, sizeof(out));
    at += 4;
    return true;
}

// A count as the asset gives it, truncated; refused when it is not a number, negative, or more than
// the floats left could hold.
bool NextCount(const uint8_t* bytes, size_t size, size_t& at, size_t& count)
{
    float value = 0.0f;
    // The finite test must come before the cast below, since converting NaN or infinity to an
    // integer is undefined.
    if (!NextFloat(bytes, size, at, value) || !std::isfinite(value) || value < 0.0f)
        return false;
    const double truncated = std::trunc(static_cast<double>(value));
    // The offset already stands past the count, so this measures only what follows it. With 20
    // bytes left, 5.9 is cut to 5 and passes, while 6 is refused. The bound also keeps the
    // caller's reserve and resize within what the asset could fill.
    if (truncated > static_cast<double>((size - at) / 4))
        return false;
    count = static_cast<size_t>(truncated);
    return true;
}

}  // namespace

bool LightShowManager::Read(std::vector<LightTrack>& tracks, const uint8_t* bytes, size_t size, float& songLength)
{
    tracks.clear();
    songLength = 0.0f;
    size_t at = 0;
    size_t trackCount = 0;
    if (bytes == nullptr || !NextCount(bytes, size, at, trackCount))
        return false;
    tracks.reserve(trackCount);
    for (size_t i = 0; i < trackCount; ++i)
    {
        LightTrack& track = tracks.emplace_back();
        size_t valueCount = 0;
        if (!NextCount(bytes, size, at, valueCount))
        {
            // Tracks read before the bad count go too, so a song is either whole or empty.
            tracks.clear();
            songLength = 0.0f;
            return false;
        }
        track.m_pulses.resize(valueCount);
        // The result needs no check: NextCount has made sure that this many floats are left.
        for (float& value : track.m_pulses)
            NextFloat(bytes, size, at, value);
        // The latest end wins, not the last one read: pairs (1, 2) and (4, 3) in one track and (5,
        // 0.5) in another give 7.
        for (size_t v = 0; v + 1 < valueCount; v += 2)
            songLength = std::max(songLength, track.m_pulses[v] + track.m_pulses[v + 1]);
        // Must follow the filling of the pulses, because the end time is derived from the last
        // pair.
        track.Initialize();
    }
    return true;
}

void LightShowManager::Awake() { s_instance = this; }

void LightShowManager::OnDestroy()
{
    // Another manager may have taken the slot in its own Awake, so only the current holder empties
    // it.
    if (s_instance == this)
        s_instance = nullptr;
}

void LightShowManager::Start()
{
    if (m_beatAssets.empty())
    {
        CommonTools::Output::ErrorMsg("LightShowManager.Start: there are no beat assets");
        return;
    }
    m_songs.clear();
    m_songLengths.clear();
    for (size_t i = 0; i < m_beatAssets.size(); ++i)
    {
        // Both entries are added before the asset is tested, so a null or refused asset keeps its
        // place and later songs keep their index. The two references hold only for this pass, as
        // the next emplace_back may move the elements.
        std::vector<LightTrack>& song = m_songs.emplace_back();
        float& length = m_songLengths.emplace_back(0.0f);
        const QuorvEngine::TextAsset* asset = m_beatAssets[i].get();
        if (asset == nullptr)
        {
            CommonTools::Output::ErrorMsg("LightShowManager.Start: beat asset {0} is null", i);
            continue;
        }
        if (!Read(song, asset->bytes().data(), asset->bytes().size(), length))
            CommonTools::Output::ErrorMsg("LightShowManager.Start: beat asset {0} ({1}) is shorter than its counts claim; its song has no tracks",
                                          i, asset->name());
    }
    // The index is 0 by default, so the first song plays without a StartSong call. It gets its
    // loop length here, as does a song chosen before the assets were parsed.
    if (m_activeSongIndex >= 0 && static_cast<size_t>(m_activeSongIndex) < m_songLengths.size())
        m_songLength = m_songLengths[static_cast<size_t>(m_activeSongIndex)];
    if (LightShowLightSet* all = m_allLights.get())
        for (const QuorvEngine::Ref<LightShowLight>& light : all->m_lights)
            if (LightShowLight* alive = light.get())
                alive->TurnOffImmediately();
}

void LightShowManager::StartSong(int32_t song)
{
    // Stored even when out of range: a negative index makes Update stop early, and one past the
    // songs lets the clock run but switches no set.
    m_activeSongIndex = song;
    m_songTime = 0.0f;
    if (CallRecorder::IsRecording())
        CallRecorder::Record(fmt::format("LightShowManager.StartSong {}", song));
    if (song < 0 || static_cast<size_t>(song) >= m_songs.size())
        return;
    m_songLength = static_cast<size_t>(song) < m_songLengths.size() ? m_songLengths[static_cast<size_t>(song)] : 0.0f;
    for (LightTrack& track : m_songs[static_cast<size_t>(song)])
        track.Initialize();
}

float LightShowManager::DeltaLightTime()
{
    const GameMaster* master = GameMaster::Instance();
    // Without a game master the game counts as running.
    s_deltaLightTime = master != nullptr && master->Paused() ? 0.0f : QuorvEngine::Time::deltaTime();
    return s_deltaLightTime;
}

void LightShowManager::Update()
{
    // Comes before the index test so that the shared light time stays current even when no song is
    // active.
    DeltaLightTime();
    if (m_activeSongIndex < 0)
        return;
    m_songTime += s_deltaLightTime;
    // The overshoot is dropped: with a length of 10, a clock at 10.02 restarts at 0, not at 0.02.
    if (m_loop && m_songTime > m_songLength)
        StartSong(m_activeSongIndex);
    if (static_cast<size_t>(m_activeSongIndex) >= m_songs.size())
        return;
    std::vector<LightTrack>& tracks = m_songs[static_cast<size_t>(m_activeSongIndex)];
    for (size_t i = 0; i < tracks.size(); ++i)
    {
        // The track is asked even when it has no set, so its position keeps up with the clock.
        const bool lit = tracks[i].Update(m_songTime);
        if (i < m_sets.size())
            if (LightShowLightSet* set = m_sets[i].get())
                set->SetEnabled(lit);
    }
}
