/*
 * Checks how the bundle loader turns a request into an opened file: which of the hashed, plain,
 * mounted and persistent paths it picks, and how it queues and answers requests. A typical test
 * writes bundle files into the fixture's folders, asks with a callback from Answer, steps frames
 * with ServeAll until the loader is waiting again and compares m_answers, which the callbacks fill
 * in the order they run. A request with an empty path or an unknown package name is answered
 * inside the call itself and needs no frames.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/assets/AssetBundle.h"
#include "engine/core/Entity.h"
#include "foundation/files/StringHash.h"
#include "game/assets/SimpleBundleLoader.h"
#include "game/assets/SimpleBundleObject.h"
#include "game/content/MobileContentManager.h"
#include "save/OmbrelPrefs.h"
#include "tests/game/content/ContentPackagesFixture.h"

using namespace QuorvEngine;
using State = SimpleBundleLoader::OperationState;

namespace {

// The hashed file name of a base name, as the content build writes it: "__" and lower-case hex digits.
std::string HashedStem(const std::string& baseName)
{
    std::string lower = baseName;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The hash is taken of the lower-cased name, so "Outfit" and "OUTFIT" share one file. The
    // digits are not padded with zeros, so the length of the stem depends on the hash.
    return fmt::format("__{:x}", CommonTools::Utils::StringHash::MakeTag(lower));
}

class SimpleBundleLoaderTest : public BrimorTest::ContentPackagesFixture
{
protected:
    // A callback that notes "tag:source file" (or "tag:none") and closes what it was given.
    SimpleBundleLoader::BundleLoadedCallback Answer(const std::string& tag)
    {
        // The callback writes to the fixture through this, so a request has to be answered before
        // the fixture is destroyed.
        return [this, tag](AssetBundle* bundle, const std::any&) {
            // The path is noted before Unload, because the bundle is not to be used after it.
            m_answers.push_back(tag + ":" + (bundle != nullptr ? bundle->sourcePath() : std::string("none")));
            if (bundle != nullptr)
                bundle->Unload(true);
            return true;
        };
    }

    // Steps at most 100 frames, so a stuck request ends in a failed assertion and not in an
    // endless loop. That assertion leaves this helper only; the calling test runs on.
    void ServeAll()
    {
        for (int32_t i = 0; i < 100 && SimpleBundleLoader::Instance()->HasState(State::kRunning); ++i)
            Frames(1);
        ASSERT_TRUE(SimpleBundleLoader::Instance()->HasState(State::kWaiting));
    }

    std::vector<std::string> m_answers;
};

TEST_F(SimpleBundleLoaderTest, TheHashedFileIsOpenedBeforeThePlainOneAndThePersistentFolderIsTheLastResort)
{
    const std::string hashed = Packaged("Characters/" + HashedStem("Outfit") + ".bytes");
    const std::string plain = Packaged("Characters/outfit.bytes");
    WriteBundle(hashed);
    WriteBundle(plain);

    SimpleBundleLoader::LoadDLCBundle("Characters/Outfit.bytes", Answer("both"), {});
    ServeAll();
    // Taking away one file between requests makes the same name fall through to the next
    // candidate: hashed first, then plain, then nothing.
    std::filesystem::remove(hashed);
    SimpleBundleLoader::LoadDLCBundle("Characters/Outfit.bytes", Answer("plain"), {});
    ServeAll();
    std::filesystem::remove(plain);
    SimpleBundleLoader::LoadBundle("Characters/Outfit.bytes", Answer("neither"), {});
    ServeAll();

    const std::string persistent = Persistent("Characters/outfit.bytes");
    EXPECT_EQ(m_answers, (std::vector<std::string>{"both:" + hashed, "plain:" + plain, "neither:none"}));
    EXPECT_TRUE(m_output.HasMsg("SimpleBundleLoader::ProcessQueue() - Loading Bundle: " + hashed));
    EXPECT_TRUE(m_output.HasMsg("SUCCESS loaded bundle: " + plain));
    // With both packaged files gone the path settled on is the persistent one, although no file is
    // there, so the error names that path.
    EXPECT_TRUE(m_output.HasError("ERROR Failed to load bundle: " + persistent)) << m_output.Dump();
}

TEST_F(SimpleBundleLoaderTest, HashedNamesAreSpelledWithLowerCaseDigitsWithOrWithoutTheBundlePostfix)
{
    // A name whose hash has letters in it, so that the spelling matters.
    const std::string stem = HashedStem("KeyArt");
    std::string upper = stem;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Guards the premise of the test: a hash made of the digits 0 to 9 alone would read the same
    // in both spellings. The substr skips the "__", which has no case.
    ASSERT_NE(stem.substr(2), upper.substr(2));

    // Only the upper-case spelling present: it is not the hashed file, the plain name is used.
    WriteBundle(Packaged("Art/" + upper));
    EXPECT_EQ(SimpleBundleLoader::BuildPath("Art/KeyArt", false), Persistent("Art/KeyArt"));

    WriteBundle(Packaged("Art/" + stem));
    EXPECT_EQ(SimpleBundleLoader::BuildPath("Art/KeyArt", false), Packaged("Art/" + stem));
    WriteBundle(Packaged("Art/" + stem + ".bytes"));
    // "KEYART.bytes" leads to the stem made from "KeyArt": the hash covers the lower-cased name
    // without its ending, and ".bytes" is put back after it.
    EXPECT_EQ(SimpleBundleLoader::BuildPath("Art/KEYART.bytes", false), Packaged("Art/" + stem + ".bytes"));

    // A full path is tried hashed in its own folder, then as given.
    const std::string folder = m_folder + "/elsewhere";
    // With true the path is taken as a full one, so no packaged or persistent folder is put before
    // it. Neither file exists yet, and the path comes back with its capitals kept.
    EXPECT_EQ(SimpleBundleLoader::BuildPath(folder + "/KeyArt.bytes", true), folder + "/KeyArt.bytes");
    WriteBundle(folder + "/" + stem + ".bytes");
    EXPECT_EQ(SimpleBundleLoader::BuildPath(folder + "/KeyArt.bytes", true), folder + "/" + stem + ".bytes");
}

TEST_F(SimpleBundleLoaderTest, BundlePathsLowerCaseTheBaseNameOfBundleFilesOnly)
{
    struct Case
    {
        const char* file;
        std::string expected;
    };
    // The ending is recognised in capitals but kept as written, while the name before it is
    // lowered: "Big.Poster.BYTES" becomes "big.poster.BYTES".
    WriteBundle(Packaged("Posters/big.poster.BYTES"));
    // The rows are a packaged file that exists, one found nowhere, a name without the bundle
    // ending, one with a backslash and an empty one. "Posters/Big" keeps its capital because it
    // lacks the ending.
    const Case cases[] = {
        {"Posters/Big.Poster.BYTES", Packaged("Posters/big.poster.BYTES")},
        {"Posters/Big.bytes", Persistent("Posters/big.bytes")},
        {"Posters/Big", Persistent("Posters/Big")},
        {"Posters\\Big.bytes", Persistent("Posters/big.bytes")},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SimpleBundleLoader::BuildBundlePath(c.file), c.expected) << c.file;

    // A bare name's hashed form would be a file at the root of the file system: the plain name is used.
    EXPECT_EQ(SimpleBundleLoader::BuildPath("E1.bytes", false), Persistent("e1.bytes"));
    WriteBundle(Packaged("e1.bytes"));
    EXPECT_EQ(SimpleBundleLoader::BuildPath("E1.bytes", false), Packaged("e1.bytes"));
    EXPECT_EQ(SimpleBundleLoader::BuildPath("", false), "");
}

TEST_F(SimpleBundleLoaderTest, AnUnknownNameIsAnsweredWithNoBundleBeforeTheCallReturns)
{
    WriteBundle(Packaged("Art/local.bytes"));
    // Plays the part of a caller's list. The callback runs inside LoadDLCBundle and clears it, so
    // a caller must not hold a pointer or iterator into such a list across the call.
    std::vector<SimpleBundleObject> records;
    SimpleBundleObject record;
    record.bundleName = "Art/Missing.bytes";
    records.push_back(record);

    // The caller keeps its record before asking, so an answer given at once still finds it; and the
    // answer may ask the loader again.
    SimpleBundleLoader::LoadDLCBundle(
        "Art/Missing.bytes",
        [&](AssetBundle* bundle, const std::any& cbParam) {
            // The 7 passed as the last argument comes back as cbParam. The pointer form of
            // any_cast gives null for another type instead of throwing.
            m_answers.push_back(std::string("missing:") + (bundle != nullptr ? "bundle" : "none") +
                                (std::any_cast<int>(&cbParam) != nullptr ? ":param" : ""));
            records.clear();
            SimpleBundleLoader::LoadDLCBundle("Art/Local.bytes", Answer("local"), {});
            SimpleBundleLoader::LoadDLCBundle("Art/AlsoMissing.bytes", Answer("also"), {});
            return true;
        },
        7);
    // Both nested requests were made inside the first callback, after it had noted "missing". The
    // unknown one was answered there and then, while "Art/Local.bytes" exists and has to wait for
    // a frame, so it is not in the list yet.
    EXPECT_EQ(m_answers, (std::vector<std::string>{"missing:none:param", "also:none"}));
    EXPECT_TRUE(records.empty());
    // The warning shows the name in upper case, with a backslash and without its ending:
    // "Art/Missing.bytes" is reported as "ART\MISSING".
    EXPECT_TRUE(m_output.HasWarning("ValidateRegisteredName() : could not find package info for name ART\\MISSING"));

    ServeAll();
    EXPECT_EQ(m_answers.back(), "local:" + Packaged("Art/local.bytes"));

    // With no content-package manager the answer still comes at once.
    m_master->m_dlcManager.reset();
    SimpleBundleLoader::LoadDLCBundle("Art/Missing.bytes", Answer("bare"), {});
    EXPECT_EQ(m_answers.back(), "bare:none");
}

TEST_F(SimpleBundleLoaderTest, ABundleFoundOnlyInAMountedPackageOpensFromThePackageFolder)
{
    // Mount points come from the package's platform, with either separator.
    const std::string mountPoint = m_folder + "\\packages\\extra";
    m_dlc->AddRegisteredFilename("Dlc/Extra.bytes", Package("extra", mountPoint));
    WriteBundle(m_folder + "/packages/extra/Dlc/Extra.bytes");

    EXPECT_FALSE(SimpleBundleLoader::FileExists("Dlc/Extra.bytes"));
    // The third argument widens the search to registered packages. An unregistered name stays
    // unfound even then, as the next check shows.
    EXPECT_TRUE(SimpleBundleLoader::FileExists("Dlc/Extra.bytes", false, true));
    EXPECT_FALSE(SimpleBundleLoader::FileExists("Dlc/Other.bytes", false, true));

    m_journal.clear();
    SimpleBundleLoader::LoadDLCBundle("Dlc/Extra.bytes", Answer("extra"), {});
    // The package is mounted during the call, before a frame has run, so its folder is there when
    // the file is opened.
    EXPECT_EQ(m_journal, std::vector<std::string>{"mount extra"});
    ServeAll();
    ASSERT_EQ(m_answers.size(), 1u);
    // The comparison is on text, so the double slash counts although the file system reads it as
    // one. The backslashes of the mount point have become slashes, and the registered name keeps
    // its capitals.
    EXPECT_EQ(m_answers[0], "extra:" + m_folder + "/packages/extra//Dlc/Extra.bytes");

    // A local copy comes first and the package is not mounted for it.
    WriteBundle(Packaged("Dlc/extra.bytes"));
    m_journal.clear();
    SimpleBundleLoader::LoadDLCBundle("Dlc/Extra.bytes", Answer("local"), {});
    ServeAll();
    EXPECT_TRUE(m_journal.empty());
    EXPECT_EQ(m_answers.back(), "local:" + Packaged("Dlc/extra.bytes"));
}

TEST_F(SimpleBundleLoaderTest, RequestsAreServedInArrivalOrderAndStoppingDropsOnlyWaitingOnes)
{
    std::vector<std::string> expected;
    // Asks for two more bundles than c_numLoadRequests, so the queue is taken past that number
    // before a frame runs. B4 must be among them, which needs c_numLoadRequests to be at least 3.
    for (int32_t i = 0; i < SimpleBundleLoader::c_numLoadRequests + 2; ++i)
    {
        const std::string name = fmt::format("Queue/B{}.bytes", i);
        WriteBundle(Packaged(fmt::format("Queue/b{}.bytes", i)));
        SimpleBundleLoader::LoadBundle(name, Answer(name), {});
        // B1 and B4 are stopped below. A dropped request gets no answer, not even one without a
        // bundle, so whoever stops a load must not wait for its callback.
        if (i != 1 && i != 4)
            expected.push_back(name + ":" + Packaged(fmt::format("Queue/b{}.bytes", i)));
    }
    EXPECT_TRUE(SimpleBundleLoader::Instance()->HasState(State::kRunning));

    // Names match whatever their case, as the dropped "queue/b1.bytes" shows. B0 is already being
    // served, so stopping it has no effect and its answer still comes.
    SimpleBundleLoader::StopBundleLoad("QUEUE/B0.BYTES");   // in service: untouched
    SimpleBundleLoader::StopBundleLoad("queue/b1.bytes");   // waiting: dropped
    SimpleBundleLoader::StopBundleLoad("Queue/B99.bytes");  // never asked for
    Frames(1);
    ASSERT_EQ(m_answers.size(), 1u) << "the first request took one frame";
    // B0 is done and B4 is still waiting, so this shows that a request can also be dropped after
    // the queue has begun to move.
    SimpleBundleLoader::StopBundleLoad("Queue/B4.bytes");
    ServeAll();

    EXPECT_EQ(m_answers, expected);
    EXPECT_FALSE(SimpleBundleLoader::Instance()->HasState(State::kRunning));
    // Stopping while idle does nothing.
    SimpleBundleLoader::StopBundleLoad("Queue/B2.bytes");
}

TEST_F(SimpleBundleLoaderTest, RequestsThatCannotBeServedAreStillAnswered)
{
    // Refused inside the call, yet the callback is still told that there is no bundle.
    SimpleBundleLoader::LoadBundle("", Answer("empty"), {});
    EXPECT_EQ(m_answers, std::vector<std::string>{"empty:none"});
    EXPECT_TRUE(m_output.HasError("Invalid bundle load request: "));

    WriteBundle(Packaged("Art/quiet.bytes"));
    // The bundle itself is fine here; the missing callback is what gets reported, with the
    // resolved path and not the name asked for.
    SimpleBundleLoader::LoadBundle("Art/Quiet.bytes", nullptr, {});
    ServeAll();
    EXPECT_TRUE(m_output.HasError("ERROR No callback specified for bundle: " + Packaged("Art/quiet.bytes")));

    // A file that is no bundle.
    std::filesystem::create_directories(Packaged("Art"));
    // The stream is a temporary, so the text is written and the file closed by the end of this
    // statement, before the loader opens it.
    std::ofstream(Packaged("Art/broken.bytes")) << "not a zip archive";
    SimpleBundleLoader::LoadDLCBundle("Art/Broken.bytes", Answer("broken"), {});
    ServeAll();
    EXPECT_EQ(m_answers.back(), "broken:none");
    EXPECT_TRUE(m_output.HasError("ERROR Failed to load bundle: " + Packaged("Art/broken.bytes")));
}

TEST_F(SimpleBundleLoaderTest, ADownloadedBundleThatDoesNotOpenNoLongerCountsAsInstalled)
{
    MobileContentManager& content = MobileContentManager::Instance();
    // The content manager and the prefs are shared between tests, so both are reset here and again
    // at the end.
    content.ResetForTests();
    OmbrelPrefs::ResetForTests();
    ASSERT_TRUE(content.ParseManifestCSV("E1,s01,/Bundles/Characters/coat.bytes,coat.bytes,3"));
    std::filesystem::create_directories(std::filesystem::path(Persistent("Characters/coat.bytes")).parent_path());
    std::ofstream(Persistent("Characters/coat.bytes")) << "cut short on the way";
    // Marks the item as current without a download, so E1 counts as installed although its file is
    // cut short.
    content.FindManifest("E1")->m_items.front().SetCurrent();
    ASSERT_EQ(content.IsContentInstalled("E1"), eMobileContentInstallState::kInstalled);

    SimpleBundleLoader::LoadBundle("Characters/coat.bytes", Answer("coat"), {});
    ServeAll();
    EXPECT_EQ(m_answers, std::vector<std::string>{"coat:none"});
    // The failed open alone changed the state: kInstalled before the request, kNotInstalled after
    // it.
    EXPECT_EQ(content.IsContentInstalled("E1"), eMobileContentInstallState::kNotInstalled);
    content.ResetForTests();
    OmbrelPrefs::ResetForTests();
}

TEST_F(SimpleBundleLoaderTest, OnlyOneLoaderExists)
{
    Entity* other = Entity::Create("Other");
    // Creating a second loader is refused with an error and leaves the new entity without the
    // component.
    SimpleBundleLoader::Create(other);
    EXPECT_TRUE(m_output.HasError("Can't have more than one SimpleBundleLoader Singleton.  The orignal lives on GameMaster"));
    EXPECT_EQ(other->GetComponent<SimpleBundleLoader>(), nullptr);
}

}  // namespace
