/*
 * Packs small UI bundles to disk, has the running game's bundle manager load and unload them, and
 * checks what came of it. The usual path is to write the bundle, call LoadBundle with a callback,
 * pump frames until the loader rests, then read the manager's records, their windows and pages, or
 * the hub's slots. The manager and the loader are reached through their Instance() calls, so
 * boot-time loads and the test's own loads meet in the same list. A bundle has to be written
 * before it is asked for, and a load's results are looked at only after the frames that serve it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/content/BundleWriter.h"
#include "engine/core/Entity.h"
#include "engine/ui/Font.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIFont.h"
#include "foundation/text/OmbrelLanguage.h"
#include "game/assets/SimpleBundleLoader.h"
#include "screens/JournalPageUIData.h"
#include "screens/JournalTabUI.h"
#include "screens/JournalWindow.h"
#include "tests/game/master/GameMasterFixture.h"
#include "ui/hub/BrimorUI.h"
#include "ui/hub/UIBundleManager.h"
#include "ui/windows/CWindowManager.h"

using namespace QuorvEngine;
using Status = UIBundleManager::UIBundle::eUIBundleStatus;

namespace {

// A started game with its hub; UI bundles are written into the packaged bundle folder as small
// archives of templates, atlases and fonts.
class UIBundleManagerTest : public GameMasterFixture
{
protected:
    // The base set-up runs first because Boot and the output log build on it. Serve then drains
    // loads still running after boot, and the log is cleared last, so an error found later was
    // raised during the test itself.
    void SetUp() override
    {
        GameMasterFixture::SetUp();
        m_master = Boot();
        ASSERT_NE(m_master, nullptr);
        Serve();
        m_output.Clear();
        m_bundles = UIBundleManager::Instance();
        ASSERT_NE(m_bundles, nullptr);
    }

    // Files by entry name; a ".template.json" entry given only a component type gets a one-component
    // entity of that name.
    void WriteUIBundle(const std::string& name, const std::map<std::string, std::string>& files)
    {
        // Each bundle gets a source folder of its own, emptied first, so that entries from an
        // earlier call with the same name are not packed along.
        const std::string source = m_folder + "/bundle-source-" + name;
        std::filesystem::remove_all(source);
        std::filesystem::create_directories(source);
        // The stream is a temporary that closes at the end of its statement, so each file is
        // complete on disk before PackFolder reads the folder.
        for (const auto& [file, text] : files)
            std::ofstream(source + "/" + file, std::ios::binary) << text;
        std::string error;
        // A failed ASSERT here leaves only this helper, not the calling test, which goes on
        // without its bundle. The name "quennaui" becomes Bundles/UI/quennaui.bytes, and the
        // records list it as "UI/quennaui.bytes".
        ASSERT_TRUE(BrimorContent::PackFolder(source, m_folder + "/StreamingAssets/Bundles/UI/" + name + ".bytes", error)) << error;
    }

    static std::string Template(const std::string& name, const std::string& component, const std::string& fields = "{}")
    {
        // The parts are joined without escaping: name and component have to be plain text, while
        // fields is pasted in as a JSON object. Passing R"({"m_bioPage": true})" sets that one
        // field, and the default "{}" sets none.
        return R"({"name": ")" + name + R"(", "components": [{"type": ")" + component + R"(", "fields": )" + fields + "}]}";
    }

    static std::string Atlas() { return R"({"sprites": [{"name": "dot", "x": 0, "y": 0, "width": 2, "height": 2}]})"; }
    static std::string BitmapFont() { return R"({"size": 10, "glyphs": [{"id": 65, "x": 0, "y": 0, "width": 6, "height": 8, "advance": 7}]})"; }

    // Runs frames while the loader reports a running operation, 100 at the most, so a load that
    // never ends makes the test's later checks fail instead of hanging it. The state is asked
    // before each frame, so an idle loader costs no frame in the loop.
    void Serve()
    {
        for (int32_t i = 0; i < 100 && SimpleBundleLoader::Instance()->HasState(SimpleBundleLoader::OperationState::kRunning); ++i)
            Frames(1);
        // One frame more runs in either case, so that work left over for the frame after a load is
        // done too before the caller looks.
        Frames(1);
    }

    // Both pointers are borrowed: the fixture never deletes them, and SetUp fetches them anew for
    // each test.
    GameMaster* m_master = nullptr;
    UIBundleManager* m_bundles = nullptr;
};

// The second argument of LoadBundle names a bundle to drop first. The test follows the old
// bundle's window and both callbacks through the swap.
TEST_F(UIBundleManagerTest, ABundleToUnloadFirstTakesItsWindowsWithItBeforeTheNextIsAskedFor)
{
    WriteUIBundle("quennaui", {{"LoadingWindow.template.json", Template("LoadingWindow", "LoadingWindow")}});
    WriteUIBundle("tolviui", {{"InventoryWindow.template.json", Template("InventoryWindow", "InventoryWindow")}});
    int32_t quennaLoaded = 0;
    m_bundles->LoadBundle("quennaui", {}, [&] { ++quennaLoaded; });
    Serve();
    ASSERT_EQ(quennaLoaded, 1);
    ASSERT_EQ(m_bundles->BundleStatus("quennaui"), Status::kLoaded);
    // The list's last record is the bundle just loaded, because SetUp let the boot loads finish. A
    // Ref is kept rather than a plain pointer, since it can be tested after the window is
    // destroyed and then reads as false.
    Ref<CWindow> quennaWindow = m_bundles->loadedBundles().back()->m_windows.at(0);
    ASSERT_TRUE(quennaWindow);

    int32_t tolviLoaded = 0;
    m_bundles->LoadBundle("tolviui", "quennaui", [&] { ++tolviLoaded; });
    EXPECT_EQ(m_bundles->BundleStatus("quennaui"), Status::kNone);  // no longer listed
    EXPECT_EQ(m_bundles->BundleStatus("tolviui"), Status::kNone);   // asked for, not in yet
    // The old record leaves the list within the LoadBundle call, but its window is checked only
    // after a frame has passed. That single frame comes before Serve, so the window has to be gone
    // early in the swap and not merely at its end.
    Frames(1);
    EXPECT_FALSE(quennaWindow);
    Serve();
    EXPECT_EQ(tolviLoaded, 1);
    // Still 1: dropping the first bundle and loading the second does not run the first one's
    // callback again.
    EXPECT_EQ(quennaLoaded, 1);
    EXPECT_EQ(m_bundles->BundleStatus("tolviui"), Status::kLoaded);
}

TEST_F(UIBundleManagerTest, StatusIsASubstringTestAndABundleIsNeverAskedForTwice)
{
    // A text entry is neither a template, an atlas nor a font, so this bundle brings no window and
    // still has to reach kLoaded.
    WriteUIBundle("mainmenuui", {{"marker.txt", "menu"}});
    int32_t first = 0;
    int32_t second = 0;
    m_bundles->LoadBundle("mainmenuui", {}, [&] { ++first; });
    // Still loading: the second caller is answered at once and no second load starts.
    m_bundles->LoadBundle("MainMenuUI", {}, [&] { ++second; });
    // The two names differ only in case and count as one bundle. The second callback has already
    // run here, before any frame, while the first still waits for the load itself.
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 0);
    Serve();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    // "menu" is found inside "UI/mainmenuui.bytes", so a short name can answer for a longer one.
    // Callers that need one exact bundle should pass a name that is part of no other.
    EXPECT_EQ(m_bundles->BundleStatus("menu"), Status::kLoaded);
    EXPECT_EQ(m_bundles->BundleStatus("mainmenuui"), Status::kLoaded);
    EXPECT_EQ(m_bundles->BundleStatus("MENU"), Status::kNone);  // the substring test minds case
    EXPECT_EQ(m_bundles->BundleStatus(""), Status::kNone);
    // Records are counted by their full bundle name. A total of 1 shows that the second request
    // left no extra record behind. The check of m_bundleObj comes first so that a record without a
    // bundle object is passed over.
    size_t listed = 0;
    for (const UIBundleManager::UIBundle* record : m_bundles->loadedBundles())
        listed += record->m_bundleObj && record->m_bundleObj->bundleName == "UI/mainmenuui.bytes" ? 1 : 0;
    EXPECT_EQ(listed, 1u);

    // Unloading a name that matches nothing leaves the loaded bundle alone. The upper-case name
    // below does unload it, so UnloadBundle disregards case where BundleStatus does not.
    m_bundles->UnloadBundle("nosuchui");
    EXPECT_EQ(m_bundles->BundleStatus("menu"), Status::kLoaded);
    m_bundles->UnloadBundle("MAINMENUUI");
    EXPECT_EQ(m_bundles->BundleStatus("menu"), Status::kNone);
}

TEST_F(UIBundleManagerTest, ABundleFoundNowhereIsNamedInAnErrorAndItsCallbackNeverRuns)
{
    int32_t loaded = 0;
    m_bundles->LoadBundle("ghostui", {}, [&] { ++loaded; });
    Serve();
    EXPECT_TRUE(m_output.HasError("UI bundle UI/ghostui.bytes was found nowhere")) << m_output.Dump();
    EXPECT_EQ(loaded, 0);
    // A failed load keeps its record in the list although its status is kNone, so being listed
    // does not mean being loaded. Code that walks loadedBundles() has to allow for such records.
    bool listed = false;
    for (const UIBundleManager::UIBundle* record : m_bundles->loadedBundles())
        listed = listed || (record->m_bundleObj && record->m_bundleObj->bundleName == "UI/ghostui.bytes");
    EXPECT_TRUE(listed);
    EXPECT_EQ(m_bundles->BundleStatus("ghostui"), Status::kNone);
}

TEST_F(UIBundleManagerTest, ALoadThatCompletesAfterItsBundleWasUnloadedIsIgnored)
{
    WriteUIBundle("lateui", {{"LoadingWindow.template.json", Template("LoadingWindow", "LoadingWindow")}});
    int32_t loaded = 0;
    m_bundles->LoadBundle("lateui", {}, [&] { ++loaded; });
    // No frame runs between the request and the unload, so the load is still outstanding. Serve
    // then lets it finish with no record left to receive it, and neither the callback nor the
    // status may change.
    m_bundles->UnloadBundle("lateui");
    Serve();
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(m_bundles->BundleStatus("lateui"), Status::kNone);
}

TEST_F(UIBundleManagerTest, JournalPagesWaitForAJournalOfTheirOwnBundleAndArriveLastFirst)
{
    // This bundle has a page but no journal, so its page has to wait in the record's m_pages, on
    // an inactive entity.
    WriteUIBundle("pagesui", {{"PageEarly.template.json", Template("PageEarly", "JournalPageUIData")}});
    // The letter prefixes fix the order of the entries, A, B, C and then the window. B sets
    // m_bioPage, which sends it to tab 1, while A and C go to tab 0.
    WriteUIBundle("journalui", {{"A_PageOne.template.json", Template("A_PageOne", "JournalPageUIData")},
                                {"B_PageTwo.template.json", Template("B_PageTwo", "JournalPageUIData", R"({"m_bioPage": true})")},
                                {"C_PageThree.template.json", Template("C_PageThree", "JournalPageUIData")},
                                {"JournalWindow.template.json", Template("JournalWindow", "JournalWindow")}});
    m_bundles->LoadBundle("pagesui");
    Serve();
    // This pointer is used again after the second load. The list hands out pointers to records, so
    // a longer list does not move the record itself.
    const UIBundleManager::UIBundle* pagesRecord = m_bundles->loadedBundles().back();
    ASSERT_EQ(pagesRecord->m_pages.size(), 1u);
    EXPECT_FALSE(pagesRecord->m_pages[0]->entity()->activeSelf());

    m_bundles->LoadBundle("journalui");
    Serve();
    ASSERT_EQ(m_bundles->loadedBundles().back()->m_windows.size(), 1u);
    // m_windows holds the windows by their base type. The cast gives null if the template was
    // built as some other window, and the assert below stops the test before journal is used.
    auto* journal = dynamic_cast<JournalWindow*>(m_bundles->loadedBundles().back()->m_windows[0].get());
    ASSERT_NE(journal, nullptr);
    // Each tab takes its pages under its detail view, in arrival order, named in lower case.
    auto pagesOf = [&](int32_t tab) {
        std::vector<std::string> names;
        Transform* pages = journal->Tab(tab)->m_specific->transform();
        for (int32_t i = 0; i < pages->childCount(); ++i)
            names.push_back(pages->GetChild(i)->entity()->name());
        return names;
    };
    // Pages arrive in the reverse of entry order, C, B, A, so tab 0 holds C before A, and B alone
    // goes to tab 1.
    EXPECT_EQ(pagesOf(0), (std::vector<std::string>{"c_pagethree", "a_pageone"}));
    EXPECT_EQ(pagesOf(1), (std::vector<std::string>{"b_pagetwo"}));
    EXPECT_EQ(pagesRecord->m_pages.size(), 1u);  // another bundle's page stays where it was
    // Once handed to the journal, the pages are no longer kept in the record that brought them.
    EXPECT_TRUE(m_bundles->loadedBundles().back()->m_pages.empty());
}

TEST_F(UIBundleManagerTest, AtlasesAndFontsGoToTheHubsSlotsByName)
{
    // A real TrueType file is needed, so the test relies on this system font. copy_file throws if
    // it is missing, which fails the test.
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", m_folder + "/wen.ttf");
    std::ifstream ttfIn(m_folder + "/wen.ttf", std::ios::binary);
    // The parentheses around the first iterator keep the line from being read as a function
    // declaration. The whole file becomes the bytes of the .ttf entry below.
    const std::string ttf((std::istreambuf_iterator<char>(ttfIn)), std::istreambuf_iterator<char>());
    // Some names hold two of the words that slots are chosen by, which brings out the order of the
    // tests. "Stray" fits no slot and must not turn up in the three atlas slots checked.
    WriteUIBundle("atlasesui", {{"Menu_Buttons.atlas.json", Atlas()},
                                {"MenuAtlas.atlas.json", Atlas()},
                                {"BacktalkAtlas.atlas.json", Atlas()},
                                {"Stray.atlas.json", Atlas()},
                                {"DuduHeaders.font.json", BitmapFont()},
                                {"HelveticaBody.font.json", BitmapFont()},
                                {"ItalicHelvetica.font.json", BitmapFont()},
                                {"BMCEWriter.font.json", BitmapFont()},
                                {"FixedsysMono.font.json", BitmapFont()},
                                {"TurotialHints.font.json", BitmapFont()},
                                {"WenFallback.ttf", ttf}});
    m_bundles->LoadBundle("atlasesui");
    Serve();
    const BrimorUI& hub = *m_master->m_brimorUI;
    // An empty slot reads as "none", so a misplaced atlas or font shows up as a plain mismatch of
    // names instead of a null dereference.
    auto atlasName = [&](size_t slot) { return hub.m_atlases[slot] ? hub.m_atlases[slot]->name() : std::string("none"); };
    auto fontName = [&](size_t slot) { return hub.m_fonts[slot] ? hub.m_fonts[slot]->name() : std::string("none"); };
    EXPECT_EQ(atlasName(0), "Menu_Buttons");  // "buttons" wins over "menu"
    EXPECT_EQ(atlasName(1), "MenuAtlas");
    EXPECT_EQ(atlasName(2), "BacktalkAtlas");
    // "italic" is tested before "helveti".
    const std::vector<std::string> fonts = {fontName(0), fontName(1), fontName(2), fontName(3), fontName(4), fontName(5)};
    // ItalicHelvetica lands in slot 2 although its name also holds the word that puts
    // HelveticaBody in slot 1.
    EXPECT_EQ(fonts, (std::vector<std::string>{"DuduHeaders", "HelveticaBody", "ItalicHelvetica", "BMCEWriter", "FixedsysMono",
                                               "TurotialHints"}));
    // The raw .ttf takes another way than the .font.json entries: it becomes the language's static
    // fallback font and appears in none of the six slots compared above.
    ASSERT_TRUE(OmbrelLanguage::m_fallbackFont);
    EXPECT_EQ(OmbrelLanguage::m_fallbackFont->name(), "WenFallback");
}

}  // namespace
