/*
 * Checks a light show from its raw bytes up to the fading lights. The first tests feed LightTrack
 * and LightShowManager::Read directly, with Floats building the byte form of a beat asset. The
 * fixture then wires one light, one set and one manager with a single song, and steps frames so
 * that song time drives the track, the track switches the set, and the set fades the light. The
 * tests read the fade back through the light's intensity.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "effects/LightShowLight.h"
#include "effects/LightShowLightSet.h"
#include "effects/LightShowManager.h"
#include "effects/LightTrack.h"
#include "engine/assets/AssetObjects.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Entity.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "game/master/GameMaster.h"
#include "tests/timeline/TimelineFixture.h"

namespace {

using QuorvEngine::Color;
using QuorvEngine::Entity;

// Writes each float as four bytes, lowest first, whatever the byte order of the host, because the
// bits are shifted out of an integer. 1.0f has the bits 0x3F800000 and becomes 00 00 80 3F.
std::vector<uint8_t> Floats(const std::vector<float>& values)
{
    std::vector<uint8_t> bytes(values.size() * 4);
    for (size_t i = 0; i < values.size(); ++i)
    {
        uint32_t bits = 0;
        std::memcpy(&bits, &values[i], 4);
        for (int b = 0; b < 4; ++b)
            bytes[i * 4 + static_cast<size_t>(b)] = static_cast<uint8_t>(bits >> (8 * b));
    }
    return bytes;
}

bool Read(const std::vector<uint8_t>& bytes, std::vector<LightTrack>& tracks, float& length)
{
    return LightShowManager::Read(tracks, bytes.data(), bytes.size(), length);
}

TEST(LightTrackTest, ATrackIsLitThroughEachSpanAndOffFromItsEnd)
{
    LightTrack track;
    // The values are pairs of start and length, so the track is lit from 1.0 to 1.5 and from 2.0
    // to 2.25. The first span still counts as lit at 1.5, while 2.25 is also the end time of the
    // whole track and is off.
    track.m_pulses = {1.0f, 0.5f, 2.0f, 0.25f};
    track.Initialize();
    EXPECT_FLOAT_EQ(track.m_endTime, 2.25f);
    struct Case { float t; bool lit; };
    const Case cases[] = {{0.0f, false}, {0.99f, false}, {1.0f, true}, {1.25f, true}, {1.5f, true},  {1.51f, false},
                          {2.0f, false}, {2.1f, true},   {2.25f, false}, {3.0f, false}};
    for (const Case& c : cases)
        EXPECT_EQ(track.Update(c.t), c.lit) << c.t;

    // Restarted while lit, the value stands until the first span starts again.
    LightTrack held;
    held.m_pulses = {1.0f, 0.5f, 2.0f, 0.25f};
    held.Initialize();
    held.Update(1.2f);
    held.Initialize();
    // 0.5 lies before the first span, so true can only be left over from the update at 1.2. At 1.7
    // the first span has passed and the value is worked out afresh.
    EXPECT_TRUE(held.Update(0.5f));
    EXPECT_FALSE(held.Update(1.7f));

    LightTrack empty;
    empty.Initialize();
    EXPECT_FALSE(empty.Update(0.0f));
}

TEST(LightShowReaderTest, BeatAssetsAreReadAndTheirCountsNeverTrustedBeyondTheBytes)
{
    std::vector<LightTrack> tracks;
    float length = 0.0f;
    // The layout is a track count, then for each track a count of values and the values
    // themselves. Here the tracks hold four and two values and end at 2.25 and at 0.5 + 3.0 = 3.5.
    ASSERT_TRUE(Read(Floats({2, 4, 1.0f, 0.5f, 2.0f, 0.25f, 2, 0.5f, 3.0f}), tracks, length));
    ASSERT_EQ(tracks.size(), 2u);
    EXPECT_EQ(tracks[0].m_pulses, (std::vector<float>{1.0f, 0.5f, 2.0f, 0.25f}));
    EXPECT_FLOAT_EQ(length, 3.5f) << "the latest span end over all tracks, not the last track's";
    // 2.9 is cut to two tracks, and the two zeros are their value counts.
    ASSERT_TRUE(Read(Floats({2.9f, 0, 0}), tracks, length)) << "counts are truncated";
    EXPECT_EQ(tracks.size(), 2u);

    // The previous read left two tracks behind, so the checks in the loop also show that a refused
    // read clears its outputs. NaN and 1e30f have no defined conversion to an integer in C++, so a
    // count has to be checked while it is still a float.
    const std::vector<std::vector<float>> refused = {
        {},                       // no track count
        {3, 4, 1.0f},             // fewer values than claimed
        {1, 2, 1.0f},             // a pair cut short
        {2, 0},                   // a track missing
        {-1},                     // negative
        {std::nanf("")},          // not a number
        {1e30f},                  // far beyond the bytes
        {1, 1e9f, 0.0f},
    };
    for (const std::vector<float>& asset : refused)
    {
        EXPECT_FALSE(Read(Floats(asset), tracks, length)) << asset.size();
        EXPECT_TRUE(tracks.empty());
        EXPECT_FLOAT_EQ(length, 0.0f);
    }
    // Eight bytes hold the two floats, and the ninth fills no whole float.
    std::vector<uint8_t> ragged = Floats({1, 0});
    ragged.push_back(7);
    EXPECT_TRUE(Read(ragged, tracks, length)) << "trailing bytes are not part of any count";
}

class LightShowTest : public TimelineFixture
{
protected:
    void SetUp() override
    {
        TimelineFixture::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the lines below could use an engine that was never set up.
        if (HasFatalFailure())
            return;
        Entity* spot = Entity::Create("Spot", m_engine->entryScene());
        // Both nodes stay inactive until their fields are assigned, so whatever runs on activation
        // finds the references in place.
        spot->SetActive(false);
        m_main = spot->AddComponent<QuorvEngine::Light>();
        m_main->intensity = 4.0f;
        Entity* sphere = Entity::Create("Glow", m_engine->entryScene());
        sphere->transform()->SetParent(spot->transform());
        auto* glow = sphere->AddComponent<QuorvEngine::MeshRenderer>();
        QuorvEngine::Material* material = QuorvEngine::Material::Create();
        material->SetColor("_Color", Color(1.0f, 0.5f, 0.25f, 0.5f));
        glow->sharedMaterials = {material};
        m_light = spot->AddComponent<LightShowLight>();
        m_light->m_mainLight = m_main;
        m_light->m_glowSphere = glow;
        m_glow = glow;

        Entity* show = Entity::Create("Show", m_engine->entryScene());
        show->SetActive(false);
        m_set = show->AddComponent<LightShowLightSet>();
        m_set->m_lights = {m_light};
        m_manager = show->AddComponent<LightShowManager>();
        m_manager->m_allLights = m_set;
        m_manager->m_sets = {m_set};
        // One track with one span, lit from 1 s to 2 s, which also makes the song 2 s long.
        auto beats = std::make_unique<QuorvEngine::TextAsset>("Song0", Floats({1, 2, 1.0f, 1.0f}));
        m_manager->m_beatAssets = {QuorvEngine::AssetStore::Instance().AddLoose(std::move(beats))};
        show->SetActive(true);
        spot->SetActive(true);
    }

    float Level() const { return m_main->intensity / 4.0f; }

    QuorvEngine::Light* m_main = nullptr;
    QuorvEngine::MeshRenderer* m_glow = nullptr;
    LightShowLight* m_light = nullptr;
    LightShowLightSet* m_set = nullptr;
    LightShowManager* m_manager = nullptr;
};

TEST_F(LightShowTest, LightsFadeWithTheirTrackReverseMidFadeAndStandWhilePaused)
{
    Frames(1);
    EXPECT_EQ(m_manager->NumSongs(), 1);
    EXPECT_EQ(m_light->m_state, LightShowLight::State::kOff);
    EXPECT_FALSE(m_light->entity()->activeSelf());
    EXPECT_FLOAT_EQ(m_light->m_mainLightIntensitySaved, 4.0f) << "saved before the show turned it off";

    Frames(30);  // past 1 s: the track lights the set
    EXPECT_TRUE(m_set->m_enabled);
    EXPECT_TRUE(m_light->entity()->activeSelf());
    Frames(5);
    EXPECT_EQ(m_light->m_state, LightShowLight::State::kOn);
    EXPECT_FLOAT_EQ(m_main->intensity, 4.0f);
    EXPECT_EQ(m_glow->material()->GetColor("_Color"), Color(1.0f, 0.5f, 0.25f, 0.5f));

    // Off and on again inside one fade: it goes back from the level it reached. A set that is not
    // driven by a track switches the same way.
    LightShowLightSet* loose = m_light->entity()->AddComponent<LightShowLightSet>();
    loose->m_lights = {m_light};
    // The light is already on, so the flag is set by hand to match and the next call is a real
    // change.
    loose->m_enabled = true;
    loose->SetEnabled(false);
    Frames(2);
    const float reached = Level();
    // A full fade takes 0.15 s, so each frame moves the level by c_frame / 0.15. With frames of
    // 0.03 s, two frames would go from 1 to 0.6 and the next one back up to 0.8, with no jump to
    // either end.
    EXPECT_NEAR(reached, 1.0f - 2.0f * c_frame / 0.15f, 1e-4f);
    loose->SetEnabled(true);
    Frames(1);
    EXPECT_NEAR(Level(), reached + c_frame / 0.15f, 1e-4f);

    // Paused, song time and fades stand.
    m_light->TurnOff();
    // One frame puts the light in the middle of a fade, so a fade that ran on during the pause
    // would show in the level.
    Frames(1);
    const float songTime = m_manager->m_songTime;
    const float level = Level();
    m_master->PauseGame(true, GameMaster::ePauseCause::kPauseWindow, false);
    Frames(10);
    EXPECT_FLOAT_EQ(m_manager->m_songTime, songTime);
    EXPECT_FLOAT_EQ(Level(), level);
    m_master->PauseGame(false, GameMaster::ePauseCause::kPauseWindow, false);
    Frames(30);
    // Without looping, song time runs on past the song's length of 2 s.
    EXPECT_GT(m_manager->m_songTime, 2.0f);
    EXPECT_FALSE(m_set->m_enabled) << "after the last span";
    EXPECT_EQ(m_light->m_state, LightShowLight::State::kOff);

    // Looping restarts at the song's own length.
    m_manager->m_loop = true;
    Frames(2);
    EXPECT_LT(m_manager->m_songTime, 0.1f);
}

TEST_F(LightShowTest, MissingAssetsAreReportedAndTheirSongsDriveNothing)
{
    m_manager->m_beatAssets.push_back(nullptr);
    // The asset claims four tracks, and the first of them claims two values but has only one.
    auto shortAsset = std::make_unique<QuorvEngine::TextAsset>("Short", Floats({4, 2, 1.0f}));
    m_manager->m_beatAssets.push_back(QuorvEngine::AssetStore::Instance().AddLoose(std::move(shortAsset)));
    Frames(1);
    EXPECT_EQ(m_manager->NumSongs(), 3);
    // A song that could not be read keeps its place as an empty entry, so song numbers still match
    // asset positions.
    EXPECT_TRUE(m_manager->m_songs[1].empty());
    EXPECT_TRUE(m_manager->m_songs[2].empty());
    EXPECT_EQ(m_output.Errors().size(), 2u) << m_output.Dump();
    m_manager->StartSong(2);
    Frames(60);
    EXPECT_FALSE(m_set->m_enabled);

    Entity* bare = Entity::Create("BareShow", m_engine->entryScene());
    bare->AddComponent<LightShowManager>();
    // Clearing after the component is added limits the count to the two frames that follow. A
    // report in each frame would give two errors.
    m_output.Clear();
    Frames(2);
    EXPECT_EQ(m_output.Errors().size(), 1u) << m_output.Dump();
}

}  // namespace
