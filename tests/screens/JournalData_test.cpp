/*
 * Checks what creating the journal window loads into the static tables of the diary and people
 * tabs. A test writes scrambled project files into the booted game's data folder first and creates
 * the window afterwards, because creation is what reads them. The entries live in statics of the
 * tab classes, so they are inspected there and not through the window. One test covers good data
 * with repeated and missing pieces, the other a project that cannot be read.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "foundation/files/Encrypto.h"
#include "screens/DiaryTabUI.h"
#include "screens/JournalWindow.h"
#include "screens/PeopleTabUI.h"
#include "story/CharacterBioObject.h"
#include "story/JournalObject.h"
#include "support/TestWindows.h"
#include "tests/game/master/GameMasterFixture.h"
#include "ui/windows/CWindowManager.h"

namespace {

// The journal's data projects as the packaged data folder holds them, scrambled; the journal
// window reads them once, when it is created.
class JournalDataTest : public GameMasterFixture
{
protected:
    void SetUp() override
    {
        GameMasterFixture::SetUp();
        ASSERT_NE(Boot(), nullptr);
        Frames(1);
    }

    // Runs the text through the game's own Encrypto and writes it in binary mode, so that no byte
    // is translated on the way. The DataScripts folder is not created here and has to exist
    // already.
    void Write(const std::string& file, const std::string& text)
    {
        std::vector<uint8_t> bytes(text.begin(), text.end());
        Encrypto::EncryptoIt(bytes);
        std::ofstream(m_folder + "/StreamingAssets/Data/DataScripts/" + file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    static std::string Project(const std::string& name, const std::string& children)
    {
        return R"({"$type":"PlotloomData.SceneProject","uniqueId":"journal-)" + name + R"(","nodeName":")" + name +
               R"(","m_children":[)" + children + "]}";
    }
    // The id joins name and day, so Page("Fog", 1) becomes "page-Fog1". The day is written as a
    // bare number and the dream scene as a string, empty unless one is given.
    static std::string Page(const std::string& name, int32_t day, const std::string& dream = {})
    {
        return R"({"$type":"PlotloomData.JournalObject","uniqueId":"page-)" + name + std::to_string(day) + R"(","nodeName":")" + name +
               R"(","m_children":[],"day":)" + std::to_string(day) + R"(,"dreamScene":")" + dream + R"("})";
    }

    // Creates a window manager only when there is none, so a second call in one test adds another
    // window under the same manager.
    JournalWindow* Journal()
    {
        if (CWindowManager::Singleton() == nullptr)
            QuorvEngine::Entity::Create("UI", m_engine->entryScene())->AddComponent<CWindowManager>();
        return BrimorTest::MakeWindow<JournalWindow>(m_engine->entryScene());
    }
};

TEST_F(JournalDataTest, EntriesLoadOnceWithStartPagesDreamScenesAndTheFirstOfARepeatedName)
{
    Write("Journals_DIALOG.et.bytes", Project("Journals_DIALOG", ""));
    Write("Journals.et.bytes", Project("Journals", Page("Steps", 0) + "," + Page("Quay", 1) + "," + Page("Fog", 1, "E1_Dream") + "," +
                                                       Page("Gate", 2, "e1_dream")));
    // The second episode's pair repeats a name; the third is not in the package.
    Write("E2_Journals.et.bytes", Project("E2_Journals", Page("STEPS", 3) + "," + Page("Cliff", 3)));
    Write("CharacterBios.et.bytes", Project("CharacterBios", R"({"$type":"PlotloomData.CharacterBioObject","uniqueId":"bio-pell",)"
                                                             R"("nodeName":"Pell","m_children":[],"unlockedAtStart":true})"));
    JournalWindow* journal = Journal();
    auto* diary = dynamic_cast<DiaryTabUI*>(journal->Tab(0));
    ASSERT_NE(diary, nullptr);
    std::vector<std::string> keys;
    for (const auto& [key, entry] : DiaryTabUI::s_journalData.m_entries)
        keys.push_back(key);
    // Keys are lower-cased node names in load order. STEPS folds onto steps and adds no key, which
    // leaves cliff at index 4. Quay opens day 1 at index 1 and fog shares that day, so day 2
    // starts at 3 and day 3 at 4.
    EXPECT_EQ(keys, (std::vector<std::string>{"steps", "quay", "fog", "gate", "cliff"}));
    EXPECT_EQ(DiaryTabUI::s_journalData.Find("steps")->day, 0) << "the first of a repeated name is kept";
    EXPECT_TRUE(m_output.HasWarning("STEPS")) << m_output.Dump();
    // Each day starts at the index of its first entry among all loaded ones.
    EXPECT_EQ(diary->m_startPage, (std::array<int32_t, 4>{0, 1, 3, 4}));
    // E1_Dream and e1_dream differ only in case and give one lower-case entry; pages with an empty
    // dream scene add none.
    EXPECT_EQ(diary->m_dreamScenes, (std::vector<std::string>{"e1_dream"}));
    ASSERT_EQ(PeopleTabUI::s_charBioData.m_entries.size(), 1u);
    EXPECT_FALSE(m_output.HasError("Unabled to load file")) << "a missing later episode is left out quietly";

    // A second window reads nothing again; an unlock in any letter case reaches the loaded entry.
    Journal();
    EXPECT_EQ(DiaryTabUI::s_journalData.m_entries.size(), 5u);
    DiaryTabUI::JournalPageUnlocked("qUAY");
    EXPECT_TRUE(DiaryTabUI::s_journalData.Find("quay")->ShouldShow());
    PeopleTabUI::CharBioUnlocked("nobody");
}

TEST_F(JournalDataTest, DamagedOrMissingProjectsLeaveTheirEntriesOut)
{
    // The broken text is scrambled like a good file, so what fails is reading it as a project, not
    // unscrambling it.
    Write("Journals.et.bytes", "{ not a project");
    JournalWindow* journal = Journal();
    EXPECT_TRUE(DiaryTabUI::s_journalData.m_entries.empty());
    EXPECT_TRUE(PeopleTabUI::s_charBioData.m_entries.empty());
    ASSERT_NE(journal->Tab(0), nullptr);
    // An unlock before anything is loaded finds nothing and sets nothing.
    DiaryTabUI::JournalPageUnlocked("Steps");
    PeopleTabUI::CharBioUnlocked("Pell");
}

}  // namespace
