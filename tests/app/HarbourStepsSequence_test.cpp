// The harbour steps' sequence as the player sees and hears it: its timeline sounds (a music span, an
// inner monologue, a one-shot gull, a sound-control span, a state change, a game variable, a stop), and
// the keyed animation of the weather vane, the lantern and the bus stop camera, and the baked animation
// of Pell's mouth.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/BrimorRun.h"
#include "tests/support/LogLines.h"

namespace {

class HarbourStepsSequenceTest : public BrimorTest::BrimorRunTest
{
protected:
    std::string Run()
    {
        const std::string persistent = m_folder + "/persistent" + std::to_string(m_runs++);
        const BrimorTest::RunResult run =
            BrimorTest::RunCommand(BrimorTest::HarbourRoadCommand("20", persistent, BrimorTest::RoadScript("harbour-choice.txt")) + " 2>&1");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(BrimorTest::LinesStartingWith(run.output, {"Error", "error"}), "") << run.output;
        return run.output;
    }

    int m_runs = 0;
};

TEST_F(HarbourStepsSequenceTest, TheStepsTimelineSoundsStartChangeAndStopInTheirOrderTheSameWayEveryRun)
{
    const auto sounds = [](const std::string& output) {
        const std::string lines = BrimorTest::LinesStartingWith(
            output, {"Story node entered: ", "brimor: audio game variable ", "brimor: voice Harbour_Theme_M ", "brimor: voice Quenna_Thinks_Steps ",
                     "brimor: voice Gull_Cries "});
        const std::string steps = BrimorTest::LinesFrom(lines, "Story node entered: LookDownTheSteps");
        return steps.substr(0, steps.find("Story node entered: WaveBackAtPell"));
    };
    const std::string first = sounds(Run());
    EXPECT_EQ(first, "Story node entered: LookDownTheSteps\n"
                     // The music span names its sheet; the monologue and the one-shot take their categories'.
                     "brimor: voice Harbour_Theme_M of Global/Global starts\n"
                     "brimor: voice Quenna_Thinks_Steps of E1_S01_A/Monologue starts\n"
                     "brimor: voice Gull_Cries of E1_S01_A/SFX starts\n"
                     "brimor: voice Harbour_Theme_M of Global/Global takes Tide 0.70\n"
                     "brimor: voice Harbour_Theme_M of Global/Global plays with Mood Calm\n"
                     "brimor: voice Harbour_Theme_M of Global/Global goes to block 2 next\n"
                     "brimor: audio game variable HarbourRain is 0.60\n"
                     // The stop marker ends the gull long before its cue would.
                     "brimor: voice Gull_Cries of E1_S01_A/SFX stops\n"
                     "Story node entered: AskAboutTheFerry\n"
                     // The spans end with the sequence; their voices fade out as the choice comes up.
                     "brimor: voice Quenna_Thinks_Steps of E1_S01_A/Monologue stops\n"
                     "brimor: voice Harbour_Theme_M of Global/Global stops\n")
        << first;
    EXPECT_EQ(sounds(Run()), first);
}

// The bus's and the steps' scene and camera events that show little headless (the camera's look-ats,
// handheld sway and dimming, the vane riding the crane route and spinning faster, the lantern flaring, a group of events, a note to the authors,
// a pad's rumble, a change of the vane's light-probe use) play in their order on their clocks.
TEST_F(HarbourStepsSequenceTest, TheBusAndStepsSceneAndCameraEventsPlayInTheirOrder)
{
    const std::string output = Run();
    // Each sequence's own, as the two sequences meet within a frame.
    const std::string bus = BrimorTest::LinesStartingWith(output, {"brimor: story event BusStopCamera", "brimor: story event VaneRidesTheCrane ",
                                                                   "brimor: story event VaneSpinsFaster ", "brimor: story event LanternFlaresAsTheBusGoes "});
    EXPECT_EQ(bus,
              "brimor: story event BusStopCameraFindsTheLantern (CameraLookAtEvent) starts\n"
              "brimor: story event BusStopCameraWidens (KeyframeEvent) starts\n"
              "brimor: story event VaneRidesTheCrane (FollowPathEvent) starts\n"
              "brimor: story event VaneSpinsFaster (ScriptPropertyEvent) starts\n"
              "brimor: story event BusStopCameraInTheWind (CameraHandheldEvent) starts\n"
              "brimor: story event LanternFlaresAsTheBusGoes (LightIntensityEvent) starts\n"
              "brimor: story event BusStopCameraFollowsTheCrane (CameraLookAtFollowPathEvent) starts\n"
              "brimor: story event BusStopCameraFindsTheLantern (CameraLookAtEvent) ends\n"
              "brimor: story event BusStopCameraInTheWind (CameraHandheldEvent) ends\n"
              "brimor: story event LanternFlaresAsTheBusGoes (LightIntensityEvent) ends\n"
              "brimor: story event BusStopCameraDims (CameraTransitionEvent) starts\n"
              "brimor: story event VaneSpinsFaster (ScriptPropertyEvent) ends\n"
              "brimor: story event BusStopCameraFollowsTheCrane (CameraLookAtFollowPathEvent) ends\n"
              "brimor: story event BusStopCameraWidens (KeyframeEvent) ends\n"
              "brimor: story event VaneRidesTheCrane (FollowPathEvent) ends\n"
              "brimor: story event BusStopCameraDims (CameraTransitionEvent) ends\n");
    // A trial framing on the bus stop camera's track holds only its span.
    EXPECT_EQ(BrimorTest::LinesStartingWith(output, {"brimor: story event TrialFramingOfTheBus "}),
              "brimor: story event TrialFramingOfTheBus (TestCameraEvent) starts\n"
              "brimor: story event TrialFramingOfTheBus (TestCameraEvent) ends\n");
    // The weights of Pell's pointing arm come in once with the scene's story data, each found by its bone.
    EXPECT_EQ(BrimorTest::LinesStartingWith(output, {"brimor: bone weight set "}),
              "brimor: bone weight set PellsPointingArm holds 2 bones, Arm_R 0.75, Hand_R 0.25\n");
    const std::string steps = BrimorTest::LinesStartingWith(output, {"brimor: story event StepsWeather ", "brimor: story event NoteOnTheLantern ",
                                                                     "brimor: story event GustThroughThePad ", "brimor: story event VaneTakesTheProbes "});
    EXPECT_EQ(steps, "brimor: story event StepsWeather (TimelineGroupEvent) starts\n"
                     "brimor: story event NoteOnTheLantern (NoteEvent) starts\n"
                     "brimor: story event GustThroughThePad (ControllerRumbleEvent) is reached\n"
                     "brimor: story event VaneTakesTheProbes (ToggleLightProbesMarker) is reached\n"
                     "brimor: story event NoteOnTheLantern (NoteEvent) ends\n"
                     "brimor: story event StepsWeather (TimelineGroupEvent) ends\n");
}

// Pell's part by the bus and on the steps: a walk along the crane route, then a brighter face and a creased brow, his eyes on Quenna, his arm towards the
// ramp, a shift of weight, his wave and a step to the ramp; and the gull settled back to its idle.
TEST_F(HarbourStepsSequenceTest, PellsActorEventsAndTheGullsBehaviourPlayInTheirOrder)
{
    const std::string actors = BrimorTest::LinesStartingWith(Run(), {"brimor: story event Pell", "brimor: story event GullSettlesBackToIdle "});
    EXPECT_EQ(actors,
              // He paces the crane route as the bus pulls away.
              "brimor: story event PellPacesTheCraneRoute (AnimateOnPathEvent) starts\n"
              "brimor: story event PellPacesTheCraneRoute (AnimateOnPathEvent) ends\n"
              "brimor: story event PellBrightens (EmotionEvent) starts\n"
              "brimor: story event PellWatchesQuenna (ActorLookatEvent) starts\n"
              "brimor: story event PellWavesFromTheQuay (AnimationEvent) starts\n"
              "brimor: story event PellShiftsHisWeight (MotionDataEvent) starts\n"
              "brimor: story event PellsBrowCreases (WrinkleEvent) starts\n"
              "brimor: story event PellPointsAtTheRamp (PointAtEvent) starts\n"
              "brimor: story event PellShiftsHisWeight (MotionDataEvent) ends\n"
              "brimor: story event GullSettlesBackToIdle (BehaviorTimelineEvent) is reached\n"
              "brimor: story event PellBrightens (EmotionEvent) ends\n"
              "brimor: story event PellStepsToTheRamp (AnimateToSpotEvent) starts\n"
              "brimor: story event PellPointsAtTheRamp (PointAtEvent) ends\n"
              "brimor: story event PellsBrowCreases (WrinkleEvent) ends\n"
              "brimor: story event PellWavesFromTheQuay (AnimationEvent) ends\n"
              "brimor: story event PellWatchesQuenna (ActorLookatEvent) ends\n"
              "brimor: story event PellStepsToTheRamp (AnimateToSpotEvent) ends\n");
}

// Pell's mouth on the steps wears the baked animation that the content build baked from the clip
// PellMouthOnTheSteps (the level's BakedAnimation.json): over its 1 s the mouth root moves in a straight
// line from its rest at the origin to (0, -0.03, 0.012) and turns from none to 20 degrees about x, its two
// rotation keys (0, 0, 0, 1) and (sin 10, 0, 0, cos 10) = (0.173648, 0, 0, 0.984808) blended component by
// component and normalised, as every sampled clip is. Pell's own clips hold the mouth root at rest, and
// the baked pose is added to that, so at t seconds into the sequence the bone shows
//   position = (0, -0.03 t, 0.012 t),  rotation = normalise(0.173648 t, 0, 0, 1 - t + 0.984808 t);
// at t = 0.5, for one, (0, -0.015, 0.006) and (sin 5, 0, 0, cos 5) = (0.087156, 0, 0, 0.996195). The bake
// keeps positions to 1/3200 and rotation components to 1/23168, within the tolerances below. The road
// logs the bone on the first posed frame of each half of the 31 baked frames, with its t.
TEST_F(HarbourStepsSequenceTest, PellsMouthWearsTheBakedAnimationOfItsClip)
{
    const auto baked = [](const std::string& output) { return BrimorTest::LinesStartingWith(output, {"brimor: baked "}); };
    const std::string lines = baked(Run());
    std::vector<float> times;
    size_t start = 0;
    while (start < lines.size())
    {
        const size_t end = lines.find('\n', start);
        const std::string line = lines.substr(start, end - start);
        start = end + 1;
        float t = 0, p[3] = {}, q[4] = {};
        ASSERT_EQ(std::sscanf(line.c_str(), "brimor: baked Pell Mouth_Root at %f s of LookDownTheSteps: position (%f, %f, %f) rotation (%f, %f, %f, %f)",
                              &t, &p[0], &p[1], &p[2], &q[0], &q[1], &q[2], &q[3]),
                  8)
            << line;
        SCOPED_TRACE(line);
        times.push_back(t);
        EXPECT_NEAR(p[0], 0.0f, 2e-4f);
        EXPECT_NEAR(p[1], -0.03f * t, 2e-4f);
        EXPECT_NEAR(p[2], 0.012f * t, 2e-4f);
        const float x = 0.173648f * t, w = 1 - t + 0.984808f * t, length = std::sqrt(x * x + w * w);
        EXPECT_NEAR(q[0], x / length, 1e-4f);
        EXPECT_NEAR(q[1], 0.0f, 1e-4f);
        EXPECT_NEAR(q[2], 0.0f, 1e-4f);
        EXPECT_NEAR(q[3], w / length, 1e-4f);
    }
    ASSERT_EQ(times.size(), 2u) << lines;
    EXPECT_GT(times[0], 0.0f);
    EXPECT_LT(times[0], 0.1f) << "one of the sequence's first frames";
    EXPECT_GE(times[1], 0.5f);
    EXPECT_LT(times[1], 0.6f) << "one of the first frames of the second half";
    EXPECT_EQ(baked(Run()), lines);
}

// One logged sample of a keyed event: the time into its span and the numbers of its values in order.
struct KeyedSample
{
    float time = 0;
    std::vector<float> values;
};

std::vector<KeyedSample> Samples(const std::string& output, const std::string& event, const char* format, int count)
{
    std::vector<KeyedSample> samples;
    const std::string lines = BrimorTest::LinesStartingWith(output, {"brimor: keyed " + event + " at "});
    size_t start = 0;
    while (start < lines.size())
    {
        const size_t end = lines.find('\n', start);
        const std::string line = lines.substr(start, end - start);
        KeyedSample sample;
        sample.values.resize(8);
        float* v = sample.values.data();
        const int read = std::sscanf(line.c_str() + ("brimor: keyed " + event + " at ").size(), format, &sample.time, &v[0], &v[1], &v[2],
                                     &v[3], &v[4], &v[5], &v[6], &v[7]);
        EXPECT_EQ(read, count + 1) << line;
        sample.values.resize(static_cast<size_t>(count));
        samples.push_back(sample);
        start = end + 1;
    }
    return samples;
}

// Every curve of the sequence is authored as one polynomial over the 1-second span, then its end value
// held: a multiple of s(t) = 4t - 4t^2 (coefficients 0, -4, 4, 0 from the cube down), which rises from
// 0 to 1 at mid-span and comes back to 0 at its end, so that everything keyed ends where it began. Each
// value at t seconds into the span is worked out by hand from the authored offsets and scales:
//   vane position x = -4 + s (y 0, z 2.5), its turn about y = 90 s degrees;
//   lantern intensity = 1.4 - s;
//   lantern colour r 255, g = 196 - 100 s, b = 120 + 100 s, a 255, each cut to a whole number;
//   bus stop camera focal length = 35 - 15 s (in the bus's sequence before them).
// The road logs each event on the first evaluated frame of each quarter of its span, with its t.
TEST_F(HarbourStepsSequenceTest, TheVaneLanternAndCameraFollowTheirAuthoredCurves)
{
    const std::string output = Run();
    const auto vane = Samples(output, "VaneSwingsRound", "%f s: Vane.localPosition (%f, %f, %f) Vane.localRotation (%f, %f, %f) degrees", 6);
    const auto lantern = Samples(output, "LanternGutters", "%f s: HarbourLantern.intensity %f HarbourLantern.color (%f, %f, %f, %f)", 5);
    const auto camera = Samples(output, "BusStopCameraWidens", "%f s: BusStopCamera.focalLength %f", 1);
    ASSERT_EQ(vane.size(), 4u) << output;
    ASSERT_EQ(lantern.size(), 4u) << output;
    ASSERT_EQ(camera.size(), 4u) << output;
    for (size_t quarter = 0; quarter < 4; ++quarter)
    {
        SCOPED_TRACE("quarter " + std::to_string(quarter));
        const auto shape = [](float t) { return 4 * t - 4 * t * t; };
        const float t = vane[quarter].time;
        EXPECT_GE(t, 0.25f * static_cast<float>(quarter));
        EXPECT_LT(t, 0.25f * static_cast<float>(quarter) + 0.1f) << "one of the first frames of the quarter";
        const std::vector<float> position{-4 + shape(t), 0, 2.5f};
        const std::vector<float> turn{0, 90 * shape(t), 0};
        for (size_t i = 0; i < 3; ++i)
        {
            EXPECT_NEAR(vane[quarter].values[i], position[i], 0.002f) << i;
            EXPECT_NEAR(vane[quarter].values[3 + i], turn[i], 0.02f) << i;
        }
        const float tl = lantern[quarter].time;
        EXPECT_NEAR(lantern[quarter].values[0], 1.4f - shape(tl), 0.002f);
        EXPECT_EQ(lantern[quarter].values[1], 255);
        EXPECT_EQ(lantern[quarter].values[2], std::trunc(196 - 100 * shape(tl) + 1e-4f));
        EXPECT_EQ(lantern[quarter].values[3], std::trunc(120 + 100 * shape(tl) + 1e-4f));
        EXPECT_EQ(lantern[quarter].values[4], 255);
        EXPECT_NEAR(camera[quarter].values[0], 35 - 15 * shape(camera[quarter].time), 0.002f);
    }
    // The vane carries its creak with it: on the bus's sequence the voice rides the crane route with
    // the vane (which ends at (1.5, 0, 8), the creak 2.4 above it), then follows the keyed position out
    // towards x = -3 and back.
    const std::string creak = BrimorTest::LinesStartingWith(output, {"brimor: voice Vane_Creak "});
    EXPECT_EQ(creak.rfind("brimor: voice Vane_Creak of E1_S01_A/SFX starts in 3D at (", 0), 0u) << creak;
    const size_t crane = creak.find("brimor: voice Vane_Creak of E1_S01_A/SFX moves to (1.");
    const size_t out = creak.find("brimor: voice Vane_Creak of E1_S01_A/SFX moves to (-3.0", crane);
    const size_t back = creak.find("brimor: voice Vane_Creak of E1_S01_A/SFX moves to (-3.8", out);
    EXPECT_NE(crane, std::string::npos) << creak;
    EXPECT_NE(out, std::string::npos) << creak;
    EXPECT_NE(back, std::string::npos) << creak;
}

}  // namespace
