/*
 * Exercises the static preference store: number and string values, the defaults recorded during
 * set-up, the merge of a serialised payload and the restoring of defaults. Two flags steer it:
 * s_defaultsWritten closes the recording of defaults, and s_prefsInitialized marks the store as
 * ready. The tests flip these flags directly to move between phases, so the order of the writes
 * around them matters. As the state is static, the fixture resets it before and after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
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
    }
    void TearDown() override
    {
        // Mirrors SetUp in reverse, so the store is reset while the platform fixture is still in
        // place.
        OmbrelPrefs::ResetForTests();
        PlatformTestFolder::TearDown();
    }
    // Matches the type and the whole text exactly; a message that merely contains the text does
    // not count.
    bool Logged(LogType type, const std::string& text) const
    {
        for (const Message& m : m_messages)
            if (m.type == type && m.text == text)
                return true;
        return false;
    }
};

}  // namespace

TEST_F(OmbrelPrefsTest, ValuesWorkBeforeTheStoreIsReadyAndDefaultsAreTheFirstValuesOfTheSetUp)
{
    EXPECT_EQ(OmbrelPrefs::ReadNumber("VOLUME", 0.5f), 0.5f);
    // While this flag is false, the first write of a key also becomes its default. VOLUME is
    // written as 1.0 and then 0.25, so its default stays 1.0 and its current value is 0.25.
    OmbrelPrefs::s_defaultsWritten = false;
    OmbrelPrefs::WriteNumber("VOLUME", 1.0f);
    OmbrelPrefs::WriteNumber("VOLUME", 0.25f);
    OmbrelPrefs::WriteString("NAME", "Ada");
    OmbrelPrefs::s_defaultsWritten = true;
    OmbrelPrefs::WriteString("LATE", "x");
    EXPECT_EQ(OmbrelPrefs::ReadNumber("VOLUME", 0.5f), 0.25f);
    EXPECT_EQ(OmbrelPrefs::ReadString("NAME", "nobody"), "Ada");
    EXPECT_EQ(OmbrelPrefs::ReadString("VOLUME", "none"), "none") << "the other map";
    EXPECT_EQ(OmbrelPrefs::s_defaultFloatValues.at("VOLUME"), 1.0f);
    EXPECT_FALSE(OmbrelPrefs::s_defaultStringValues.contains("LATE"));
    EXPECT_EQ(CountErrors(), 0);

    struct Removal
    {
        bool number;
        const char* key;
        bool removed;
        // Empty means that the removal must log nothing at all.
        const char* warning;
    };
    // LATE was written after the defaults were closed, so it can go. VOLUME and NAME have defaults
    // and are refused with a warning, while an absent key returns false silently.
    const std::vector<Removal> removals = {
        {false, "LATE", true, ""},
        {false, "ABSENT", false, ""},
        {true, "VOLUME", false, "OmbrelPrefs.RemoveNumber: Cannot remove float key pair 'VOLUME' because they are default values"},
        {false, "NAME", false, "OmbrelPrefs.RemoveString: Cannot remove string key pair 'NAME' because they are default values"},
    };
    for (const Removal& r : removals)
    {
        m_messages.clear();
        // Lowered for each case to show that the call itself raises it, even when the removal is
        // refused or finds no key.
        OmbrelPrefs::s_dataChanged = false;
        EXPECT_EQ(r.number ? OmbrelPrefs::RemoveNumber(r.key) : OmbrelPrefs::RemoveString(r.key), r.removed) << r.key;
        EXPECT_TRUE(OmbrelPrefs::s_dataChanged) << r.key;
        EXPECT_EQ(*r.warning == '\0' ? m_messages.empty() : Logged(LogType::Warning, r.warning), true) << r.key;
    }

    // A default recorded once the store is ready is reported.
    OmbrelPrefs::s_prefsInitialized = true;
    OmbrelPrefs::s_defaultsWritten = false;
    OmbrelPrefs::WriteString("NEW", "Grace");
    EXPECT_TRUE(Logged(LogType::Warning,
                       "New default string value has been set after prefs have initialized. The default value for this "
                       "entry should be written early to ensure it exists in defaults when needed: NEW = Grace"));
}

TEST_F(OmbrelPrefsTest, APayloadMergesOverTheStoreAndDefaultsComeBackOnRequest)
{
    OmbrelPrefs::s_defaultsWritten = false;
    OmbrelPrefs::WriteNumber("CurrentSaveSlot", 0.0f);
    OmbrelPrefs::WriteString("PF_LANG_CODE", "EN");
    OmbrelPrefs::s_defaultsWritten = true;
    OmbrelPrefs::WriteString("PLAYLIST", "gulls,\xC3\xA9toile");
    // The payload is a copy of its own, so it survives the reset below and can stand in for a file
    // from another run.
    const std::vector<uint8_t> payload = OmbrelPrefs::WriteToBuffer();
    // PLAYLIST holds a two-byte UTF-8 character, so this passes only if such text is escaped on
    // writing; the read further down expects the original bytes again.
    EXPECT_TRUE(std::all_of(payload.begin(), payload.end(), [](uint8_t byte) { return byte < 128; }));
    const std::string id = OmbrelPrefs::m_currentPrefs.uniqueId;
    EXPECT_FALSE(id.empty());
    OmbrelPrefs::WriteToBuffer();
    EXPECT_EQ(OmbrelPrefs::m_currentPrefs.uniqueId, id) << "the id is kept";

    // A file from an older version knows fewer keys; one from a newer one more.
    OmbrelPrefs::ResetForTests();
    OmbrelPrefs::s_defaultsWritten = false;
    OmbrelPrefs::WriteNumber("CurrentSaveSlot", 0.0f);
    OmbrelPrefs::WriteNumber("BrightnessAdjust", 1.0f);
    OmbrelPrefs::s_defaultsWritten = true;
    // Keys in the payload are added or replaced and the others stay: PLAYLIST arrives, while
    // BrightnessAdjust, which the payload lacks, keeps its 1.0.
    OmbrelPrefs::ReadFromBuffer(payload);
    // The fallback of -1 differs from the stored 1.0, so a lost key can't pass for a kept one.
    EXPECT_EQ(OmbrelPrefs::ReadNumber("BrightnessAdjust", -1.0f), 1.0f);
    EXPECT_EQ(OmbrelPrefs::ReadString("PLAYLIST", ""), "gulls,\xC3\xA9toile");
    EXPECT_TRUE(Logged(LogType::Log, "=================================================Loaded Prefs"));

    // Bytes of another kind merge nothing.
    const std::string otherClass = std::string("PBL\xAA", 4) + std::string(8, '\0');
    OmbrelPrefs::ReadFromBuffer(std::span(reinterpret_cast<const uint8_t*>(otherClass.data()), otherClass.size()));
    // Five bytes leave out the literal's terminating zero.
    OmbrelPrefs::ReadFromBuffer(std::span(reinterpret_cast<const uint8_t*>("{oops"), 5));
    EXPECT_EQ(OmbrelPrefs::ReadString("PLAYLIST", ""), "gulls,\xC3\xA9toile");

    // Restoring before the store is ready is refused; afterwards keys without a default go.
    OmbrelPrefs::RestoreDefaults();
    EXPECT_TRUE(Logged(LogType::Error, "Cannot call RestoreDefaults() on OmbrelPrefs if the OmbrelPrefs system has not yet initialized."));
    int notices = 0;
    // Subscribed after the refused restore, so the two notices expected below come from the calls
    // that follow.
    OmbrelPrefs::onPrefsInitialized.Subscribe(&notices, [&notices] { ++notices; });
    OmbrelPrefs::PrefsInitializedOnLoad();
    EXPECT_TRUE(OmbrelPrefs::s_prefsInitialized);
    // Moves the value away from its default of 1.0, which gives the restore something to undo.
    OmbrelPrefs::WriteNumber("BrightnessAdjust", 0.5f);
    OmbrelPrefs::RestoreDefaults();
    EXPECT_EQ(notices, 2);
    EXPECT_EQ(OmbrelPrefs::ReadNumber("BrightnessAdjust", -1.0f), 1.0f);
    EXPECT_FALSE(OmbrelPrefs::HasStringKey("PLAYLIST"));
    EXPECT_FALSE(OmbrelPrefs::HasStringKey("PF_LANG_CODE")) << "recorded in another run, so no default here";
}

TEST_F(OmbrelPrefsTest, SaveNeedsTheSaveSystem)
{
    OmbrelPrefs::WriteString("PF_LANG_CODE", "DE");
    OmbrelPrefs::Save();
    EXPECT_TRUE(Logged(LogType::Error, "OmbrelPrefs can't save because gamemaster or savemanager is null"));
    // A failed save leaves the change flag raised, so the unsaved value is still marked as
    // pending.
    EXPECT_TRUE(OmbrelPrefs::s_dataChanged);
}
