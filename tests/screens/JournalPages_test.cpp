/*
 * Exercises how a journal page loads its art from a bundle, hangs it under itself, fills the
 * labels from its queued texts, and lets it all go when hidden or destroyed. A test packs the art
 * with WriteArt, makes a page, calls LoadPage and then Serve, which runs frames until the loader
 * is idle. Whatever happens between LoadPage and Serve therefore happens while the request is
 * pending. Bundles left open are found by comparing counts of loaded bundles, and repeated
 * requests by counting recorded calls.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/content/BundleWriter.h"
#include "engine/assets/AssetBundle.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "foundation/util/CallRecorder.h"
#include "game/assets/SimpleBundleLoader.h"
#include "screens/JournalPageUIData.h"
#include "tests/game/master/GameMasterFixture.h"
#include "ui/text/OmbrelUiLabel.h"

using namespace QuorvEngine;

namespace {

// A started game whose packaged bundle folder holds page art: a root with a JournalPageUI over three
// labels. Pages are light objects in the scene that ask for that art.
class JournalPagesTest : public GameMasterFixture
{
protected:
    // Serve first drains loads that the start of the game may have left running. The recorder goes
    // in last, so calls made before that point are not counted.
    void SetUp() override
    {
        GameMasterFixture::SetUp();
        ASSERT_NE(Boot(), nullptr);
        Serve();
        CallRecorder::Install(&m_calls);
    }
    // Detaches the recorder before the game shuts down, so that it no longer writes into this
    // fixture's m_calls.
    void TearDown() override
    {
        CallRecorder::Install(nullptr);
        GameMasterFixture::TearDown();
    }

    // Writes a template and packs its folder into one bundle. The labels are named twice in the
    // same order, as child objects and as references in m_labels, so Line1 is label 0. Without
    // withPageUI the root carries a plain label instead, which gives art that loads but has no
    // page component.
    void WriteArt(const std::string& bundle, const std::string& root, int32_t labels, bool withPageUI = true)
    {
        std::string refs;
        std::string children;
        for (int32_t i = 0; i < labels; ++i) {
            const std::string name = "Line" + std::to_string(i + 1);
            refs += std::string(i > 0 ? ", " : "") + R"({"ref": ")" + name + R"(", "component": "OmbrelUiLabel"})";
            children += std::string(i > 0 ? ", " : "") + R"({"name": ")" + name + R"(", "components": [{"type": "OmbrelUiLabel"}]})";
        }
        const std::string component =
            withPageUI ? R"({"type": "JournalPageUI", "fields": {"m_labels": [)" + refs + "]}}" : R"({"type": "OmbrelUiLabel"})";
        const std::string source = m_folder + "/art-" + root;
        std::filesystem::create_directories(source);
        std::ofstream(source + "/" + root + ".template.json")
            << R"({"name": ")" + root + R"(", "components": [)" + component + R"(], "children": [)" + children + "]}";
        const std::string target = m_folder + "/StreamingAssets/Bundles/" + bundle;
        // The bundle name may contain a folder, as in "DiaryPages/dock.bytes", so the parent has
        // to be made before packing.
        std::filesystem::create_directories(std::filesystem::path(target).parent_path());
        std::string error;
        ASSERT_TRUE(BrimorContent::PackFolder(source, target, error)) << error;
    }

    JournalPageUIData* Page(const std::string& bundleName, bool bio = false)
    {
        Entity* node = Entity::Create("Page" + bundleName, m_engine->entryScene());
        auto* page = node->AddComponent<JournalPageUIData>();
        page->m_bundleName = bundleName;
        page->m_bioPage = bio;
        return page;
    }

    // Waits at most 100 frames, so a load that never ends fails an expectation instead of hanging
    // the run. One more frame follows in any case.
    void Serve()
    {
        for (int32_t i = 0; i < 100 && SimpleBundleLoader::Instance()->HasState(SimpleBundleLoader::OperationState::kRunning); ++i)
            Frames(1);
        Frames(1);
    }

    // Gives an empty list when the page has no art. "(none)" marks a reference that points to no
    // label, which keeps it apart from a label with empty text.
    std::vector<std::string> Labels(const JournalPageUIData* page) const
    {
        std::vector<std::string> texts;
        if (page->m_journal) {
            for (const auto& label : page->m_journal->m_labels)
                texts.push_back(label ? label->text() : "(none)");
        }
        return texts;
    }

    // Leaves out children already marked for destruction, since they can still hang under the page
    // until the engine removes them.
    int32_t ArtChildren(const JournalPageUIData* page) const
    {
        int32_t count = 0;
        for (int32_t i = 0; i < page->transform()->childCount(); ++i)
            count += page->transform()->GetChild(i)->entity()->IsDestroyRequested() ? 0 : 1;
        return count;
    }

    // rfind with position 0 is a prefix test, so a call counts whatever follows its name.
    int32_t Requests() const
    {
        int32_t count = 0;
        for (const std::string& call : m_calls)
            count += call.rfind("JournalPageUIData.LoadPage", 0) == 0 ? 1 : 0;
        return count;
    }

    std::vector<std::string> m_calls;
};

TEST_F(JournalPagesTest, TextsWaitForTheArtAndFillItsLabelsInOrder)
{
    WriteArt("DiaryPages/dock.bytes", "DockArt", 3);
    JournalPageUIData* page = Page("Dock");
    // The file name is the bundle name in lower case, and m_bioPage picks the folder.
    EXPECT_EQ(page->ArtBundlePath(), "DiaryPages/dock.bytes");
    EXPECT_EQ(Page("Mara", true)->ArtBundlePath(), "CharacterBios/mara.bytes");

    page->ResetPage();
    page->TextTriggered("stale", "");
    page->ResetPage();  // a reset between texts starts the labels over
    page->TextTriggered("one", "");
    page->TextTriggered("two", "");
    page->LoadPage();
    page->LoadPage();  // asked twice while loading: one load
    EXPECT_FALSE(page->Initialized());
    Serve();
    EXPECT_EQ(Requests(), 1);
    ASSERT_TRUE(page->m_journal);
    EXPECT_EQ(page->m_journal->transform()->parent(), page->transform());
    // The reset dropped "stale", so "one" and "two" fill labels 0 and 1. The third label is still
    // without a text, which is why the page does not count as initialised yet.
    EXPECT_EQ(Labels(page), (std::vector<std::string>{"one", "two", ""}));
    EXPECT_FALSE(page->Initialized());
    page->TextTriggered("three", "");
    EXPECT_TRUE(page->Initialized());
    page->TextTriggered("four", "");  // past the last label: nothing changes
    EXPECT_EQ(Labels(page), (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_TRUE(page->Initialized());
    EXPECT_TRUE(page->m_triggerQueue.empty());

    // Hidden, the art and its bundle go; shown again it loads anew, not initialised.
    const size_t openBefore = AssetBundle::GetAllLoadedAssetBundles().size();
    page->entity()->SetActive(false);
    EXPECT_FALSE(page->m_journal);
    EXPECT_FALSE(page->m_bundle);
    // Checked without running a frame: hiding the page closes its bundle at once.
    EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles().size(), openBefore - 1);
    page->entity()->SetActive(true);
    page->LoadPage();
    Serve();
    EXPECT_EQ(Requests(), 2);
    EXPECT_FALSE(page->Initialized());
    EXPECT_EQ(Labels(page), (std::vector<std::string>{"", "", ""}));  // a fresh copy of the art
}

TEST_F(JournalPagesTest, AnAnswerForARequestThePageDroppedIsUnloadedWithItsObjects)
{
    WriteArt("DiaryPages/dock.bytes", "DockArt", 3);
    const size_t openAtStart = AssetBundle::GetAllLoadedAssetBundles().size();

    // Hidden while its art loads: the answer is thrown away and the page can load again later.
    JournalPageUIData* page = Page("Dock");
    // Hiding empties the text queue immediately, although the load is still running and can only
    // be dealt with when it answers.
    page->TextTriggered("queued", "");
    page->LoadPage();
    page->entity()->SetActive(false);
    EXPECT_TRUE(page->m_triggerQueue.empty());
    Serve();
    EXPECT_FALSE(page->m_journal);
    EXPECT_EQ(ArtChildren(page), 0);
    EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles().size(), openAtStart);

    // Hidden and shown again while the first load runs: each request keeps its own record, so the
    // first answer is unloaded and only the second art stays.
    page->entity()->SetActive(true);
    page->LoadPage();
    page->entity()->SetActive(false);
    page->entity()->SetActive(true);
    page->LoadPage();
    Serve();
    Frames(1);
    // One request from the first part and two from this one; hiding the page is what allows it to
    // ask again.
    EXPECT_EQ(Requests(), 3);
    EXPECT_EQ(ArtChildren(page), 1);
    EXPECT_TRUE(page->m_journal);
    EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles().size(), openAtStart + 1);

    // Destroyed while loading: the answer still closes its bundle.
    page->entity()->SetActive(false);
    page->entity()->SetActive(true);
    page->LoadPage();
    // The frame after Destroy lets the destruction take place, so the remaining answer finds no
    // page.
    Destroy(page->entity());
    Frames(1);
    Serve();
    EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles().size(), openAtStart);
}

TEST_F(JournalPagesTest, ArtThatIsMissingOrHasNoPageRootLeavesTheTextsWaiting)
{
    // Plain opens as a bundle but its root has no JournalPageUI, while Nowhere has no bundle at
    // all. Both must end in the same state.
    WriteArt("DiaryPages/plain.bytes", "PlainArt", 0, false);
    const size_t openAtStart = AssetBundle::GetAllLoadedAssetBundles().size();
    for (const char* name : {"Plain", "Nowhere"}) {
        JournalPageUIData* page = Page(name);
        page->TextTriggered("kept", "");
        page->LoadPage();
        Serve();
        Frames(1);
        EXPECT_FALSE(page->m_journal) << name;
        EXPECT_EQ(ArtChildren(page), 0) << name;
        EXPECT_EQ(page->m_triggerQueue.size(), 1u) << name;
        page->LoadPage();  // the record stays: not asked again until hidden
        page->entity()->SetActive(false);
        EXPECT_TRUE(page->m_triggerQueue.empty()) << name;
    }
    // One request for each of the two pages; the second LoadPage of each added none.
    EXPECT_EQ(Requests(), 2);
    EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles().size(), openAtStart);
}

}  // namespace
