// The sample's two phones driven by scripted input, as scripts/play runs them.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/BrimorRun.h"
#include "tests/support/LogLines.h"

namespace {

class HarbourSMSTest : public BrimorTest::BrimorRunTest
{
protected:
    std::string Run()
    {
        const std::string persistent = m_folder + "/persistent" + std::to_string(m_runs++);
        const BrimorTest::RunResult run = BrimorTest::RunCommand(
            "LC_ALL= LC_MESSAGES= LANG=en_GB.UTF-8 " + BrimorTest::HarbourRoadCommand("58", persistent, BrimorTest::RoadScript("harbour-sms.txt")) + " 2>&1");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return run.output;
    }

    int m_runs = 0;
};

TEST_F(HarbourSMSTest, TheBurnerPhoneAndTheJournalsMessagesShowTheirThreadsTheSameWayEveryRun)
{
    const std::string output = Run();
    const std::string lines = BrimorTest::LinesStartingWith(output, {"SMS", "Burner", "Journal"});
    EXPECT_EQ(lines, BrimorTest::LinesStartingWith(Run(), {"SMS", "Burner", "Journal"}));
    EXPECT_EQ(BrimorTest::LinesStartingWith(output, {"Error", "error"}), "") << output;
    // In order: the burner ping opens the phone on its thread, back lists it, Tab closes it; the
    // post's Look delivers the ferryman's thread, the journal opens on it and reveals it, back, close.
    size_t at = 0;
    for (const char* expected :
         {"SMS threads loaded: 2 contacts, 3 threads\n", "SMS burner thread E1_SMS_Vakko_Ping delivered at 0\n",
          "Burner phone opened on E1_SMS_Vakko_Ping\n", "SMS bubble TextMessage00 received burner height 155 new\n",
          "SMS bubble TextMessage01 received burner height 155 waiting\n", "Journal cue SMS_Write\n", "SMS typing TextMessage01 .\n",
          "SMS typing TextMessage01 ...\n", "Journal cue SMS_Receive\n", "SMS reveal done\n", "SMS contact row Old00 SMS_CHARACTER_VAKKO new 0\n",
          "Burner contacts 1\n", "Burner phone closed\n", "SMS thread E1_SMS_Ferry_Late delivered from sms_character_ferryman\n",
          "SMS conversation sms_character_ferryman\n", "SMS bubble TextMessage01 received height 211 new\n",
          "SMS bubble TextMessage03 sent height 211 waiting\n", "Journal opened on tab kSMS\n", "SMS conversation height 876 anchored bottom\n",
          "SMS typing TextMessage03 . (typing heard)\n", "SMS reveal done\n", "SMS contacts 1 (0 new)\n", "Journal cue SMS_Close\n"}) {
        const size_t found = lines.find(expected, at);
        EXPECT_NE(found, std::string::npos) << expected << lines;
        if (found != std::string::npos)
            at = found;
    }
}

}  // namespace
