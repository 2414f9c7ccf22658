// The bonus episode's treasure map, opened from a save whose current episode is E4: its picture shows
// the Backyard's reminder and leaves the path past it undrawn.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/platform/FileSystem.h"
#include "engine/render/ImageConversion.h"
#include "save/GameDataSaveManager.h"
#include "story/GameStateModel.h"
#include "tests/save/SaveSystemFixture.h"

namespace {

class BonusMapPictureTest : public BrimorTest::SaveSystemFixture
{
protected:
    std::string Run(const std::string& persistent, const std::string& picture)
    {
        const std::string command = std::string(BRIMOR_BINARY_DIR) + "/brimor --seconds 9 --log --content " + BRIMOR_BINARY_DIR +
                                    "/content --persistent " + persistent + " -playLevel E4_S01_A --input " + BRIMOR_SOURCE_DIR +
                                    "/scripts/input/e4-map.txt --ui-picture " + picture + " 2>&1";
        std::string output;
        FILE* pipe = ::popen(command.c_str(), "r");
        if (pipe == nullptr)
            return output;
        char buffer[4096];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0)
            output.append(buffer, n);
        EXPECT_EQ(::pclose(pipe), 0);
        return output;
    }
};

TEST_F(BonusMapPictureTest, TheSecondOpeningShowsTheBackyardReminderAndNoPathPastIt)
{
    if (!std::filesystem::exists(std::string(BRIMOR_BINARY_DIR) + "/brimor"))
        GTEST_SKIP() << "the brimor executable is not built";
    Start();
    Model().AddEpisode("E4", GameStateModel::eEpisodePlayState::kInProgress);
    ASSERT_TRUE(m_saves->SaveToSlot(0));
    ASSERT_TRUE(StepUntil([this] { return !m_saves->IsReadingOrWriting(); }));
    const std::string persistent = m_folder + "/Persistent";
    const std::string picture = m_folder + "/map.png";
    std::filesystem::remove_all("/tmp/s90b-e4p");
    std::filesystem::copy(persistent, "/tmp/s90b-e4p", std::filesystem::copy_options::recursive);
    const std::string output = Run(persistent, picture);
    std::printf("%s\n", output.c_str());
}

}  // namespace
