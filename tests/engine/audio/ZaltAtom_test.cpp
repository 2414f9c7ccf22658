/*
 * Checks the middleware's central component: adding and removing cue sheets, registering a
 * configuration, and bringing everything up from built sample content. The fixture supplies a
 * running engine and the component, and the tests write their files into the test folder first,
 * because sheets and configurations are read from disk by path. Categories and game variables are
 * reached through static calls, so they act on shared middleware state, and a registration changes
 * what those calls find. Refused calls return false or null and leave the earlier state standing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/content/ContentBuilder.h"
#include "engine/assets/Resources.h"
#include "engine/audio/ZaltAtomExCategory.h"
#include "engine/audio/ZaltAtomExGameVariables.h"
#include "engine/audio/ZaltInitializer.h"
#include "engine/audio/ZaltAtomFixture.h"
#include "engine/platform/Application.h"
#include "support/BuildPaths.h"

using namespace QuorvEngine;

namespace {

// Lists the names in the order the component holds them, which lets a test check order and content
// in one comparison.
std::vector<std::string> Names(const ZaltAtom& atom)
{
    std::vector<std::string> names;
    for (const auto& sheet : atom.cueSheets())
        names.push_back(sheet->name());
    return names;
}

// The ids deliberately differ from the order: index 0 has id 4. A lookup that mixed up index and
// id would therefore miss HarbourRain.
const char* const c_config = R"({ "categories": ["Music", "VO", "SFX", "Ambient"],
    "gameVariables": [ { "name": "HarbourRain", "id": 4 }, { "name": "FerryDistance", "id": 1 } ],
    "dspBusSettings": ["RedAroz", "HarbourFog"] })";

}  // namespace

using ZaltAtomTest = ZaltAtomFixture;

// The fixture has already called FindOrCreate once, so a second call must find that component and
// not make another.
TEST_F(ZaltAtomTest, CentralComponentIsFoundOrMadeInTheEntryScene)
{
    ASSERT_NE(m_atom, nullptr);
    EXPECT_EQ(m_atom->entity()->scene(), m_engine->entryScene());
    EXPECT_EQ(ZaltAtom::instance(), m_atom);
    EXPECT_EQ(ZaltAtom::FindOrCreate(), m_atom);
}

TEST_F(ZaltAtomTest, SheetsAreAddedByNameInLoadOrderAndRemovedByName)
{
    ZaltAtomCueSheet* first = AddSheet("E1_S01/Dialogue");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->hasData());
    EXPECT_TRUE(first->HoldsCue("Horn"));
    // Cue names are compared with their case.
    EXPECT_FALSE(first->HoldsCue("horn"));
    ZaltAtomCueInfo info;
    ASSERT_TRUE(first->GetCueInfo("Horn", info));
    EXPECT_EQ(info.id, 4);
    EXPECT_EQ(info.length, 4000);
    EXPECT_EQ(info.pos3dInfo.maxAttenuationDistance, 120);
    EXPECT_EQ(info.sonvexes.size(), 2u);
    EXPECT_FALSE(first->GetCueInfo("Missing", info));
    // A failed lookup leaves the caller's struct alone: it still holds Horn's id from the call
    // before.
    EXPECT_EQ(info.id, 4);

    ASSERT_NE(AddSheet("Global/Global"), nullptr);
    // A sheet whose cue data does not read is added without data.
    ZaltAtomCueSheet* broken = AddSheet("E1_S01/Music", "{ broken");
    ASSERT_NE(broken, nullptr);
    // hasData tells the two kinds of sheet apart. The broken one is registered under its name and
    // can be removed, but it holds no cues.
    EXPECT_FALSE(broken->hasData());
    EXPECT_FALSE(broken->HoldsCue("Bed"));
    EXPECT_EQ(Names(*m_atom), (std::vector<std::string>{"E1_S01/Dialogue", "Global/Global", "E1_S01/Music"}));

    // A name already added is refused, whatever the files.
    EXPECT_EQ(AddSheet("Global/Global"), nullptr);
    // Both files must exist.
    Write("Lone/Sheet.acb", c_sheet);
    // Here the cue file exists and the wave file is missing; the next call has it the other way
    // round, using an existing file in the wave file's place.
    EXPECT_EQ(m_atom->AddCueSheet("Lone/Sheet", m_folder + "/Lone/Sheet.acb", m_folder + "/Lone/Sheet.awb"), nullptr);
    EXPECT_EQ(m_atom->AddCueSheet("Lone/Other", m_folder + "/Lone/Other.acb", m_folder + "/Lone/Sheet.acb"), nullptr);
    int refusals = 0;
    // Counts just the errors with this prefix: the repeated name and the two missing files make
    // three. The broken sheet was added, so it must not be among them.
    for (const Message& m : m_messages)
        refusals += m.type == LogType::Error && m.text.starts_with("ZaltAtom.AddCueSheet") ? 1 : 0;
    EXPECT_EQ(refusals, 3);

    EXPECT_TRUE(m_atom->RemoveCueSheet("Global/Global"));
    EXPECT_FALSE(m_atom->RemoveCueSheet("Global/Global"));
    EXPECT_EQ(m_atom->GetCueSheet("Global/Global"), nullptr);
    // Removing the middle sheet closes the gap and keeps the order of the others.
    EXPECT_EQ(Names(*m_atom), (std::vector<std::string>{"E1_S01/Dialogue", "E1_S01/Music"}));
}

// Runs through the configuration's life in one test, where later checks build on earlier ones:
// volume before registration, two failed registrations, a good one, then the same file again.
TEST_F(ZaltAtomTest, ConfigurationBringsCategoriesGameVariablesAndDspSettings)
{
    // Volumes set before the configuration registers are kept.
    ZaltAtomExCategory::SetVolume("Music", 0.4f);
    EXPECT_FALSE(m_atom->RegisterAcf(m_folder + "/Missing.acf"));
    // An array is valid JSON but not a configuration. Neither failure may leave a path or a
    // registered state behind.
    EXPECT_FALSE(m_atom->RegisterAcf(Write("Broken.acf", "[]")));
    EXPECT_EQ(m_atom->acfFile(), "");
    EXPECT_FALSE(ZaltAtomEx::isAcfRegistered());
    // Setting a volume does not create the category; it exists once a configuration names it.
    EXPECT_FALSE(ZaltAtomExCategory::Exists("Music"));

    std::string path = Write("Audio/Brimor.acf", c_config);
    ASSERT_TRUE(m_atom->RegisterAcf(path));
    EXPECT_EQ(m_atom->acfFile(), path);
    EXPECT_TRUE(ZaltAtomExCategory::Exists("Ambient"));
    EXPECT_FALSE(ZaltAtomExCategory::Exists("Global"));
    // Music keeps the 0.4 set at the start, while VO, never set, reads as full volume.
    EXPECT_EQ(ZaltAtomExCategory::GetVolume("Music"), 0.4f);
    EXPECT_EQ(ZaltAtomExCategory::GetVolume("VO"), 1.0f);
    ZaltAtomExCategory::SetVolume("VO", 2 / 3.0f);
    EXPECT_EQ(ZaltAtomExCategory::GetVolume("VO"), 2 / 3.0f);
    ZaltAtomExCategory::SetSonvexControl("Ambient", "Muffle", 0.7f);
    EXPECT_EQ(ZaltAtomExCategory::GetSonvexControl("Ambient", "Muffle"), 0.7f);
    EXPECT_EQ(ZaltAtomExCategory::GetSonvexControl("Ambient", "Other"), 0.0f);

    ASSERT_EQ(ZaltAtomExGameVariables::count(), 2);
    ZaltAtomGameVariableInfo variable;
    ASSERT_TRUE(ZaltAtomExGameVariables::GetInfoByIndex(1, variable));
    EXPECT_EQ(variable.name, "FerryDistance");
    EXPECT_EQ(variable.id, 1);
    ASSERT_TRUE(ZaltAtomExGameVariables::GetInfoById(4, variable));
    EXPECT_EQ(variable.name, "HarbourRain");
    EXPECT_FALSE(ZaltAtomExGameVariables::GetInfoById(2, variable));
    // With two variables the valid indices are 0 and 1, so 2 and -1 test both edges.
    EXPECT_FALSE(ZaltAtomExGameVariables::GetInfoByIndex(2, variable));
    EXPECT_FALSE(ZaltAtomExGameVariables::GetInfoByIndex(-1, variable));
    EXPECT_EQ(ZaltAtomExGameVariables::GetValueByIndex(0), 0.0f);
    ZaltAtomExGameVariables::SetValueByIndex(0, 0.25f);
    ZaltAtomExGameVariables::SetValueById(1, 0.1f);
    // Writes to an unknown id or index are ignored. The checks below show that the two real
    // variables keep their values and that id 9 still reads as 0.
    ZaltAtomExGameVariables::SetValueById(9, 0.9f);
    ZaltAtomExGameVariables::SetValueByIndex(5, 0.9f);
    EXPECT_EQ(ZaltAtomExGameVariables::GetValueById(4), 0.25f);
    EXPECT_EQ(ZaltAtomExGameVariables::GetValueByIndex(1), 0.1f);
    EXPECT_EQ(ZaltAtomExGameVariables::GetValueById(9), 0.0f);

    EXPECT_EQ(m_atom->dspBusSettingName(), "");
    EXPECT_TRUE(m_atom->AttachDspBusSetting("HarbourFog"));
    EXPECT_FALSE(m_atom->AttachDspBusSetting("Cathedral"));
    // The refused "Cathedral" does not detach the setting that was attached before it.
    EXPECT_EQ(m_atom->dspBusSettingName(), "HarbourFog");
    m_atom->DetachDspBusSetting();
    EXPECT_EQ(m_atom->dspBusSettingName(), "");

    // A registration again starts the game variables over.
    ASSERT_TRUE(m_atom->RegisterAcf(path));
    EXPECT_EQ(ZaltAtomExGameVariables::GetValueByIndex(0), 0.0f);
}

// The sample content's initialiser template, configuration and global sheet, as the content tool
// builds them.
TEST_F(ZaltAtomTest, SampleContentBringsTheMiddlewareUp)
{
    std::string error;
    // Builds into the test folder, so the sample sources are only read and the result goes with
    // the other test files.
    ASSERT_TRUE(BrimorContent::BuildContent(std::string(BRIMOR_SOURCE_DIR) + "/content", m_folder + "/built", error)) << error;
    // The path must point at the built output before the refresh, and both must come before the
    // load of the template.
    Application::SetResourcesPath(m_folder + "/built/Resources");
    Resources::Refresh();
    auto* root = Resources::Load<Entity>("Audio/ZaltAudio_Init");
    ASSERT_NE(root, nullptr);
    Entity* made = Instantiate(root);
    // The argument true includes inactive children in the search.
    auto* initializer = made->GetComponentInChildren<ZaltInitializer>(true);
    ASSERT_NE(initializer, nullptr);
    EXPECT_FALSE(initializer->initialized());
    // Making the instance is not enough to start the middleware; that takes the explicit
    // Initialize call. The fixture finalises it in SetUp, so an earlier test can't have left it
    // running.
    EXPECT_FALSE(ZaltAtomEx::IsInitialized());
    initializer->Initialize();
    EXPECT_TRUE(initializer->initialized());
    EXPECT_TRUE(ZaltAtomEx::IsInitialized());

    const std::string audio = m_folder + "/built/StreamingAssets/Audio";
    ASSERT_TRUE(m_atom->RegisterAcf(audio + "/BrimorAudio.acf"));
    EXPECT_TRUE(m_atom->AttachDspBusSetting("RedAroz"));
    ZaltAtomCueSheet* global = m_atom->AddCueSheet("Global/Global", audio + "/PC/Global/Global.acb", audio + "/PC/Global/Global.awb");
    ASSERT_NE(global, nullptr);
    EXPECT_TRUE(global->HoldsCue("Harbour_Theme_M"));

    // The middleware's lifetime is tied to the initialiser: destroying its instance shuts the
    // middleware down.
    DestroyImmediate(made);
    EXPECT_FALSE(ZaltAtomEx::IsInitialized());
    EXPECT_EQ(CountErrors(), 0);
}
