// The sample's journal opened in free roam by scripted input, as scripts/play runs it: reading the tide
// table on the mooring post writes the quay's diary page, which joins the day-0 page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetObjects.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/ImageConversion.h"
#include "tests/support/BrimorRun.h"
#include "tests/support/LogLines.h"

namespace {

class HarbourJournalTest : public BrimorTest::BrimorRunTest
{
protected:
    std::string Run(const std::string& script, const std::string& extra = {}, const std::string& seconds = "42")
    {
        const std::string persistent = m_folder + "/persistent" + std::to_string(m_runs++);
        const BrimorTest::RunResult run = BrimorTest::RunCommand("LC_ALL= LC_MESSAGES= LANG=en_GB.UTF-8 " +
                                                                 BrimorTest::HarbourRoadCommand(seconds, persistent, BrimorTest::RoadScript(script)) + " " +
                                                                 extra + " 2>&1");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return run.output;
    }

    int m_runs = 0;
};

TEST_F(HarbourJournalTest, TheJournalShowsTheDiaryPageThenABiographyTheSameWayEveryRun)
{
    const std::string output = Run("harbour-journal.txt");
    const std::string lines = BrimorTest::LinesStartingWith(output, {"Journal"});
    EXPECT_EQ(lines, BrimorTest::LinesStartingWith(Run("harbour-journal.txt"), {"Journal"}));
    for (const char* expected : {"Journal diary entries loaded: 2\n", "Journal biographies loaded: 2\n", "Journal page unlocked: E1_Diary_2_Quay\n",
                                 // The journal opens on the quay's page, the episode's own and the story's second, so
                                 // numbered 2 of 2.
                                 "Journal diary Page 2/2\n", "Journal opened on tab kDiary\n", "Journal cue UI_Diary_Open\n",
                                 "Journal page E1_Diary_QuayArt: label 1 \"Down on the quay.\"\n",
                                 // D, the keyboard's sideways axis, turns on round to the first page, the harbour steps.
                                 "Journal diary Page 1/2\nJournal cue UI_Page\nJournal page E1_Diary_StepsArt: label 1 \"Harbour steps, first night.\"\n",
                                 "Journal page E1_Diary_StepsArt: label 3 \"Pell waved from the quay as if he knew me.\"\n",
                                 // A click on the header row's People button goes over to the people tab.
                                 "Journal tab kPeople\n",
                                 "Journal cue UI_Page\n", "Journal people: 1 shown, 1 with pages\n", "Journal biography Pell\n",
                                 "Journal page PellArt: label 2 \"Ferryman's son, keeps the quay lamps lit.\"\n", "Journal cue UI_Diary_Close\n",
                                 "Journal closed, pages seen 2\n"})
        EXPECT_NE(lines.find(expected), std::string::npos) << expected << lines;
    // The locked biography lists no page.
    EXPECT_EQ(lines.find("Tolvi"), std::string::npos) << lines;
}

// Left open, the diary's page art and its counter draw inside their laid-out rectangles.
// The tab-right input steps from the diary over the people to the graffiti and places tabs.
TEST_F(HarbourJournalTest, TheTabRightInputReachesTheGraffitiAndPlacesTabs)
{
    const std::string output = Run("harbour-journal-tabs.txt");
    EXPECT_EQ(BrimorTest::LinesStartingWith(output, {"Journal tab", "Journal opened", "Journal locations", "Journal closed"}),
              "Journal opened on tab kDiary\n"
              "Journal tab kPeople\n"
              "Journal tab kGraffiti\n"
              "Journal locations: 0 with posters\n"
              "Journal tab kLocations\n"
              "Journal closed, pages seen 4\n")
        << output;
    EXPECT_EQ(output.find("error"), std::string::npos);
}

TEST_F(HarbourJournalTest, TheOpenDiaryDrawsItsFirstLabelAndTheCounter)
{
    const std::string picture = m_folder + "/journal.png";
    const std::string output = Run("harbour-journal-open.txt", "--ui-picture " + picture, "7");
    ASSERT_NE(output.find("ui picture " + picture + " written"), std::string::npos) << output;
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(QuorvEngine::FileSystem::ReadAllBytes(picture, bytes));
    QuorvEngine::Texture2D image;
    ASSERT_TRUE(QuorvEngine::ImageConversion::LoadPNG(image, bytes, "journal.png"));
    ASSERT_EQ(image.width, 1920);
    ASSERT_EQ(image.height, 1080);
    // Widget units are 1366 by 768 around the centre; rows run top down in the picture.
    auto letters = [&](float centreY, float halfHeight) {
        const float scale = 1080.0f / 768.0f;
        const int32_t top = static_cast<int32_t>(540.0f - (centreY + halfHeight) * scale);
        const int32_t bottom = static_cast<int32_t>(540.0f - (centreY - halfHeight) * scale);
        int32_t count = 0;
        for (int32_t y = top; y <= bottom; ++y) {
            for (int32_t x = 560; x <= 1360; ++x)
            {
                const QuorvEngine::Color pixel = image.GetPixel(x, 1079 - y);
                // The page's panel is dark; its letters are light.
                count += pixel.r > 0.7f && pixel.g > 0.7f && pixel.b > 0.7f ? 1 : 0;
            }
        }
        return count;
    };
    EXPECT_GT(letters(60.0f, 20.0f), 0) << "the first label";
    EXPECT_GT(letters(-300.0f, 16.0f), 0) << "the counter";
    EXPECT_EQ(letters(-200.0f, 20.0f), 0) << "no letters between them";
}

}  // namespace
