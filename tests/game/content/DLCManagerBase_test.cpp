/*
 * Exercises DLCManagerBase in three areas: turning file names into sanitised keys, mounting and
 * unmounting packages through those keys, and offering installed packages to the callback given to
 * Init until it takes them. Fake packages write their mounts and unmounts into m_journal, and the
 * recording callback copies each offer into m_offers, so the tests compare whole sequences rather
 * than single flags. Offers happen both inside InstallPackages and in Update, which stands for a
 * frame. The last tests check how a package finds its manifest component and what the type
 * registry knows of the manifest types.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Platform.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/content/DLCManagerBase.h"
#include "game/content/DLCManifest.h"
#include "game/content/DLCPackageInfo.h"
#include "save/OmbrelUserManager.h"
#include "support/CaptureOutput.h"
#include "tests/game/content/FakeContentPackages.h"

using namespace QuorvEngine;
using BrimorTest::FakeDLCManager;
using BrimorTest::FakePackage;
using BrimorTest::MakeManifestEntity;
using Kind = DLCManifest::DLCEntry::DLCEntryType;
using Packages = std::vector<DLCManagerBase::DLCPackageInfo*>;

namespace {

class DLCManagerBaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Platform::ResetForTests();
        OmbrelUserManager::ResetForTests();
        // Set before the engine is made, so errors logged while it is constructed are kept as
        // well.
        Debug::SetSink([this](LogType type, std::string_view text) {
            if (type == LogType::Error)
                m_engineErrors.emplace_back(text);
        });
        m_engine = std::make_unique<Engine>();
    }

    void TearDown() override
    {
        m_packages.clear();
        m_manager.reset();
        m_engine.reset();
        OmbrelUserManager::ResetForTests();
        Platform::ResetForTests();
    }

    // The file name yields the rest: "A" gets the manifest entity "A manifest", the mount point
    // "/mnt/A" and the journal lines "mount A" and "unmount A". The fixture owns the package, and
    // the test still has to register or install it.
    FakePackage* Package(const std::string& file, Kind kind = Kind::Episode)
    {
        m_packages.push_back(
            std::make_unique<FakePackage>(MakeManifestEntity(file + " manifest", kind), file, "/mnt/" + file, &m_journal));
        return m_packages.back().get();
    }

    // Records every offer the catalogue gets, answering with m_accept.
    void InitWithCatalogue()
    {
        // m_accept is read at each offer, so a test can change the answer without calling Init
        // again.
        m_manager->Init([this](const Packages& packages) {
            m_offers.push_back(packages);
            return m_accept;
        });
    }

    BrimorTest::CaptureOutput m_output;
    std::unique_ptr<Engine> m_engine;
    std::unique_ptr<FakeDLCManager> m_manager = std::make_unique<FakeDLCManager>();
    std::vector<std::unique_ptr<FakePackage>> m_packages;
    std::vector<std::string> m_journal;
    std::vector<std::string> m_engineErrors;
    // One element per call of the callback, so the size counts offers and back() is the latest
    // list.
    std::vector<Packages> m_offers;
    // Refusing is the default: packages stay pending until a test sets this to true.
    bool m_accept = false;
};

TEST(DLCManagerBaseNames, SanitisedNamesAreUpperCaseWithoutBytesAndWithBackslashes)
{
    struct Case
    {
        const char* name;
        const char* sanitized;
    };
    // ".bytes" goes wherever it stands and in any case, not just at the end:
    // "a.bytes.bytes/b.BYTES" loses all three and becomes "A\B", and "poster.bytesx" keeps its x
    // as "POSTERX". Both kinds of slash end up as a backslash.
    const Case cases[] = {
        {"e1_s01.bytes", "E1_S01"},
        {"E1_S01", "E1_S01"},
        {"Bundles/e1.bytes", "BUNDLES\\E1"},
        {"bundles/e1", "BUNDLES\\E1"},
        {"Outfits\\Coat.Bytes", "OUTFITS\\COAT"},
        {"a.bytes.bytes/b.BYTES", "A\\B"},
        {"posters/poster.bytesx", "POSTERS\\POSTERX"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DLCManagerBase::GetSanitizedName(c.name), c.sanitized) << c.name;
}

TEST_F(DLCManagerBaseTest, FirstRegistrationOfANameWinsWhateverItsSpelling)
{
    FakePackage* a = Package("A");
    FakePackage* b = Package("B");
    m_manager->AddRegisteredFilename("Bundles/E1.bytes", a);
    // Sanitises to BUNDLES\E1 like the line before, so the name stays with A; B gets no key, and
    // no warning is logged.
    m_manager->AddRegisteredFilename("bundles/e1", b);

    EXPECT_EQ(a->Keys, std::vector<std::string>{"BUNDLES\\E1"});
    EXPECT_TRUE(b->Keys.empty());
    EXPECT_EQ(m_manager->MountPackageFromName("BUNDLES/e1.BYTES"), "/mnt/A");
    EXPECT_EQ(m_manager->MountPackageFromName("bundles/e1"), "/mnt/A");
    // The second request mounts again although A is already mounted: the manager passes each
    // request on to the package.
    EXPECT_EQ(m_journal, (std::vector<std::string>{"mount A", "mount A"}));
    EXPECT_EQ(m_output.Count(BrimorTest::CapturedMessage::Kind::WarningMsg), 0u) << m_output.Dump();
}

TEST_F(DLCManagerBaseTest, UnregisteredAndEmptyNamesWarnAndMountNothing)
{
    EXPECT_EQ(m_manager->MountPackageFromName("Bundles/e9.bytes"), "");
    // The warning shows the sanitised key, not the spelling the caller used.
    EXPECT_EQ(m_output.Warnings(),
              std::vector<std::string>{"ValidateRegisteredName() : could not find package info for name BUNDLES\\E9"});

    m_output.Clear();
    // ".bytes" sanitises to an empty string, so it ends in the same warning as the empty name
    // below, hence two equal messages.
    m_manager->UnmountPackageForName(".bytes");
    EXPECT_FALSE(m_manager->ValidateRegisteredName(""));
    EXPECT_EQ(m_output.Warnings(),
              std::vector<std::string>(2, "ValidateRegisteredName() : could not find package info, name is null or empty."));
    EXPECT_TRUE(m_journal.empty());
}

TEST_F(DLCManagerBaseTest, ValidatingByReferenceWritesTheSanitisedNameBack)
{
    m_manager->AddRegisteredFilename("Outfits/coat.bytes", Package("A"));
    std::string name = "outfits/Coat.bytes";
    EXPECT_TRUE(m_manager->ValidateRegisteredName(&name));
    EXPECT_EQ(name, "OUTFITS\\COAT");

    std::string unknown = "outfits/hat";
    // The sanitised text is written back even when the lookup fails, so a caller cannot count on
    // its string being unchanged after false.
    EXPECT_FALSE(m_manager->ValidateRegisteredName(&unknown));
    EXPECT_EQ(unknown, "OUTFITS\\HAT");

    // The plain form leaves the caller's text alone.
    const std::string kept = "outfits/coat.bytes";
    EXPECT_TRUE(m_manager->ValidateRegisteredName(kept));
    EXPECT_EQ(kept, "outfits/coat.bytes");
}

TEST_F(DLCManagerBaseTest, UnmountAllWalksTheNamesInRegistrationOrderOncePerName)
{
    FakePackage* outfit = Package("Outfit", Kind::Outfit);
    FakePackage* episode = Package("Episode", Kind::Episode);
    FakePackage* bare = nullptr;
    {
        // A package whose manifest entity lacks the component keeps no manifest.
        m_packages.push_back(std::make_unique<FakePackage>(Entity::Create("no manifest"), "Bare", "/mnt/Bare", &m_journal));
        bare = m_packages.back().get();
    }
    // The packages are interleaved so that the order can be told apart: a walk sorted by key would
    // give Episode, Bare and then Outfit three times.
    m_manager->AddRegisteredFilename("Outfits/coat.bytes", outfit);
    m_manager->AddRegisteredFilename("E2.bytes", episode);
    m_manager->AddRegisteredFilename("Outfits/hat.bytes", outfit);
    m_manager->AddRegisteredFilename("Loose.bytes", bare);
    m_manager->AddRegisteredFilename("Outfits/shoes.bytes", outfit);

    // NUM_DLC_TYPES acts as "no filter", which is why the package without a manifest is reached
    // too. Nothing was mounted before, so the walk unmounts without asking whether a package is
    // mounted, once for each of its names.
    m_manager->UnmountAllPackages(Kind::NUM_DLC_TYPES);
    EXPECT_EQ(m_journal, (std::vector<std::string>{"unmount Outfit", "unmount Episode", "unmount Outfit", "unmount Bare",
                                                   "unmount Outfit"}));

    m_journal.clear();
    m_manager->UnmountAllPackages(Kind::Outfit);
    EXPECT_EQ(m_journal, std::vector<std::string>(3, "unmount Outfit"));

    // A kind no package has unmounts nothing; nor does a kind filter reach the package of no kind.
    m_journal.clear();
    m_manager->UnmountAllPackages(Kind::CueSheet);
    EXPECT_TRUE(m_journal.empty());
}

TEST_F(DLCManagerBaseTest, UnregisteringAPackageUnmountsItAndFreesItsNames)
{
    FakePackage* a = Package("A");
    FakePackage* b = Package("B");
    m_manager->AddRegisteredFilename("one.bytes", a);
    m_manager->AddRegisteredFilename("two.bytes", a);
    m_manager->AddRegisteredFilename("three.bytes", b);
    EXPECT_EQ(m_manager->MountPackageFromName("one"), "/mnt/A");
    m_journal.clear();

    // A holds two names but is unmounted once: after the first unmount IsMounted() is false.
    // UnmountAllPackages has no such check and would have journalled two.
    m_manager->UnregisterForPackage(a);
    EXPECT_EQ(m_journal, std::vector<std::string>{"unmount A"}) << "unmounted while mounted, so once";
    EXPECT_TRUE(a->Keys.empty());
    EXPECT_FALSE(m_manager->ValidateRegisteredName("one"));
    EXPECT_FALSE(m_manager->ValidateRegisteredName("two"));
    EXPECT_TRUE(m_manager->ValidateRegisteredName("three"));

    // The freed names may now go to another package, and the walk no longer meets the old ones.
    m_manager->AddRegisteredFilename("two.bytes", b);
    EXPECT_EQ(m_manager->MountPackageFromName("two"), "/mnt/B");
    m_journal.clear();
    m_manager->UnmountAllPackages(Kind::NUM_DLC_TYPES);
    // Two entries for B's names "three" and "two"; A, which held "one" and "two" before, no longer
    // appears.
    EXPECT_EQ(m_journal, (std::vector<std::string>{"unmount B", "unmount B"}));
}

TEST_F(DLCManagerBaseTest, InstallingWithoutACallbackReportsAndKeepsNothing)
{
    m_manager->InstallPackages({Package("A")});
    EXPECT_TRUE(m_output.HasError(
        "InstallBundles() - OnNewDLCInstalled callback is null, make sure callback passed to Init is valid."));

    // With a willing callback now in place, a package kept from the failed install would be
    // offered by Update. None is, so the install dropped it rather than queued it.
    InitWithCatalogue();
    m_accept = true;
    m_manager->Update();
    EXPECT_TRUE(m_offers.empty());
}

TEST_F(DLCManagerBaseTest, RefusedPackagesStayPendingOnceEachUntilAFrameTakesThem)
{
    InitWithCatalogue();
    FakePackage* a = Package("A");
    FakePackage* b = Package("B");

    // InstallPackages offers its list at once, so two offers are recorded before any frame runs.
    // Both are refused, and the pending list keeps the order of first arrival: {a, b}, not {b, a}.
    m_manager->InstallPackages({a, b});
    m_manager->InstallPackages({b, a});
    ASSERT_EQ(m_offers.size(), 2u);

    m_manager->Update();
    ASSERT_EQ(m_offers.size(), 3u);
    EXPECT_EQ(m_offers.back(), (Packages{a, b})) << "offering the same list again adds nothing twice";

    m_accept = true;
    m_manager->Update();
    ASSERT_EQ(m_offers.size(), 4u);
    // An empty pending list makes no call at all, rather than an offer of nothing.
    m_manager->Update();
    EXPECT_EQ(m_offers.size(), 4u) << "nothing is pending once the catalogue took the list";
}

TEST_F(DLCManagerBaseTest, AcceptingNewPackagesKeepsThoseStillPendingFromBefore)
{
    InitWithCatalogue();
    FakePackage* early = Package("Early");
    FakePackage* late = Package("Late");

    m_manager->InstallPackages({early});
    m_accept = true;
    // Only the newly installed packages are offered here, not the pending ones with them, so
    // accepting Late must not clear Early from the pending list.
    m_manager->InstallPackages({late});
    ASSERT_EQ(m_offers.size(), 2u);
    EXPECT_EQ(m_offers.back(), Packages{late});

    // The package refused earlier is still offered on the next frame.
    m_manager->Update();
    ASSERT_EQ(m_offers.size(), 3u);
    EXPECT_EQ(m_offers.back(), Packages{early});
}

TEST_F(DLCManagerBaseTest, PackagesInstalledWhileTheCatalogueIsOfferedStayPending)
{
    FakePackage* first = Package("First");
    FakePackage* second = Package("Second");
    // Call 1 is the install of First, refused. Call 2 is the frame's offer, and the install nested
    // in it makes call 3, refused since 3 > 3 is false. Call 4 is the next frame's offer of
    // Second, accepted. Clearing the whole pending list after call 2 would lose Second.
    int32_t calls = 0;
    m_manager->Init([&](const Packages& packages) {
        ++calls;
        if (calls == 2)
        {
            // The frame's offer takes "First" and, while it runs, "Second" arrives and is refused.
            EXPECT_EQ(packages, Packages{first});
            m_manager->InstallPackages({second});
            return true;
        }
        return calls > 3;
    });
    m_manager->InstallPackages({first});
    m_manager->Update();
    EXPECT_EQ(calls, 3);

    m_manager->Update();
    EXPECT_EQ(calls, 4) << "the package refused inside the offer is offered on the next frame";
    m_manager->Update();
    EXPECT_EQ(calls, 4);
}

TEST_F(DLCManagerBaseTest, InitFollowsChangesOfTheUserOnce)
{
    InitWithCatalogue();
    // A second Init must not subscribe again, or one change of user would be handled twice.
    InitWithCatalogue();
    OmbrelUserManager::onUserChanged.Invoke();
    EXPECT_EQ(m_manager->userChanges, 1);

    // Destroying the manager has to end its subscription; the Invoke after it would otherwise call
    // into a dead object.
    m_manager.reset();
    OmbrelUserManager::onUserChanged.Invoke();
}

TEST_F(DLCManagerBaseTest, APackageWithoutManifestComponentIsReported)
{
    const std::vector<std::string>& errors = m_engineErrors;
    // These packages take no journal, which FakePackage allows by checking for null before it
    // writes.
    FakePackage bare(Entity::Create("Loose Manifest"), "loose.pkg", "/mnt/loose", nullptr);
    FakePackage none(nullptr, "none.pkg", "/mnt/none", nullptr);
    EXPECT_EQ(bare.Manifest, nullptr);
    EXPECT_EQ(bare.Filename, "loose.pkg");
    // One error for the entity without the component and one for the null entity; both packages
    // are still constructed and keep their file names.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("DLCPackageInfo()"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("Loose Manifest"), std::string::npos) << errors[0];

    FakePackage* kept = Package("Kept", Kind::Video);
    ASSERT_NE(kept->Manifest, nullptr);
    EXPECT_EQ(kept->Manifest->m_DLCPackageInfo.DlcType, Kind::Video);
    // MakeManifestEntity adds no entries, so this checks reserved room, not content.
    EXPECT_EQ(kept->Manifest->m_DLCEntries.capacity(), 1u);
}

TEST(DLCManifestType, KindsAndFieldsComeFromTheTypeRegistry)
{
    // Nested types are registered under their outer types' names joined with "+".
    const TypeInfo* kinds = TypeRegistry::Instance().Find("DLCManifest+DLCEntry+DLCEntryType");
    ASSERT_NE(kinds, nullptr);
    EXPECT_EQ(kinds->EnumName(static_cast<int64_t>(Kind::Outfit)), "Outfit");
    EXPECT_EQ(kinds->EnumName(static_cast<int64_t>(Kind::NUM_DLC_TYPES)), "NUM_DLC_TYPES");
    // The count includes NUM_DLC_TYPES, which is registered like the real kinds, so adding a kind
    // changes this number.
    EXPECT_EQ(kinds->enumEntries.size(), 10u);

    EXPECT_NE(TypeRegistry::Instance().FindMember("DLCManifest", "m_DLCPackageInfo"), nullptr);
    EXPECT_NE(TypeRegistry::Instance().FindMember("DLCManifest", "m_DLCEntries"), nullptr);
    EXPECT_NE(TypeRegistry::Instance().FindMember("DLCManifest+DLCEntry", "TargetObjName"), nullptr);
}

}  // namespace
