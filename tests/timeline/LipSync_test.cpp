/*
 * Checks the lookups behind lip movement: frames of a track by time, viseme weights within a
 * frame, and the table between phonemes and viseme indices. The track tests treat a time as a
 * frame number, the time divided by the frame spacing, so most edge cases are about rounding,
 * clamping and spacings that cannot be divided by. The remaining tests cover active spans and the
 * matching of phoneme codes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "timeline/AnnoPhonemeToVisemeIndexConverter.h"
#include "timeline/DialogAnimationFrame.h"
#include "timeline/DialogAnimationFrameElement.h"
#include "timeline/DialogAnimationTrack.h"
#include "timeline/PhonemeInfo.h"
#include "timeline/SpeechWord.h"
#include "timeline/Viseme.h"

namespace {

using EngineData::DialogAnimationFrame;
using EngineData::DialogAnimationTrack;

// Builds a frame with exactly one element; a test that needs more appends them itself. The frame
// owns its elements, and AddFrame takes over the frame.
std::unique_ptr<DialogAnimationFrame> Frame(float time, int32_t viseme = 0, float weight = 0.0f)
{
    auto frame = std::make_unique<DialogAnimationFrame>();
    frame->Time = time;
    auto element = std::make_unique<EngineData::DialogAnimationFrameElement>();
    element->VisemeIndex = viseme;
    element->Weight = weight;
    frame->Elements.push_back(std::move(element));
    return frame;
}

// Frames at 0, 0.1, 0.2 and 0.3 s, added out of order: the track keeps them sorted.
void FourFrames(DialogAnimationTrack& track)
{
    for (float time : {0.3f, 0.0f, 0.2f, 0.1f})
        track.AddFrame(Frame(time));
}

TEST(LipSyncTest, InterpolatedFramesAroundATime)
{
    DialogAnimationTrack track;
    FourFrames(track);
    ASSERT_FLOAT_EQ(track.m_frames[1]->Time, 0.1f);
    struct Case
    {
        float time;
        int32_t index0, index1;
        float interp;
    };
    // With a spacing of 0.1, time 0.15 is frame number 1.5, which gives frames 1 and 2 at 0.5.
    // Numbers are cut towards zero, not down: -0.5 gives 0 and 1 with a fraction of -0.5, and -1.5
    // gives -1 and 0. Past the end both indices stay at 3 while the fraction is kept. Callers
    // therefore have to handle an index of -1 and a negative fraction.
    for (const Case& c : {Case{0.15f, 1, 2, 0.5f}, Case{0.3f, 3, 3, 0.0f}, Case{0.35f, 3, 3, 0.5f}, Case{-0.05f, 0, 1, -0.5f},
                          Case{-0.15f, -1, 0, -0.5f}})
    {
        DialogAnimationTrack::InterpFrames frames = track.GetInterpFrames(c.time);
        EXPECT_EQ(frames.index0, c.index0) << c.time;
        EXPECT_EQ(frames.index1, c.index1) << c.time;
        EXPECT_NEAR(frames.interp, c.interp, 1e-4f) << c.time;
    }
    // The single index is cut and limited the same way: -0.1 becomes frame 0, -2 is raised to -1,
    // and 50 is lowered to the last frame, 3.
    for (auto [time, index] : {std::pair{0.25f, 2}, std::pair{-0.01f, 0}, std::pair{-0.2f, -1}, std::pair{5.0f, 3}})
        EXPECT_EQ(track.GetFrameIndexAtTime(time), index) << time;
    EXPECT_EQ(track.GetFrameAtTime(0.25f), track.m_frames[2].get());
    // Index -1 means no frame, which this form reports as null.
    EXPECT_EQ(track.GetFrameAtTime(-0.2f), nullptr);
}

TEST(LipSyncTest, TracksWithoutAUsableSpacingAnswerNoFrame)
{
    DialogAnimationTrack empty;
    EXPECT_EQ(empty.GetInterpFrames(1.0f).index0, -1);
    EXPECT_EQ(empty.GetFrameIndexAtTime(1.0f), -1);

    // One frame gives no spacing to divide by, so it is the answer for every time tried, before or
    // after its own.
    DialogAnimationTrack one;
    one.AddFrame(Frame(0.5f));
    EXPECT_EQ(one.GetInterpFrames(-3.0f).index0, 0);
    EXPECT_EQ(one.GetInterpFrames(-3.0f).index1, 0);
    EXPECT_EQ(one.GetFrameIndexAtTime(100.0f), 0);

    // Equal times, a huge time or NaN would turn an infinite or NaN frame number into an integer.
    DialogAnimationTrack same;
    same.AddFrame(Frame(0.0f));
    same.AddFrame(Frame(0.0f));
    DialogAnimationTrack spaced;
    FourFrames(spaced);
    // Half a second over a spacing of 0 is infinite, and 3.0e38 / 0.1 exceeds the range of a
    // float. A large but finite frame number, as for 5 s above, still gives the last frame; these
    // give -1.
    for (auto [track, time] : {std::pair{&same, 0.5f}, std::pair{&spaced, 3.0e38f}, std::pair{&spaced, std::nanf("")}})
    {
        DialogAnimationTrack::InterpFrames frames = track->GetInterpFrames(time);
        EXPECT_EQ(frames.index0, -1) << time;
        EXPECT_EQ(frames.index1, -1) << time;
        EXPECT_EQ(frames.interp, 0.0f) << time;
        EXPECT_EQ(track->GetFrameIndexAtTime(time), -1) << time;
    }
}

TEST(LipSyncTest, ElementWeightIsTheFirstOfItsViseme)
{
    // Two elements share viseme 3 with weights 0.8 and 0.1. The first one found counts and they
    // are not added up; a viseme the frame lacks weighs 0.
    std::unique_ptr<DialogAnimationFrame> frame = Frame(0.0f, 3, 0.8f);
    auto second = std::make_unique<EngineData::DialogAnimationFrameElement>();
    second->VisemeIndex = 3;
    second->Weight = 0.1f;
    frame->Elements.push_back(std::move(second));
    EXPECT_FLOAT_EQ(frame->GetElementWeight(3), 0.8f);
    EXPECT_EQ(frame->GetElementWeight(4), 0.0f);
}

TEST(LipSyncTest, PhonemesConvertToVisemesAndBack)
{
    using Converter = EngineData::AnnoPhonemeToVisemeIndexConverter;
    std::string error;
    int32_t index = -1;
    // Phoneme names are case sensitive: "TH" is in the table and "th" is not. A failed lookup
    // returns false and puts the name it looked for into the error text.
    EXPECT_TRUE(Converter::GetMSVisemeIndexFromPhoneme("TH", index, error));
    EXPECT_EQ(index, 17);
    EXPECT_FALSE(Converter::GetMSVisemeIndexFromPhoneme("th", index, error));
    EXPECT_EQ(error, "couldn't find the indicated phoneme in the conversion table: th");
    EXPECT_EQ(Converter::s_phonemeToVisemeMap.size(), 40u);

    std::string names;
    // Several phonemes can share a viseme, so the way back gives a comma-separated list and not
    // the phoneme one started from: "TH" leads to 17, and 17 leads to "DH, TH".
    EXPECT_TRUE(Converter::GetAnnoPhonemeFromMSVisemeIndex(16, names, error));
    EXPECT_EQ(names, "CH, j, SH, ZH");
    EXPECT_TRUE(Converter::GetAnnoPhonemeFromMSVisemeIndex(17, names, error));
    EXPECT_EQ(names, "DH, TH");
    EXPECT_FALSE(Converter::GetAnnoPhonemeFromMSVisemeIndex(22, names, error));
    EXPECT_EQ(error, "couldn't find the indicated viseme index in the conversion table: 22");
    // Every viseme 0..21 has a phoneme.
    for (int32_t viseme = 0; viseme <= 21; ++viseme)
        EXPECT_TRUE(Converter::GetAnnoPhonemeFromMSVisemeIndex(viseme, names, error)) << viseme;
}

TEST(LipSyncTest, SpansEndBeforeTheirEndAndPhonemesMatchByCode)
{
    // Start 1 and duration 0.5 cover 1.0 up to but not including 1.5, so back-to-back spans are
    // never active together. Strength is 1 unless given.
    EngineData::Viseme viseme(5, 1.0f, 0.5f);
    EXPECT_FLOAT_EQ(viseme.strength, 1.0f);
    EXPECT_TRUE(viseme.ActiveAtTime(1.0f));
    EXPECT_FALSE(viseme.ActiveAtTime(1.5f));
    EngineData::SpeechWord word;
    word.startTime = 2.0f;
    word.duration = 1.0f;
    EXPECT_FALSE(word.ActiveAtTime(3.0f));
    EXPECT_TRUE(word.ActiveAtTime(2.5f));

    // The code list has to match in full, both in length and order: the prefix {4} and the swapped
    // {9, 4} are refused.
    EngineData::PhonemeInfo info(EngineData::PhonemeType::kVoiced, EngineData::SpeechSoundType::kVowel, {4, 9}, "aI", 11);
    EXPECT_TRUE(info.IsMatch(std::vector<int32_t>{4, 9}));
    EXPECT_FALSE(info.IsMatch(std::vector<int32_t>{4}));
    EXPECT_FALSE(info.IsMatch(std::vector<int32_t>{9, 4}));
    EXPECT_EQ(info.GetDebugString(), "[aI]");
}

}  // namespace
