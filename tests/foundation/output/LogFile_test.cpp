/*
 * Pins how the log file's name and folder are put together from a base name, an extension, an
 * optional time stamp and the application data folder. The tests write these class-wide settings
 * directly and rely on the fixture to reset them.
 */
#include "foundation/output/LogFile.h"

#include <gtest/gtest.h>

#include <regex>

using CommonTools::LogFile;

namespace {
// The switches are class-wide; put them back after each test.
class LogFileTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        LogFile::BaseFileName.clear();
        LogFile::LogFileTime = false;
        LogFile::SetApplicationDataFolder({});
    }
};
} // namespace

TEST_F(LogFileTest, FileNameFromBaseNameAndExtension)
{
    EXPECT_EQ(LogFile::BuildFileName(), "log.txt");
    EXPECT_EQ(LogFile::BuildFileName(".csv"), "log.csv");
    LogFile::BaseFileName = "session";
    EXPECT_EQ(LogFile::BuildFileName(), "session.txt");
}

TEST_F(LogFileTest, TimeStampHasSixPlainDecimalParts)
{
    LogFile::LogFileTime = true;
    const std::string name = LogFile::BuildFileName();
    // Year, then month, day, hour, minute and second without leading zeros.
    const std::regex stamp(R"(log\.[0-9]{4}(\.(0|[1-9][0-9]?)){5}\.txt)");
    // regex_match must fit the whole name, so log.2024.3.7.14.5.0.txt passes, while a month
    // written as 03 fails: after the 0 the pattern wants a dot.
    EXPECT_TRUE(std::regex_match(name, stamp)) << name;
}

TEST_F(LogFileTest, OutputPathKeepsItsBackslashesAndNeedsAFolder)
{
    EXPECT_EQ(LogFile::GetLogOutputPath(), "\\Quillmoss\\Fablewick\\logs\\");
    LogFile::SetApplicationDataFolder("/data/user");
    EXPECT_EQ(LogFile::GetLogOutputPath(), "/data/user\\Quillmoss\\Fablewick\\logs\\");
    EXPECT_EQ(&LogFile::Singleton(), &LogFile::Singleton());
}
