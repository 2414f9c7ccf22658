/*
 * Drives the OmbrelLanguage service from sheets on disk to looked-up texts and change notices.
 * Tests write small EN and DE sheets under the streaming assets folder, pick a language through
 * saved prefs, device or culture, and then check texts, log messages and callback counts. The
 * service and the prefs keep static state, so the fixture resets both around each test.
 * Post-change notices need an engine that steps frames, which RunningGame supplies. The last test
 * runs the real content build and reads its result through the same service.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/content/ContentBuilder.h"
#include "app/content/SheetWriter.h"
#include "engine/assets/Resources.h"
#include "engine/ui/Font.h"
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "foundation/files/FileUtils.h"
#include "engine/platform/CurrentCulture.h"
#include "foundation/text/OmbrelLanguage.h"
#include "game/master/GameMaster.h"
#include "save/OmbrelPrefs.h"
#include "support/PlatformTestFolder.h"
#include "support/BuildPaths.h"

using namespace QuorvEngine;
using BrimorContent::SheetEntry;

namespace {

// Gives each test an empty service, English as device language, en-GB as culture and the test
// folder as the place where sheets are looked up. With nothing else set, the language comes out as
// EN.
class OmbrelLanguageTest : public PlatformTestFolder
{
protected:
    void SetUp() override
    {
        // The base goes first because m_folder, used at the end of this method, belongs to it.
        PlatformTestFolder::SetUp();
        OmbrelLanguage::ResetForTests();
        OmbrelPrefs::ResetForTests();
        FileUtils::Reset();
        QuorvEngine::CurrentCulture::SetName("en-GB");
        Application::SetSystemLanguage(SystemLanguage::English);
        Application::SetStreamingAssetsPath(m_folder);
    }

    void TearDown() override
    {
        // Static state is cleared before the base tears down the folder it refers to. The device
        // language and the assets path are not restored here; SetUp assigns both again.
        OmbrelLanguage::ResetForTests();
        OmbrelPrefs::ResetForTests();
        QuorvEngine::CurrentCulture::Reset();
        FileUtils::Reset();
        PlatformTestFolder::TearDown();
    }

    void WriteSheet(const std::string& language, const std::string& fileName, const std::vector<SheetEntry>& entries)
    {
        std::vector<uint8_t> bytes;
        std::string error;
        // A failed ASSERT returns from this helper alone, so no bytes are written but the calling
        // test goes on.
        ASSERT_TRUE(BrimorContent::WriteSheet(entries, bytes, error)) << error;
        WriteBytes(language, fileName, bytes);
    }

    void WriteBytes(const std::string& language, const std::string& fileName, const std::vector<uint8_t>& bytes)
    {
        const std::string folder = m_folder + "/Localization/" + language;
        // Must also succeed for a folder that exists already, since several sheets go into the
        // same language folder. An existing file of the same name is replaced, which lets a test
        // change a sheet between loads.
        ASSERT_TRUE(FileSystem::CreateDirectory(folder));
        ASSERT_TRUE(FileSystem::WriteAllBytes(folder + "/" + fileName, bytes));
    }

    // The same keys have different texts in both languages, even "Okay" against "OK", so a lookup
    // shows which folder it was read from.
    void WriteEnglishAndGerman()
    {
        WriteSheet("EN", "global.lsb", {{"GLOBAL_CODE_OKAY", "Okay"}, {"GLOBAL_CODE_CANCEL", "Cancel"}});
        WriteSheet("DE", "global.lsb", {{"GLOBAL_CODE_OKAY", "OK"}, {"GLOBAL_CODE_CANCEL", "Abbrechen"}});
        WriteSheet("EN", "level01.lsb", {{"LEVEL01_CODE_DOOR", "The door"}});
        WriteSheet("DE", "level01.lsb", {{"LEVEL01_CODE_DOOR", "Die T\xC3\xBCr"}});
    }

    // Matches a part of the text, so tests need not repeat whole messages. Messages pile up over a
    // test; clear m_messages first to check a single step.
    bool Logged(LogType type, const std::string& fragment) const
    {
        for (const Message& m : m_messages)
            if (m.type == type && m.text.find(fragment) != std::string::npos)
                return true;
        return false;
    }

    std::string Log() const
    {
        std::string out;
        for (const Message& m : m_messages)
            out += m.text + "\n";
        return out;
    }
};

// Hosts the post-change routine, as the game master does in the game.
struct RunningGame
{
    // Declared first, so the engine exists before the constructor body creates an entity and adds
    // a component to it.
    Engine engine;
    GameMaster* master = nullptr;
    RunningGame()
    {
        master = Entity::Create("GameMaster")->AddComponent<GameMaster>();
        // The game master silences the engine log for release play; the tests read it.
        Debug::SetLogEnabled(true);
    }
    void Frame() { engine.Step(1 / 30.0f); }
};

// Registration takes the object's address together with the method. That pair identifies a
// callback: registering it twice counts once, and unregistering needs the same pair.
struct Counter
{
    int32_t calls = 0;
    void Count() { ++calls; }
};

}  // namespace

TEST_F(OmbrelLanguageTest, EveryKeyOfAToolWrittenSheetReadsBackWhateverTheCase)
{
    std::vector<SheetEntry> entries;
    // With the extra key the sheet holds 301 entries, more than one byte can count, so the second
    // byte of the entry count is in use (0x2D, 0x01).
    for (int32_t i = 0; i < 300; ++i)
        entries.push_back({"GLOBAL_CODE_ENTRY_" + std::to_string(i), "Text number " + std::to_string(i)});
    entries.push_back({"global_code_lower", "written in lower case"});
    WriteSheet("EN", "global.lsb", entries);
    WriteSheet("EN", "level01.lsb", {{"level01_code_door", "The door"}});

    // No sheet was loaded explicitly: the first lookup brings in the global sheet by itself.
    for (int32_t i = 0; i < 300; ++i)
        ASSERT_EQ(OmbrelLanguage::Get("GLOBAL_CODE_ENTRY_" + std::to_string(i)), "Text number " + std::to_string(i));
    EXPECT_EQ(OmbrelLanguage::Get("GLOBAL_CODE_LOWER"), "written in lower case");
    EXPECT_EQ(OmbrelLanguage::Get("Global_Code_Entry_7", "GLOBAL"), "Text number 7");

    // The file on disk is level01.lsb, so a sheet name in mixed case must still lead to the
    // lower-case file name.
    OmbrelLanguage::LoadLanguageSheet("LeVeL01");
    EXPECT_EQ(OmbrelLanguage::Get("Level01_Code_Door", "level01"), "The door");
    EXPECT_TRUE(OmbrelLanguage::Has("LEVEL01_CODE_DOOR", "LEVEL01"));
    EXPECT_EQ(CountErrors(), 0) << Log();
}

// Backslash with n or r, in either case, becomes one carriage return, while other backslashes stay
// as they are: \t in the path is not turned into a tab. Keys that differ only in case share one
// slot here, and the later entry replaces the earlier.
TEST_F(OmbrelLanguageTest, EscapedLineBreaksBecomeCarriageReturnsAndDoubledQuotesOne)
{
    WriteSheet("EN", "global.lsb",
               {{"BREAKS", "a\\nb\\rc\\Nd\\Re"},
                {"QUOTES", "Say \"\"hi\"\""},
                {"OTHER_BACKSLASH", "C:\\temp\\x"},
                {"DUPLICATE", "first"},
                {"duplicate", "second wins"}});
    EXPECT_EQ(OmbrelLanguage::Get("BREAKS"), "a\rb\rc\rd\re");
    EXPECT_EQ(OmbrelLanguage::Get("QUOTES"), "Say \"hi\"");
    EXPECT_EQ(OmbrelLanguage::Get("OTHER_BACKSLASH"), "C:\\temp\\x");
    EXPECT_EQ(OmbrelLanguage::Get("DUPLICATE"), "second wins");
}

TEST_F(OmbrelLanguageTest, GetFallsBackToGlobalAndHasDoesNot)
{
    WriteEnglishAndGerman();
    // An empty key is answered before any detection or loading starts, which the next line
    // confirms.
    EXPECT_EQ(OmbrelLanguage::Get(""), "");
    EXPECT_FALSE(OmbrelLanguage::initialized()) << "an empty key loads nothing";

    OmbrelLanguage::LoadLanguageSheet("level01");
    // Get looks in the named sheet first and then in global, while Has answers for the named sheet
    // alone. An empty sheet name means global.
    EXPECT_EQ(OmbrelLanguage::Get("GLOBAL_CODE_OKAY", "level01"), "Okay");
    EXPECT_FALSE(OmbrelLanguage::Has("GLOBAL_CODE_OKAY", "level01"));
    EXPECT_TRUE(OmbrelLanguage::Has("GLOBAL_CODE_OKAY", ""));
    EXPECT_EQ(OmbrelLanguage::Get("LEVEL01_CODE_DOOR", "global"), "") << "global does not look into level sheets";
    EXPECT_EQ(OmbrelLanguage::Get("NO_SUCH_KEY", "level01"), "");
    // A sheet that was never loaded does not stop the fallback to global.
    EXPECT_EQ(OmbrelLanguage::Get("GLOBAL_CODE_OKAY", "no_such_sheet"), "Okay");

    // Dropping the level sheet drops its texts.
    OmbrelLanguage::UnloadLanguageSheet("level01");
    EXPECT_EQ(OmbrelLanguage::Get("LEVEL01_CODE_DOOR", "level01"), "");
    // Global is still loaded at this point but is not counted among the active sheets.
    EXPECT_TRUE(OmbrelLanguage::activeSheets().empty());
}

// The file is rewritten between two loads to show where a text comes from. The second load finds
// the sheet present and leaves both memory and the active list alone; after an unload the file is
// read again.
TEST_F(OmbrelLanguageTest, ALoadedSheetIsReadOnceAndAgainAfterItWasDropped)
{
    WriteEnglishAndGerman();
    OmbrelLanguage::LoadLanguageSheet("level01");
    WriteSheet("EN", "level01.lsb", {{"LEVEL01_CODE_DOOR", "The new door"}});
    OmbrelLanguage::LoadLanguageSheet("level01");
    EXPECT_EQ(OmbrelLanguage::Get("LEVEL01_CODE_DOOR", "level01"), "The door");
    EXPECT_EQ(OmbrelLanguage::activeSheets(), std::vector<std::string>{"level01"});

    OmbrelLanguage::UnloadLanguageSheet("level01");
    OmbrelLanguage::LoadLanguageSheet("level01");
    EXPECT_EQ(OmbrelLanguage::Get("LEVEL01_CODE_DOOR", "level01"), "The new door");
}

TEST_F(OmbrelLanguageTest, ADamagedSheetKeepsTheEntriesBeforeTheDamageAndSendsNoNotice)
{
    WriteEnglishAndGerman();
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(BrimorContent::WriteSheet({{"KEPT_ONE", "one"}, {"KEPT_TWO", "two"}, {"LOST", "three"}}, bytes, error));
    // Cuts the final byte of the last text, so "LOST" is incomplete while the two entries before
    // it are whole.
    bytes.pop_back();
    WriteBytes("EN", "damaged.lsb", bytes);
    // Global is loaded before the counter is registered; otherwise its own change notice would be
    // counted and hide whether the damaged sheet sent one.
    OmbrelLanguage::LoadCriticalLocalization();
    Counter changed;
    OmbrelLanguage::RegisterLanguageChanged(&changed, &Counter::Count);

    OmbrelLanguage::LoadLanguageSheet("damaged");
    EXPECT_EQ(OmbrelLanguage::Get("KEPT_ONE", "damaged"), "one");
    EXPECT_EQ(OmbrelLanguage::Get("KEPT_TWO", "damaged"), "two");
    EXPECT_FALSE(OmbrelLanguage::Has("LOST", "damaged"));
    EXPECT_TRUE(Logged(LogType::Error, "Error in OmbrelLanguage.LoadLanguageSheet - unhandled exception ")) << Log();
    EXPECT_EQ(changed.calls, 0);
}

TEST_F(OmbrelLanguageTest, AMissingSheetIsReportedAndTriedAgainAtTheNextReload)
{
    WriteEnglishAndGerman();
    OmbrelLanguage::LoadLanguageSheet("later");
    EXPECT_TRUE(Logged(LogType::Error, "Error in OmbrelLanguage.LoadLanguageSheet - unable to load file that doesn't exist: " +
                                           m_folder + "/Localization/EN/later.lsb"))
        << Log();
    // The name stays active although its file was missing. That is what makes Restart try it again
    // below, once the file is there.
    EXPECT_EQ(OmbrelLanguage::activeSheets(), std::vector<std::string>{"later"});

    WriteSheet("EN", "later.lsb", {{"LATER_CODE_X", "arrived"}});
    OmbrelLanguage::Restart();
    EXPECT_EQ(OmbrelLanguage::Get("LATER_CODE_X", "later"), "arrived");
}

TEST_F(OmbrelLanguageTest, ASheetNameIsAFileNameNeverAPath)
{
    WriteEnglishAndGerman();
    // A sheet that a path could reach, outside the language folder.
    WriteSheet("", "secret.lsb", {{"SECRET", "outside"}});
    // Loads global first, so the count of loaded sheets after the loop is 1 if no name got
    // through.
    OmbrelLanguage::LoadCriticalLocalization();
    m_messages.clear();
    // The names cover a step to the parent folder, both kinds of slash, an absolute path and an
    // empty name. "../secret" would lead from the EN folder to the file written above.
    for (const char* name : {"../secret", "..", "a/b", "sub\\level01", "/etc/passwd", ""})
    {
        SCOPED_TRACE(name);
        OmbrelLanguage::LoadLanguageSheet(name);
        EXPECT_TRUE(Logged(LogType::Error, "a sheet name must be a plain file name")) << Log();
        // Without this, the message for one name would also satisfy the check for the next.
        m_messages.clear();
    }
    EXPECT_TRUE(OmbrelLanguage::activeSheets().empty());
    EXPECT_EQ(OmbrelLanguage::loadedSheets().size(), 1u);
    EXPECT_EQ(OmbrelLanguage::Get("SECRET", "../secret"), "");
}

TEST_F(OmbrelLanguageTest, ChangingTheLanguageStoresItReloadsAndNotifiesOverTwoFrames)
{
    WriteEnglishAndGerman();
    RunningGame game;
    // Marks the prefs store as ready. Until then no saved choice is read, so the language code
    // could not be checked through it.
    OmbrelPrefs::s_prefsInitialized = true;
    OmbrelPrefs::s_defaultsWritten = true;
    OmbrelLanguage::LoadLanguageSheet("level01");
    // These frames let the post-change notices caused by the first loads run out before the
    // counters are registered.
    game.Frame();
    game.Frame();
    game.Frame();

    Counter changed, post;
    OmbrelLanguage::RegisterLanguageChanged(&changed, &Counter::Count);
    OmbrelLanguage::RegisterLanguageChanged(&changed, &Counter::Count);  // once only
    OmbrelLanguage::RegisterPostLanguageChanged(&post, &Counter::Count);

    // EN is already the current language, so nothing is reloaded and nobody is notified.
    EXPECT_FALSE(OmbrelLanguage::TrySetLanguage(LanguageCode::EN));
    EXPECT_EQ(changed.calls, 0);

    ASSERT_TRUE(OmbrelLanguage::TrySetLanguage(LanguageCode::DE));
    EXPECT_EQ(OmbrelLanguage::language(), LanguageCode::DE);
    EXPECT_EQ(OmbrelPrefs::ReadString("PF_LANG_CODE", ""), "DE");
    EXPECT_EQ(OmbrelLanguage::Get("GLOBAL_CODE_CANCEL"), "Abbrechen");
    EXPECT_EQ(OmbrelLanguage::Get("LEVEL01_CODE_DOOR", "level01"), "Die T\xC3\xBCr");
    // Two sheets are loaded, global and level01, and each reload sends one notice. The callback
    // registered twice would give 4 if it were kept twice.
    EXPECT_EQ(changed.calls, 2) << "once per reloaded sheet";
    EXPECT_EQ(post.calls, 0) << "post-change notices wait for the next frame";

    // The post-change routine calls back once in each of the next two frames and then ends, so the
    // count goes 1, 2 and stays there.
    game.Frame();
    EXPECT_EQ(post.calls, 1);
    game.Frame();
    EXPECT_EQ(post.calls, 2);
    game.Frame();
    game.Frame();
    EXPECT_EQ(post.calls, 2);

    // Unregistered callbacks hear nothing more.
    OmbrelLanguage::UnregisterLanguageChanged(&changed, &Counter::Count);
    OmbrelLanguage::UnregisterPostLanguageChanged(&post, &Counter::Count);
    EXPECT_TRUE(OmbrelLanguage::TrySetLanguage(LanguageCode::EN));
    game.Frame();
    game.Frame();
    EXPECT_EQ(changed.calls, 2);
    EXPECT_EQ(post.calls, 2);
    EXPECT_EQ(OmbrelPrefs::ReadString("PF_LANG_CODE", ""), "EN");
    EXPECT_EQ(CountErrors(), 0) << Log();
}

// Post-change notices come from one routine on the game master that runs for two frames. Requests
// made while it runs start no second one, so a burst of loads still gives two calls. The total of
// 5 is 2 from the burst, 1 from the routine cut off with its host and 2 from the next host.
TEST_F(OmbrelLanguageTest, ABurstOfSheetsGivesOnePairOfPostNoticesAndALostHostDoesNotBlockTheNext)
{
    WriteEnglishAndGerman();
    Counter post;
    OmbrelLanguage::RegisterPostLanguageChanged(&post, &Counter::Count);
    {
        RunningGame game;
        OmbrelLanguage::LoadCriticalLocalization();
        OmbrelLanguage::LoadLanguageSheet("level01");
        game.Frame();
        OmbrelLanguage::UnloadLanguageSheet("level01");
        OmbrelLanguage::LoadLanguageSheet("level01");  // while the routine runs: no further notices
        game.Frame();
        game.Frame();
        EXPECT_EQ(post.calls, 2);

        // The host goes away while a routine waits.
        OmbrelLanguage::Restart();
        game.Frame();
        // One of the two notices is still due when the scope ends and takes the engine with it.
        EXPECT_EQ(post.calls, 3);
    }
    // A new host has to start a fresh routine. If the service still took the lost one for running,
    // the count would stay at 3.
    RunningGame next;
    OmbrelLanguage::Restart();
    next.Frame();
    next.Frame();
    EXPECT_EQ(post.calls, 5);
}

TEST_F(OmbrelLanguageTest, TheSavedLanguageWinsOverTheDevice)
{
    WriteEnglishAndGerman();
    OmbrelPrefs::s_prefsInitialized = true;
    OmbrelPrefs::s_defaultsWritten = true;
    // Lower case on purpose: the saved code is read without regard to case. The device says
    // English, so DE can only come from the prefs.
    OmbrelPrefs::WriteString("PF_LANG_CODE", "de");
    OmbrelLanguage::Initialize(true);
    EXPECT_EQ(OmbrelLanguage::language(), LanguageCode::DE);
    EXPECT_EQ(OmbrelLanguage::Get("GLOBAL_CODE_OKAY"), "OK");

    // Once the store is ready the game master initialises again; a changed choice reloads.
    OmbrelPrefs::WriteString("PF_LANG_CODE", "EN");
    // Initializing again is not a no-op: the language is worked out anew, and since it differs
    // from DE the global sheet is replaced.
    OmbrelLanguage::Initialize(true);
    EXPECT_EQ(OmbrelLanguage::Get("GLOBAL_CODE_OKAY"), "Okay");
}

TEST_F(OmbrelLanguageTest, ASavedLanguageWithoutSheetsFallsBackToASupportedOne)
{
    WriteEnglishAndGerman();
    OmbrelPrefs::s_prefsInitialized = true;
    OmbrelPrefs::s_defaultsWritten = true;
    struct Case
    {
        const char* saved;
        LanguageCode expected;
    };
    // A supported code is taken in any case, ZH leads to the simplified Chinese entry, and JA and
    // N end up as EN. The pref is rewritten in each turn because DetermineLanguage reads it anew.
    for (const Case& c : {Case{"JA", LanguageCode::EN}, Case{"ZH", LanguageCode::ZH_HANS}, Case{"N", LanguageCode::EN},
                          Case{"es_mx", LanguageCode::ES_MX}})
    {
        SCOPED_TRACE(c.saved);
        OmbrelPrefs::WriteString("PF_LANG_CODE", c.saved);
        EXPECT_EQ(OmbrelLanguage::DetermineLanguage(), c.expected);
    }
    EXPECT_TRUE(Logged(LogType::Warning, "saved language JA is not supported, using EN")) << Log();

    // The same holds for a code asked for directly.
    EXPECT_FALSE(OmbrelLanguage::TrySetLanguage(LanguageCode::JA));
    EXPECT_EQ(OmbrelLanguage::language(), LanguageCode::EN);
}

// An unreadable code is not treated like an unsupported one: it is logged as an error and
// detection goes on as if nothing had been saved. The device says German while the culture is
// en-GB, so the result DE also shows that the device language comes before the culture.
TEST_F(OmbrelLanguageTest, ASavedLanguageThatDoesNotParseIsReportedAndTheDeviceDecides)
{
    OmbrelPrefs::s_prefsInitialized = true;
    OmbrelPrefs::s_defaultsWritten = true;
    OmbrelPrefs::WriteString("PF_LANG_CODE", "Klingon");
    Application::SetSystemLanguage(SystemLanguage::German);
    EXPECT_EQ(OmbrelLanguage::DetermineLanguage(), LanguageCode::DE);
    EXPECT_TRUE(Logged(LogType::Error, "Unable to parse saved language in OmbrelLanguage to LanguageCode enum: Klingon"));
    // Two errors are expected in all; the check above matches the text of just one.
    EXPECT_EQ(CountErrors(), 2) << Log();
    EXPECT_TRUE(Logged(LogType::Log, "SystemLanguage : German    localLang: DE")) << Log();
}

TEST_F(OmbrelLanguageTest, TheDeviceLanguageAndCultureDecideWithoutASavedChoice)
{
    struct Case
    {
        SystemLanguage system;
        const char* culture;
        LanguageCode expected;
    };
    // The device language decides where it can; Spanish also looks at the culture, trimmed and
    // without regard to case, to tell ES_MX from ES. Where the device says Unknown,
    // ChineseSimplified or ChineseTraditional, the language part of the culture decides:
    // ChineseSimplified with "de-AT" gives DE. What leads to no supported language ends as EN.
    const std::vector<Case> cases = {
        {SystemLanguage::English, "en-US", LanguageCode::EN},
        {SystemLanguage::German, "de-DE", LanguageCode::DE},
        {SystemLanguage::Spanish, "es-ES", LanguageCode::ES},
        {SystemLanguage::Spanish, " es-MX ", LanguageCode::ES_MX},
        {SystemLanguage::Spanish, "ES-mx", LanguageCode::ES_MX},
        {SystemLanguage::French, "fr-FR", LanguageCode::FR},
        {SystemLanguage::Italian, "it-IT", LanguageCode::IT},
        {SystemLanguage::Portuguese, "pt-BR", LanguageCode::PT},
        {SystemLanguage::Chinese, "zh", LanguageCode::ZH_HANS},
        {SystemLanguage::Japanese, "ja-JP", LanguageCode::EN},
        {SystemLanguage::Vietnamese, "vi-VN", LanguageCode::EN},
        {SystemLanguage::Unknown, "zh-CN", LanguageCode::ZH_HANS},
        {SystemLanguage::ChineseSimplified, "de-AT", LanguageCode::DE},
        {SystemLanguage::Unknown, "", LanguageCode::EN},
        {SystemLanguage::ChineseTraditional, "xx-YY", LanguageCode::EN},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.culture);
        Application::SetSystemLanguage(c.system);
        QuorvEngine::CurrentCulture::SetName(c.culture);
        EXPECT_EQ(OmbrelLanguage::DetermineLanguage(), c.expected);
    }
    EXPECT_TRUE(Logged(LogType::Warning, "LocalLang is null!"));
    EXPECT_TRUE(Logged(LogType::Error, "ERORR: There is no language: [XX]")) << Log();

    // The prefs store is not ready: no saved choice is read, so nothing is reported about it.
    m_messages.clear();
    // The culture is still "xx-YY" from the last case, so IT must come from the device language,
    // and that culture must not be reported again.
    Application::SetSystemLanguage(SystemLanguage::Italian);
    EXPECT_EQ(OmbrelLanguage::DetermineLanguage(), LanguageCode::IT);
    EXPECT_EQ(CountErrors(), 0) << Log();
}

TEST_F(OmbrelLanguageTest, TheFirstLookupDetectsTheLanguageAndLoadsGlobal)
{
    WriteEnglishAndGerman();
    // The culture stays en-GB. Get alone has to detect DE and load the global sheet, as nothing
    // here initializes the service.
    Application::SetSystemLanguage(SystemLanguage::German);
    EXPECT_EQ(OmbrelLanguage::Get("GLOBAL_CODE_CANCEL"), "Abbrechen");
    EXPECT_EQ(OmbrelLanguage::language(), LanguageCode::DE);
    EXPECT_EQ(OmbrelLanguage::GetLanguageDirectory(), m_folder + "/Localization/DE");
}

TEST_F(OmbrelLanguageTest, TheListsAndTheFallbackFont)
{
    // Languages and display names are parallel lists, so position 2 must mean the same language in
    // both.
    ASSERT_EQ(OmbrelLanguage::GetValidLanguages().size(), OmbrelLanguage::GetValidLanguageNames().size());
    EXPECT_EQ(OmbrelLanguage::GetValidLanguages()[2], LanguageCode::ES_MX);
    EXPECT_EQ(OmbrelLanguage::GetValidLanguageNames()[2], "Espa\xC3\xB1ol mexicano");
    EXPECT_EQ(static_cast<int32_t>(LanguageCode::ZH_HANS), 143);
    EXPECT_EQ(LanguageCodeName(LanguageCode::ES_MX), "ES_MX");
    // Only a pair of enclosing quotes is removed. A single quote mark cannot be both the opening
    // and the closing one, so it stays.
    EXPECT_EQ(OmbrelLanguage::SanitizeString("\"quoted\""), "quoted");
    EXPECT_EQ(OmbrelLanguage::SanitizeString("\""), "\"");

    // The content build puts DejaVu Sans into the built-in resources under the name asked for.
    Application::SetResourcesPath(std::string(BRIMOR_BINARY_DIR) + "/content/Resources");
    // The resources path has just changed, so the font must be looked up after a refresh.
    Resources::Refresh();
    auto* builtIn = dynamic_cast<Font*>(OmbrelLanguage::GetFallbackFont());
    ASSERT_NE(builtIn, nullptr);
    // The font answers to the name asked for, while its font names tell which family really draws
    // the text. The accented letter checks that it covers more than ASCII.
    EXPECT_EQ(builtIn->name(), "Arial");
    ASSERT_FALSE(builtIn->fontNames().empty());
    EXPECT_EQ(builtIn->fontNames()[0], "DejaVu Sans");
    EXPECT_TRUE(builtIn->HasCharacter(U'\u00E9'));
    Resources::Refresh();
}

TEST_F(OmbrelLanguageTest, TheContentBuildPacksTheSheetSourcesWhereTheGameLooks)
{
    std::string error;
    ASSERT_TRUE(BrimorContent::BuildContent(std::string(BRIMOR_SOURCE_DIR) + "/content", m_folder + "/built", error)) << error;
    Application::SetContentPath(m_folder + "/built");
    for (LanguageCode language : {LanguageCode::EN, LanguageCode::DE})
    {
        SCOPED_TRACE(std::string(LanguageCodeName(language)));
        // Drops the sheets and language of the previous turn, so texts found for German cannot be
        // left over from English.
        OmbrelLanguage::ResetForTests();
        // The result is not checked, because asking for a language that is already current returns
        // false. The explicit load on the next line brings in global either way.
        OmbrelLanguage::TrySetLanguage(language);
        OmbrelLanguage::LoadCriticalLocalization();
        for (const char* key : {"GLOBAL_CODE_OKAY", "GLOBAL_CODE_CONFIRM", "GLOBAL_CODE_CANCEL"})
            EXPECT_NE(OmbrelLanguage::Get(key), "") << key;
    }
    // The loop ends with German, so this text shows that the DE folder was packed and read.
    EXPECT_EQ(OmbrelLanguage::Get("GLOBAL_CODE_CANCEL"), "Abbrechen");

    // A language folder is named exactly as the game names it.
    ASSERT_TRUE(FileSystem::CreateDirectory(m_folder + "/source/Localization/en"));
    ASSERT_TRUE(FileSystem::WriteAllText(m_folder + "/source/Localization/en/global.txt", "K = v\n"));
    // "en" differs from the expected "EN" only in case, and the build refuses it. On a file system
    // that tells the two apart, the game would not find such a folder.
    EXPECT_FALSE(BrimorContent::BuildContent(m_folder + "/source", m_folder + "/built2", error));
    EXPECT_NE(error.find("named by its language code"), std::string::npos) << error;
}
