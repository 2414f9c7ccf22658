#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/master/GameMaster.h"
#include "save/OmbrelPrefs.h"
#include "support/PlatformTestFolder.h"

using namespace QuorvEngine;

namespace {

class OmbrelPrefsTest : public PlatformTestFolder
{
protected:
    void SetUp() override
    {
        PlatformTestFolder::SetUp();
        OmbrelPrefs::ResetForTests();
        PlayerPrefs::SetInMemoryOnly(true);
    }
    void TearDown() override
    {
        OmbrelPrefs::ResetForTests();
        PlatformTestFolder::TearDown();
    }
    bool Logged(LogType type, const std::string& text) const
    {
        for (const Message& m : m_messages)
            if (m.type == type && m.text == text)
                return true;
        return false;
    }
};

}  // namespace

TEST_F(OmbrelPrefsTest, BeforeThePreferencesAreAvailableReadsGiveTheDefaultAndWritesStoreNothing)
{
    EXPECT_EQ(OmbrelPrefs::ReadNumber("VOLUME", 0.5f), 0.5f);
    EXPECT_EQ(OmbrelPrefs::ReadString("NAME", "nobody"), "nobody");
    OmbrelPrefs::WriteNumber("VOLUME", 1.0f);
    OmbrelPrefs::WriteString("NAME", "Ada");
    EXPECT_TRUE(Logged(LogType::Error, "OmbrelPrefs.ReadNumber: Cannot read number, prefs have not been initialized"));
    EXPECT_TRUE(Logged(LogType::Error, "OmbrelPrefs.ReadString: Cannot read string, prefs have not been initialized"));
    EXPECT_TRUE(Logged(LogType::Error, "OmbrelPrefs.WriteNumber: Cannot write number, prefs have not been initialized"));
    EXPECT_TRUE(Logged(LogType::Error, "OmbrelPrefs.WriteString: Cannot write string, prefs have not been initialized"));

    OmbrelPrefs::s_prefsInitialized = true;
    EXPECT_EQ(OmbrelPrefs::ReadNumber("VOLUME", 0.5f), 0.5f);
    EXPECT_EQ(OmbrelPrefs::ReadString("NAME", "nobody"), "nobody");
}

TEST_F(OmbrelPrefsTest, ValuesReadBackAndAFirstLateStringIsReportedAsANewDefault)
{
    OmbrelPrefs::s_prefsInitialized = true;
    OmbrelPrefs::WriteNumber("VOLUME", 0.25f);
    OmbrelPrefs::WriteString("NAME", "Ada");
    OmbrelPrefs::WriteString("NAME", "Grace");
    EXPECT_EQ(OmbrelPrefs::ReadNumber("VOLUME", 1.0f), 0.25f);
    EXPECT_EQ(OmbrelPrefs::ReadString("NAME", ""), "Grace");
    EXPECT_TRUE(Logged(LogType::Warning,
                       "New default string value has been set after prefs have initialized. The default value for this "
                       "entry should be written early to ensure it exists in defaults when needed: NAME = Ada"));
    int warnings = 0;
    for (const Message& m : m_messages)
        warnings += m.type == LogType::Warning ? 1 : 0;
    EXPECT_EQ(warnings, 1);
}

TEST_F(OmbrelPrefsTest, SaveNeedsTheGameAndPersistsTheValues)
{
    OmbrelPrefs::s_prefsInitialized = true;
    OmbrelPrefs::s_defaultsWritten = true;
    OmbrelPrefs::WriteString("PF_LANG_CODE", "DE");
    OmbrelPrefs::WriteNumber("VOLUME", 0.75f);
    OmbrelPrefs::Save();
    EXPECT_TRUE(Logged(LogType::Error, "OmbrelPrefs can't save because gamemaster or savemanager is null"));
    EXPECT_FALSE(PlayerPrefs::HasKey("PF_LANG_CODE"));

    Engine engine;
    Entity::Create("GameMaster")->AddComponent<GameMaster>();
    OmbrelPrefs::Save();
    EXPECT_EQ(PlayerPrefs::GetString("PF_LANG_CODE"), "DE");
    EXPECT_EQ(PlayerPrefs::GetFloat("VOLUME"), 0.75f);
}
