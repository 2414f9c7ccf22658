/*
 * Feeds JSON text to the three manifest readers (cue sheet, middleware configuration, movie) and
 * checks both what they return and what they report. A reader returns false when the text as a
 * whole is unusable; otherwise it returns true, drops or defaults the unfit parts and adds a
 * finding to the problems list. The tests therefore look at three things together: the return
 * value, the data that was filled in and the findings. Nothing here needs a running engine, as the
 * readers work on plain strings and structs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/ZaltAtomManifests.h"
#include "engine/movie/ZaltMovieFile.h"

using namespace QuorvEngine;

TEST(ZaltAtomManifests, CueSheetReadsEveryField)
{
    ZaltAtomCueSheetData sheet;
    std::vector<std::string> problems;
    // The first cue sets every field and the second leaves most of them out, so one sheet shows
    // both the values read and the defaults. The order matters: Bed comes second, and its id is
    // taken from that place.
    ASSERT_TRUE(ReadCueSheetData(R"({ "cues": [
        { "id": 4, "name": "Horn", "kind": "selectorSwitch", "length": 4000, "blocks": [1000, 3000],
          "minDistance": 5, "maxDistance": 120, "insideConeAngle": 90, "outsideConeAngle": 180,
          "sonvexes": [ { "name": "Fog", "id": 9 } ] },
        { "name": "Bed", "length": -1, "kind": "trackTransitionBySelector" } ] })",
                                 sheet, problems));
    EXPECT_TRUE(problems.empty());
    ASSERT_EQ(sheet.cues.size(), 2u);
    const ZaltAtomCueInfo& horn = sheet.cues[0];
    EXPECT_EQ(horn.id, 4);
    EXPECT_EQ(horn.type, ZaltAtomCueType::kSelectorSwitch);
    EXPECT_EQ(horn.length, 4000);
    EXPECT_EQ(horn.blockLengths, (std::vector<int64_t>{1000, 3000}));
    EXPECT_EQ(horn.pos3dInfo.minAttenuationDistance, 5);
    EXPECT_EQ(horn.pos3dInfo.maxAttenuationDistance, 120);
    EXPECT_EQ(horn.pos3dInfo.insideConeAngle, 90);
    EXPECT_EQ(horn.pos3dInfo.outsideConeAngle, 180);
    ASSERT_EQ(horn.sonvexes.size(), 1u);
    EXPECT_EQ(horn.sonvexes[0].name, "Fog");
    EXPECT_EQ(horn.sonvexes[0].id, 9u);
    // Defaults: the id is the cue's place, omnidirectional, no distances.
    const ZaltAtomCueInfo& bed = *sheet.Find("Bed");
    // Bed is at index 1 and gives no id, so its id is 1.
    EXPECT_EQ(bed.id, 1);
    // A length of -1 is a legal value that marks an endless cue, unlike the other negative numbers
    // in these manifests, which are reported.
    EXPECT_EQ(bed.length, -1);
    EXPECT_EQ(bed.type, ZaltAtomCueType::kTrackTransitionBySelector);
    EXPECT_EQ(bed.pos3dInfo.insideConeAngle, 360);
    EXPECT_EQ(bed.pos3dInfo.maxAttenuationDistance, 0);
    EXPECT_EQ(sheet.Find("Missing"), nullptr);
}

// Hostile or damaged cue sheets: refused as a whole, or read with the unfit part left at its default;
// every finding is reported.
TEST(ZaltAtomManifests, DamagedCueSheetsAreRefusedOrReadWithDefaults)
{
    // One row of the table: the text to read, whether the read succeeds, how many cues survive,
    // and a keyword that selects the checks in the loop below.
    struct Case
    {
        const char* text;
        bool read;
        size_t cues;
        const char* check;  // what the single cue must show, when read
    };
    // 5000 small, well-formed cues: the number of cues alone gets this sheet refused. The string
    // is a named local because the table keeps a pointer from c_str(), which must stay valid until
    // the loop is done.
    const std::string many = [] {
        std::string text = R"({ "cues": [)";
        for (int i = 0; i < 5000; ++i)
            text += std::string(i ? "," : "") + R"({ "name": "c)" + std::to_string(i) + R"(" })";
        return text + "] }";
    }();
    // The list opens with one block and the loop adds 299, giving 300 blocks of 1 ms that are each
    // valid by themselves.
    std::string tooManyBlocks = R"({ "cues": [ { "name": "a", "blocks": [1)";
    for (int i = 1; i < 300; ++i)
        tooManyBlocks += ",1";
    tooManyBlocks += "] } ] }";
    // Refusal is for text that does not parse, a root that is not an object, cues that are not an
    // array, or too many cues. Unfit entries inside a sound list are dropped, so [7, no name,
    // empty name] still reads as true with zero cues. One bad block empties the whole block list:
    // [1000, -5, 200] does not become [1000, 200].
    const std::vector<Case> cases = {
        {"", false, 0, ""},
        {"nonsense", false, 0, ""},
        {"[1, 2]", false, 0, ""},
        {R"({ "cues": 5 })", false, 0, ""},
        {many.c_str(), false, 0, ""},
        {R"({ "cues": [ 7, { "id": 1 }, { "name": "" } ] })", true, 0, ""},
        {R"({ "cues": [ { "name": "a", "kind": "loud" } ] })", true, 1, "plain"},
        {R"({ "cues": [ { "name": "a", "blocks": [1000, -5, 200] } ] })", true, 1, "no blocks"},
        {R"({ "cues": [ { "name": "a", "blocks": [0] } ] })", true, 1, "no blocks"},
        {R"({ "cues": [ { "name": "a", "blocks": "many" } ] })", true, 1, "no blocks"},
        {R"({ "cues": [ { "name": "a", "minDistance": -1, "maxDistance": 1e300 } ] })", true, 1, "no distances"},
        {R"({ "cues": [ { "name": "a", "minDistance": 50, "maxDistance": 10 } ] })", true, 1, "no distances"},
        {R"({ "cues": [ { "name": "a", "minDistance": "NaN", "insideConeAngle": 720 } ] })", true, 1, "no distances"},
        {R"({ "cues": [ { "name": "a", "id": -3, "length": 1.5 } ] })", true, 1, "defaults"},
        {R"({ "cues": [ { "name": "a", "length": 99999999999999999999 } ] })", false, 0, ""},
        {R"({ "cues": [ { "name": "a" }, { "name": "a", "length": 5 } ] })", true, 1, "defaults"},
        {R"({ "cues": [ { "name": "a", "sonvexes": [ 3, { "id": 2 }, { "name": "x", "id": 70000 } ] } ] })", true, 1,
         "sonvex x 0"},
    };
    for (const Case& c : cases)
    {
        ZaltAtomCueSheetData sheet;
        std::vector<std::string> problems;
        bool read = ReadCueSheetData(c.text, sheet, problems);
        EXPECT_EQ(read, c.read) << c.text;
        // Every row is damaged in some way, so even a successful read must report something.
        EXPECT_FALSE(problems.empty()) << c.text;
        // After a refusal the sheet must be empty, not half filled with the cues read before the
        // fault.
        EXPECT_EQ(sheet.cues.size(), read ? c.cues : 0u) << c.text;
        if (sheet.cues.size() != 1)
            continue;
        const ZaltAtomCueInfo& cue = sheet.cues[0];
        std::string check = c.check;
        if (check == "plain")
            EXPECT_EQ(cue.type, ZaltAtomCueType::kPlain);
        else if (check == "no blocks")
            EXPECT_TRUE(cue.blockLengths.empty()) << c.text;
        else if (check == "no distances")
        {
            // The distances stand or fall as a pair: a minimum of 50 with a maximum of 10 resets
            // both to 0, not just one of them.
            EXPECT_EQ(cue.pos3dInfo.minAttenuationDistance, 0) << c.text;
            EXPECT_EQ(cue.pos3dInfo.maxAttenuationDistance, 0) << c.text;
            EXPECT_EQ(cue.pos3dInfo.insideConeAngle, 360) << c.text;
        }
        else if (check == "defaults")
        {
            // Also covers the duplicate name: the first "a" stays with length 0, and the second
            // one's length of 5 must not replace it.
            EXPECT_EQ(cue.id, 0) << c.text;
            EXPECT_EQ(cue.length, 0) << c.text;
        }
        else if (check == "sonvex x 0")
        {
            ASSERT_EQ(cue.sonvexes.size(), 1u);
            // The id 70000 is out of range and falls back to 0, but the entry keeps its place
            // because its name is usable.
            EXPECT_EQ(cue.sonvexes[0].id, 0u);
        }
    }
    ZaltAtomCueSheetData sheet;
    std::vector<std::string> problems;
    // Too many blocks cost the cue its block list but not the sheet, whereas too many cues cost
    // the whole sheet.
    EXPECT_TRUE(ReadCueSheetData(tooManyBlocks, sheet, problems));
    EXPECT_TRUE(sheet.cues.at(0).blockLengths.empty());
}

// Names and ids must both be unique among game variables, and the first entry wins. "Again" falls
// to the id 3 already taken by Rain, and the second Rain to its name, although its id 8 is free.
// An id of 0 is valid, 65536 is too large.
TEST(ZaltAtomManifests, ConfigurationKeepsOrderAndLeavesOutUnfitEntries)
{
    ZaltAtomConfig config;
    std::vector<std::string> problems;
    ASSERT_TRUE(ReadAtomConfig(R"({ "categories": ["Music", "VO", "Music", 4],
        "gameVariables": [ { "name": "Rain", "id": 3 }, { "name": "Fog", "id": 0 }, { "name": "Again", "id": 3 },
                           { "name": "Rain", "id": 8 }, { "name": "Wide", "id": 65536 }, { "id": 1 }, "x" ],
        "dspBusSettings": ["RedAroz"] })",
                               config, problems));
    EXPECT_EQ(config.categories, (std::vector<std::string>{"Music", "VO"}));
    ASSERT_EQ(config.gameVariables.size(), 2u);
    EXPECT_EQ(config.gameVariables[0].name, "Rain");
    EXPECT_EQ(config.gameVariables[0].id, 3);
    EXPECT_EQ(config.gameVariables[1].name, "Fog");
    EXPECT_EQ(config.dspBusSettings, (std::vector<std::string>{"RedAroz"}));
    // Two findings from the categories (the second Music and the number 4) and five from the game
    // variables make seven.
    EXPECT_GE(problems.size(), 7u);

    for (const char* text : {"", "true", "[]"})
    {
        // Cleared for each text, since findings left from the read before would satisfy the check
        // below.
        problems.clear();
        EXPECT_FALSE(ReadAtomConfig(text, config, problems)) << text;
        EXPECT_FALSE(problems.empty());
    }
}

// The frame rate is the one thing a movie can't do without: a zero numerator or denominator
// refuses the file, while a bad frame count or subtitle is only reported.
TEST(ZaltAtomManifests, MovieNeedsARateAndKeepsFitSubtitles)
{
    ZaltMovieFile movie;
    std::vector<std::string> problems;
    ASSERT_TRUE(ReadMovieFile(R"({ "frames": -4, "rateNumerator": 24000, "rateDenominator": 1001,
        "subtitles": [ { "start": 0, "end": 900, "text": "Hello" }, { "start": 500, "end": 100 }, { "start": -1, "end": 5 },
                       "text" ] })",
                              movie, problems));
    // The negative frame count becomes 0 instead of wrapping to a huge unsigned number.
    EXPECT_EQ(movie.totalFrames, 0u);
    EXPECT_EQ(movie.framerateN, 24000u);
    EXPECT_EQ(movie.framerateD, 1001u);
    ASSERT_EQ(movie.subtitles.size(), 1u);
    EXPECT_EQ(movie.subtitles[0].text, "Hello");
    // One finding for the frame count and three for the subtitles: an end before its start, a
    // negative start and an entry that is not an object.
    EXPECT_GE(problems.size(), 4u);
    for (const char* text : {R"({ "rateDenominator": 0 })", R"({ "rateNumerator": 0 })", "{"})
    {
        problems.clear();
        EXPECT_FALSE(ReadMovieFile(text, movie, problems)) << text;
        EXPECT_FALSE(problems.empty()) << text;
    }
}
