#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/ZaltAtomCueSheet.h"
#include "engine/audio/ZaltAtomExGameVariables.h"
#include "engine/audio/ZaltInitializer.h"
#include "foundation/files/Encrypto.h"
#include "foundation/files/FileUtils.h"
#include "tests/audio/ZaltAudioFixture.h"

using namespace QuorvEngine;

namespace {

void AppendText(std::vector<uint8_t>& bytes, const std::string& text)
{
    bytes.push_back(static_cast<uint8_t>(text.size() & 0xff));
    bytes.push_back(static_cast<uint8_t>(text.size() >> 8));
    bytes.insert(bytes.end(), text.begin(), text.end());
}

// A name-tag table as the content tool writes it: records of tagged and plain name, scrambled.
std::vector<uint8_t> NameTags(const std::vector<std::pair<std::string, std::string>>& records)
{
    std::vector<uint8_t> bytes;
    for (const auto& [tagged, plain] : records)
    {
        AppendText(bytes, tagged);
        AppendText(bytes, plain);
    }
    Encrypto::EncryptoIt(bytes);
    return bytes;
}

const char* const c_config = R"({ "categories": ["Music", "SFX"],
    "gameVariables": [ { "name": "Rain", "id": 0 }, { "name": "Fog", "id": 1 } ],
    "dspBusSettings": ["RedAroz", "HarbourFog"] })";

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    ASSERT_TRUE(FileSystem::CreateDirectory(FileSystem::GetDirectoryName(path)));
    ASSERT_TRUE(FileSystem::WriteAllBytes(path, bytes));
}

void WriteText(const std::string& path, const std::string& text)
{
    WriteBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

// A packaged tree of the configuration and one global sheet with its one cue, "Click" (200 ms).
void WritePackagedAudio(const std::string& packaged)
{
    WriteText(packaged + "/Audio/BrimorAudio.acf", c_config);
    WriteText(packaged + "/Audio/PC/Global/Global.acb", R"({ "cues": [ { "id": 1, "name": "Click", "length": 200 } ] })");
    WriteText(packaged + "/Audio/PC/Global/Global.awb", "waves");
}

}  // namespace

class ZaltAudioDataTest : public ZaltAudioFixture
{
protected:
    ZaltAtom* Atom() const { return ZaltAtom::instance(); }
    std::string Category(const std::string& cue, const std::string& category) const
    {
        ZaltAudioManager::ZaltAudioInfo info = m_audio->Exists(cue, category);
        return info.valid() ? info.Sheet() + ":" + info.name() : "-";
    }
};

TEST_F(ZaltAudioDataTest, SheetsRegisterUnderFolderAndFileInTheirCategory)
{
    WriteSheet("E1_S01/Dialogue", R"({ "cues": [ { "id": 1, "name": "Hello", "length": 2000 } ] })");
    WriteSheet("E1_S01/Notes", R"({ "cues": [ { "id": 1, "name": "Stray", "length": 2000 } ] })");
    size_t before = Atom()->cueSheets().size();
    m_audio->loadAll("e1_s01", "", false);
    ASSERT_NE(m_audio->GetcategoryCueSheets("Dialogue"), nullptr);
    EXPECT_EQ(*m_audio->GetcategoryCueSheets("Dialogue"), (std::vector<std::string>{"E1_S01/Dialogue"}));
    EXPECT_EQ(Atom()->cueSheets().size(), before + 1);
    EXPECT_TRUE(m_output.HasError("ZaltAudioManager has failed to register: " + m_folder +
                                  "/Persistent/Audio/E1_S01/Notes as a valid cue sheet: Did you forget to add this category?"));
    // The refused sheet is gone from the middleware too, so no lookup reaches its cues.
    EXPECT_EQ(Atom()->GetCueSheet("E1_S01/Notes"), nullptr);
    EXPECT_EQ(Category("Stray", ""), "-");

    m_audio->ClearCurrentProject();
    m_audio->loadAll("E1_S01", "", false);
    EXPECT_EQ(Atom()->cueSheets().size(), before + 1);
    EXPECT_EQ(m_audio->GetcategoryCueSheets("Dialogue")->size(), 1u);
    EXPECT_FALSE(m_audio->InternalLoadCueSheet(m_folder + "/Persistent/Audio/E1_S01/Dialogue"));
}

TEST_F(ZaltAudioDataTest, CueLookupsFollowCategoriesSheetsAndVariants)
{
    WriteSheet("Other/SFX", R"({ "cues": [ { "id": 1, "name": "Door", "length": 1500 } ] })");
    m_audio->ClearCurrentProject();
    m_audio->loadAll("Other", "", false);
    struct Case
    {
        const char* cue;
        const char* category;
        const char* found;
    };
    const Case cases[] = {
        {"Theme", "Music", "Test/Music:Theme_M"},
        {"Door", "SFX", "Other/SFX:Door"},
        {"Door", "Music", "-"},
        {"Door", "Test/SFX", "Other/SFX:Door"},         // a sheet lacking the cue: every sheet
        {"Door", "Test\\SFX.acb", "Other/SFX:Door"},    // written with "\" and an extension
        {"Bed", "Test/SFX", "Test/SFX:Bed"},
        {"Door", "Ambience", "Other/SFX:Door"},         // not a category: every sheet
        {"Door", "", "Other/SFX:Door"},
        {"Theme", "", "-"},                             // the variant only within a category
        {"", "SFX", "-"},
        {"Missing", "SFX", "-"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Category(c.cue, c.category), c.found) << c.cue << " in " << c.category;

    EXPECT_EQ(m_audio->getLength("Door", "SFX"), 1500);
    EXPECT_EQ(m_audio->getLength("Endless", "SFX"), -1);
    EXPECT_EQ(m_audio->getLength("Missing", "SFX"), 0);
    EXPECT_EQ(m_audio->getLength("Door", ""), 0);
    EXPECT_EQ(ZaltAudioManager::GetCueInfo("SFX", "Missing").id, 0);
    EXPECT_TRUE(m_audio->ExistsInSheet("Bed", "Test/SFX").valid());
    EXPECT_FALSE(m_audio->ExistsInSheet("Door", "Test/SFX").valid());
    EXPECT_FALSE(ZaltAudioManager::ZaltAudioInfo().valid());
}

TEST_F(ZaltAudioDataTest, UnloadingKeepsTheGlobalAndPosterSheetsAndResetsTheMix)
{
    WriteText(m_folder + "/Config.acf", c_config);
    ASSERT_TRUE(Atom()->RegisterAcf(m_folder + "/Config.acf"));
    WriteSheet("Global/Global", R"({ "cues": [ { "id": 1, "name": "Click", "length": 200 } ] })");
    WriteSheet("E1PosterVO/E1PosterVO", R"({ "cues": [ { "id": 1, "name": "Poster", "length": 200 } ] })");
    m_audio->LoadGlobalAudio();
    m_audio->ClearCurrentProject();
    m_audio->loadAll("Test", "HarbourFog", false);
    EXPECT_EQ(Atom()->dspBusSettingName(), "HarbourFog");
    ZaltAudioManager::SetZaltGameVariable("Fog", 0.8f, false);
    EXPECT_EQ(m_audio->getLength("Bed", "SFX"), 10000);

    m_audio->unloadAll();
    EXPECT_EQ(ZaltAtomExGameVariables::GetValueByIndex(1), 0.0f);
    EXPECT_EQ(Atom()->dspBusSettingName(), "RedAroz");
    EXPECT_EQ(m_audio->currentProject(), "");
    EXPECT_NE(Atom()->GetCueSheet("Global/Global"), nullptr);
    EXPECT_NE(Atom()->GetCueSheet("E1PosterVO/E1PosterVO"), nullptr);
    EXPECT_EQ(Atom()->GetCueSheet("Test/SFX"), nullptr);
    EXPECT_EQ(m_audio->getLength("Bed", "SFX"), 0) << "the cue cache is emptied too";
    EXPECT_EQ(m_audio->getLength("Click", "Global"), 200);

    // With the override only the setting changes.
    m_audio->loadAll("Test", "HarbourFog", true);
    EXPECT_EQ(Atom()->dspBusSettingName(), "HarbourFog");
    EXPECT_EQ(Atom()->GetCueSheet("Test/SFX"), nullptr);
}

TEST_F(ZaltAudioDataTest, TaggedSheetNamesAreMappedThroughTheNameTagTables)
{
    std::vector<uint8_t> table = NameTags({{"_5f1c", "Dialogue"}, {"_5f1c", "SFX"}, {"_77aa", "Monologue"}});
    // A record cut short ends the table; the whole records before it stay.
    std::vector<uint8_t> cut = NameTags({{"_0b0b", "Music"}, {"_cut", "Dialogue"}});
    cut.resize(cut.size() - 3);
    WriteBytes(m_folder + "/Tags/A/Names.eb", table);
    WriteBytes(m_folder + "/Tags/Cut.eb", cut);
    m_audio->ProcessAllEBFiles(m_folder + "/Tags");
    EXPECT_EQ(m_audio->nameTagLookup().at("_5f1c"), "Dialogue") << "the first value stays";
    EXPECT_EQ(m_audio->nameTagLookup().at("_0b0b"), "Music");
    EXPECT_EQ(m_audio->nameTagLookup().count("_cut"), 0u);
    m_audio->ProcessAllEBFiles(m_folder + "/NoSuchFolder");

    WriteSheet("E1_S02/_5f1c", R"({ "cues": [ { "id": 1, "name": "Tagged", "length": 900 } ] })");
    WriteSheet("E1_S02/_dead", R"({ "cues": [ { "id": 1, "name": "Unmapped", "length": 900 } ] })");
    m_audio->loadAll("E1_S02", "", false);
    EXPECT_EQ(Category("Tagged", "Dialogue"), "E1_S02/_5f1c:Tagged");
    EXPECT_TRUE(m_output.HasError("E1_S02/_dead as a valid cue sheet: Did you forget to add this category?"));
    EXPECT_EQ(m_audio->PathToSheetName("a/b/_77aa", 1), std::optional<std::string>("Monologue"));
    EXPECT_EQ(m_audio->PathToSheetName("a/b/c", 3), std::optional<std::string>("a"));
    EXPECT_EQ(m_audio->PathToSheetName("a/b", 3), std::optional<std::string>(""));
    EXPECT_EQ(ZaltAudioManager::GetRelativePathName("x\\E1_S01\\Music.acb", 2), "E1_S01/Music");
    EXPECT_EQ(ZaltAudioManager::GetRelativePathName("Music.acb", 2), "Music.acb");
}

// The start-up copy: every packaged file below "Audio" goes to the persistent folder, one request at
// a time; the configuration is registered and the global sheets load from the copy. A packaged file
// that cannot be read leaves the persistent copy as it was.
TEST_F(ZaltAudioDataTest, StartUpCopiesThePackagedTreeAndLoadsTheGlobalSheets)
{
    m_engine.reset();
    ZaltAtomEx::Finalize();
    const std::string packaged = m_folder + "/Archive";
    WriteText(packaged + "/Audio/BrimorAudio.acf", c_config);
    WriteText(packaged + "/Audio/PC/Global/Global.acb", R"({ "cues": [ { "id": 1, "name": "Click", "length": 200 } ] })");
    const std::string persistentAwb = m_folder + "/Persistent/Audio/PC/Global/Global.awb";
    WriteText(persistentAwb, "good waves");
    Application::SetStreamingAssetsPath("jar:file://" + packaged);
    FileUtils::SetResourceTextLoader([](std::string_view) -> std::optional<std::string> {
        return std::string("Audio/BrimorAudio.acf\nAudio/PC/Global/Global.acb\nAudio/PC/Global/Global.awb\n");
    });

    m_engine = std::make_unique<Engine>();
    auto* audio = Entity::Create("Audio", m_engine->entryScene())->AddComponent<ZaltAudioManager>();
    int32_t registered = 0;
    audio->OnAcfRegister.Subscribe([&registered] { ++registered; });
    EXPECT_FALSE(audio->ACFLoaded());
    ASSERT_TRUE(audio->filePaths().has_value());
    for (int32_t i = 0; i < 20 && registered == 0; ++i)
        m_engine->Step(c_frame);
    EXPECT_EQ(registered, 1);
    EXPECT_TRUE(audio->ACFLoaded());
    EXPECT_TRUE(ZaltAtomEx::isAcfRegistered());
    std::string text;
    ASSERT_TRUE(FileSystem::ReadAllText(m_folder + "/Persistent/Audio/BrimorAudio.acf", text));
    EXPECT_EQ(text, c_config);
    ASSERT_TRUE(FileSystem::ReadAllText(persistentAwb, text));
    EXPECT_EQ(text, "good waves");
    EXPECT_TRUE(m_output.HasError("ZaltAudioManager failed to copy"));
    EXPECT_EQ(audio->getLength("Click", "Global"), 200);
    EXPECT_EQ(audio->currentProject(), "E4PosterVO");
    FileUtils::Reset();
}

// Every file below a folder, with its bytes, to see that nothing there changed.
static std::map<std::string, std::string> FilesAndBytesBelow(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const std::string& path : FileSystem::GetFiles(folder, "*", true))
    {
        std::string text;
        EXPECT_TRUE(FileSystem::ReadAllText(path, text)) << path;
        files[path] = text;
    }
    return files;
}

// A link where the persistent audio folder, or a folder below it, should be would have the start-up
// copy make its folders and write its files where the link points, over a file of the same name there.
// Nothing is written through it, whether it was there at the start or made while the copy ran; the log
// names it, and the run reads its audio from the packaged tree. A link in place of one file is no way
// out: the copy replaces the link, not what it names.
TEST_F(ZaltAudioDataTest, TheStartUpCopyWritesNothingThroughALink)
{
    const std::string packaged = m_folder + "/Shipped";
    WritePackagedAudio(packaged);
    const std::string outside = m_folder + "/Outside";
    const std::string persistent = m_folder + "/Persistent/Audio";
    struct Case
    {
        const char* linked;  // below the persistent folder
        bool atStart;        // or made once the copy's first file is under way
        bool refused;
    };
    const Case cases[] = {
        {"Audio", true, true},
        {"Audio/PC/Global", true, true},
        {"Audio/PC/Global", false, true},
        {"Audio/BrimorAudio.acf", true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.linked) + (c.atStart ? "" : " made during the copy"));
        m_engine.reset();
        ZaltAtomEx::Finalize();
        m_output.Clear();
        std::filesystem::remove_all(persistent);
        std::filesystem::remove_all(outside);
        WriteText(outside + "/BrimorAudio.acf", "the player's own file");
        WriteText(outside + "/Global.acb", "another of the player's files");
        const std::map<std::string, std::string> before = FilesAndBytesBelow(outside);
        const std::string link = m_folder + "/Persistent/" + c.linked;
        const std::string target = std::string(c.linked).ends_with(".acf") ? outside + "/BrimorAudio.acf" : outside;
        auto makeLink = [&] {
            std::filesystem::remove_all(link);
            ASSERT_TRUE(FileSystem::CreateDirectory(FileSystem::GetDirectoryName(link)));
            std::filesystem::create_symlink(target, link);
        };
        if (c.atStart)
            makeLink();
        Application::SetStreamingAssetsPath(packaged);

        m_engine = std::make_unique<Engine>();
        auto* audio = Entity::Create("Audio", m_engine->entryScene())->AddComponent<ZaltAudioManager>();
        if (!c.atStart)
        {
            ASSERT_TRUE(FileSystem::DirectoryExists(link)) << "the copy made its folders first";
            makeLink();
        }
        for (int32_t i = 0; i < 20 && !audio->ACFLoaded(); ++i)
            m_engine->Step(c_frame);
        EXPECT_TRUE(audio->ACFLoaded());
        EXPECT_EQ(FilesAndBytesBelow(outside), before) << "nothing written where the link points";
        EXPECT_EQ(std::filesystem::is_symlink(std::filesystem::symlink_status(link)), c.refused) << "a refused link stays";
        EXPECT_EQ(audio->getLength("Click", "Global"), 200);
        const ZaltAtomCueSheet* global = Atom()->GetCueSheet("Global/Global");
        ASSERT_NE(global, nullptr);
        const std::string servedFrom = c.refused ? packaged + "/Audio" : persistent;
        EXPECT_EQ(global->acbFile(), servedFrom + "/PC/Global/Global.acb");
        EXPECT_EQ(Atom()->acfFile(), servedFrom + "/BrimorAudio.acf");
        if (c.refused)
        {
            EXPECT_TRUE(m_output.HasError("ZaltAudioManager: " + link +
                                          " is a link, not a folder; the packaged audio is not copied through it and is read from " +
                                          packaged + "/Audio for this run"));
            EXPECT_FALSE(m_output.HasMsg("ZaltAudioManager: copied"));
        }
        else
        {
            std::string text;
            ASSERT_TRUE(FileSystem::ReadAllText(link, text));
            EXPECT_EQ(text, c_config);
            EXPECT_TRUE(m_output.HasMsg("ZaltAudioManager: copied 3 packaged audio files"));
        }
    }
}

// A persistent audio folder that cannot be made (a file where it should be, a full disk) would leave
// the run without a sheet: the run reads its audio from the packaged tree instead, and says why.
TEST_F(ZaltAudioDataTest, AnAudioFolderThatCannotBeMadeIsReadFromThePackagedTree)
{
    const std::string packaged = m_folder + "/Shipped";
    WritePackagedAudio(packaged);
    const std::string persistent = m_folder + "/Persistent/Audio";
    struct Case
    {
        const char* folder;  // below the persistent folder
        int error;           // from the file system's seam; 0: a file of the player's stands there
        const char* said;
    };
    const Case cases[] = {
        {"Audio", 0, "Not a directory"},
        {"Audio/PC/Global", 0, "Not a directory"},
        {"Audio", ENOSPC, "There is not enough space on the disk."},
        {"Audio/PC", EACCES, "Permission denied"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.folder) + " " + c.said);
        m_engine.reset();
        ZaltAtomEx::Finalize();
        m_output.Clear();
        std::filesystem::remove_all(persistent);
        const std::string folder = m_folder + "/Persistent/" + c.folder;
        if (c.error == 0)
            WriteText(folder, "the player's own file");
        else
            FileSystem::InjectFault(FileSystem::FaultPoint::kCreateDirectory, folder, c.error);
        Application::SetStreamingAssetsPath(packaged);

        m_engine = std::make_unique<Engine>();
        auto* audio = Entity::Create("Audio", m_engine->entryScene())->AddComponent<ZaltAudioManager>();
        for (int32_t i = 0; i < 20 && !audio->ACFLoaded(); ++i)
            m_engine->Step(c_frame);
        FileSystem::InjectFault(FileSystem::FaultPoint::kCreateDirectory, folder, 0);
        EXPECT_TRUE(audio->ACFLoaded());
        EXPECT_EQ(audio->getLength("Click", "Global"), 200);
        const ZaltAtomCueSheet* global = Atom()->GetCueSheet("Global/Global");
        ASSERT_NE(global, nullptr);
        EXPECT_EQ(global->acbFile(), packaged + "/Audio/PC/Global/Global.acb");
        EXPECT_EQ(Atom()->acfFile(), packaged + "/Audio/BrimorAudio.acf");
        EXPECT_TRUE(m_output.HasError("ZaltAudioManager: the folder " + folder + " cannot be made (" + c.said +
                                      "); the packaged audio is not copied there and is read from " + packaged + "/Audio for this run"))
            << m_output.Dump();
        EXPECT_FALSE(m_output.HasMsg("ZaltAudioManager: copied")) << m_output.Dump();
        if (c.error == 0)
        {
            std::string text;
            ASSERT_TRUE(FileSystem::ReadAllText(folder, text));
            EXPECT_EQ(text, "the player's own file");
        }
    }
}

// A file the copy cannot write (a full disk, a folder that may not be written, a folder in the file's
// place) would leave the run with part of its audio: the run reads the whole packaged tree instead,
// and says which file and why, as for a folder that cannot be made.
TEST_F(ZaltAudioDataTest, AnAudioFileThatCannotBeWrittenHasTheRunReadThePackagedTree)
{
    const std::string packaged = m_folder + "/Shipped";
    WritePackagedAudio(packaged);
    const std::string persistent = m_folder + "/Persistent/Audio";
    const std::string sheet = persistent + "/PC/Global/Global.acb";
    struct Case
    {
        FileSystem::FaultPoint point;
        int error;  // from the file system's seam; 0: a folder of the player's stands in the file's place
        const char* said;
    };
    const Case cases[] = {
        {FileSystem::FaultPoint::kWrite, ENOSPC, "Cannot write the download file " },
        {FileSystem::FaultPoint::kCreateFile, EACCES, "Permission denied"},
        {FileSystem::FaultPoint::kCreateFile, 0, "Is a directory"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.said);
        m_engine.reset();
        ZaltAtomEx::Finalize();
        m_output.Clear();
        std::filesystem::remove_all(persistent);
        if (c.error == 0)
            ASSERT_TRUE(FileSystem::CreateDirectory(sheet + "/the player's"));
        else
            FileSystem::InjectFault(c.point, sheet + ".part", c.error);
        Application::SetStreamingAssetsPath(packaged);

        m_engine = std::make_unique<Engine>();
        auto* audio = Entity::Create("Audio", m_engine->entryScene())->AddComponent<ZaltAudioManager>();
        for (int32_t i = 0; i < 20 && !audio->ACFLoaded(); ++i)
            m_engine->Step(c_frame);
        FileSystem::ClearFaults();
        EXPECT_TRUE(audio->ACFLoaded());
        EXPECT_EQ(audio->getLength("Click", "Global"), 200);
        const ZaltAtomCueSheet* global = Atom()->GetCueSheet("Global/Global");
        EXPECT_EQ(global != nullptr ? global->acbFile() : "(no sheet)", packaged + "/Audio/PC/Global/Global.acb");
        EXPECT_EQ(Atom()->acfFile(), packaged + "/Audio/BrimorAudio.acf") << "not the copy made before the failed file";
        EXPECT_TRUE(m_output.HasError("ZaltAudioManager: the file " + sheet + " cannot be written (")) << m_output.Dump();
        EXPECT_TRUE(m_output.HasError(c.said)) << m_output.Dump();
        EXPECT_TRUE(m_output.HasError("); the packaged audio is not copied there and is read from " + packaged + "/Audio for this run"))
            << m_output.Dump();
        EXPECT_FALSE(m_output.HasMsg("ZaltAudioManager: copied")) << m_output.Dump();
        if (c.error == 0)
        {
            EXPECT_TRUE(FileSystem::DirectoryExists(sheet + "/the player's")) << "the player's folder stays";
        }
    }
}

TEST_F(ZaltAudioDataTest, AMissingAudioDirectoryIsReportedAndLoadsNothing)
{
    m_engine.reset();
    Application::SetStreamingAssetsPath(m_folder + "/Nowhere");
    m_engine = std::make_unique<Engine>();
    auto* audio = Entity::Create("Audio", m_engine->entryScene())->AddComponent<ZaltAudioManager>();
    EXPECT_TRUE(m_output.HasError("Failed to find audio directory for platform: " + m_folder + "/Nowhere/Audio/PC"));
    EXPECT_FALSE(audio->filePaths().has_value());
    audio->loadAll("Test", "", false);
    EXPECT_EQ(audio->getLength("Bed", "SFX"), 0);
    Frames(3);
}

// A sheet that cannot be added (its wave data is missing) ends its folder's load; a sheet in no
// category is refused but the load goes on past it.
TEST_F(ZaltAudioDataTest, ASheetThatCannotBeAddedEndsItsFoldersLoad)
{
    WriteSheet("Broken/Bogus", R"({ "cues": [ { "id": 1, "name": "Stray", "length": 100 } ] })");
    WriteSheet("Broken/Dialogue", R"({ "cues": [ { "id": 1, "name": "Hello", "length": 100 } ] })");
    WriteSheet("Broken/SFX", R"({ "cues": [ { "id": 1, "name": "Splash", "length": 100 } ] })");
    ASSERT_TRUE(FileSystem::DeleteFile(m_folder + "/Persistent/Audio/Broken/Dialogue.awb"));
    m_audio->loadAll("Broken", "", false);
    EXPECT_TRUE(m_output.HasError("ZaltAudioManager has failed to register: " + m_folder + "/Persistent/Audio/Broken/Bogus"));
    EXPECT_TRUE(m_output.HasError("ZaltAudioManager has failed to add: " + m_folder +
                                  "/Persistent/Audio/Broken/Dialogue as a valid cue sheet"));
    EXPECT_EQ(Atom()->GetCueSheet("Broken/SFX"), nullptr);
    EXPECT_EQ(Category("Bed", "SFX"), "Test/SFX:Bed");
}

// With the in-game preview on, a persistent audio tree gone missing turns the preview off, drops the
// middleware's initialiser and runs the set-up again (its copy routine makes the tree anew) before
// one retry; the sheets registered before keep their categories. Without the preview nothing is retried.
TEST_F(ZaltAudioDataTest, AMissingAudioTreeUnderThePreviewSetsTheServiceUpAgain)
{
    Entity* init = Entity::Create("ZaltAudio_Init", m_engine->entryScene());
    Ref<ZaltInitializer> initializer = init->AddComponent<ZaltInitializer>();
    initializer->Initialize();
    const std::string tree = m_folder + "/Persistent/Audio";
    ASSERT_TRUE(FileSystem::DeleteDirectory(tree, true));
    m_output.Clear();

    m_audio->ClearCurrentProject();
    m_audio->loadAll("Test", "", false);
    EXPECT_FALSE(FileSystem::DirectoryExists(tree));
    EXPECT_TRUE(initializer);

    m_audio->m_useInGamePreview = true;
    m_audio->ClearCurrentProject();
    m_audio->loadAll("Test", "HarbourFog", false);
    EXPECT_FALSE(m_audio->m_useInGamePreview);
    const std::vector<std::string> warnings = m_output.Warnings();
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), "In game Preview is enabled: Loading preview items"), 1);
    EXPECT_FALSE(initializer);
    EXPECT_TRUE(m_output.HasError("ZaltInitilizer failure - was not Initialized"));
    EXPECT_TRUE(FileSystem::DirectoryExists(tree));
    EXPECT_EQ(m_audio->currentProject(), "Test");
    EXPECT_EQ(Category("Bed", "SFX"), "Test/SFX:Bed");
}
