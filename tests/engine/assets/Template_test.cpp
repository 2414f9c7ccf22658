/*
 * Loads entity templates from JSON and checks that registered fields are filled by name, that
 * references inside a tree follow each copy, and that bad values are reported without losing the
 * tree. Two test components and an enum are registered with the engine's reflection, which gives
 * the loader the names it looks up. The fixture writes a template, packs it into a bundle and
 * loads it; the tests compare the component's fields and the logged messages. One test also lets a
 * template refer to a material in a second bundle that is open at the time.
 */
#include <gtest/gtest.h>

#include "app/content/BundleWriter.h"
#include "engine/assets/AssetBundle.h"
#include "engine/core/Engine.h"
#include "engine/platform/FileSystem.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"
#include "support/PlatformTestFolder.h"

using namespace QuorvEngine;

namespace TemplateTests {

enum class eLightKind : int32_t
{
    kSpot = 0,
    kPoint = 1,
};
QUORV_DECLARE_TYPE(eLightKind)

class Lamp : public Component
{
    QUORV_TYPE(Lamp, Component)

public:
    // The defaults are part of the tests: a field whose JSON value is refused must still hold the
    // value given here, as the check of count for 0 shows.
    float intensity = 1;
    int32_t count = 0;
    bool flicker = false;
    std::string label;
    eLightKind kind = eLightKind::kSpot;
    Vector3 offset;
    Color tint = Color::white;
    std::vector<int32_t> steps;
    Ref<Entity> bulb;
    // Declared as the base type, so the reference in JSON has to say which component it means
    // through its "component" key.
    Ref<Component> partner;
    Ref<Material> glass;
};

// Points back at the lamp on the parent entity, which gives the tree a reference going upwards as
// well as the ones going down.
class Switch : public Component
{
    QUORV_TYPE(Switch, Component)

public:
    Ref<Lamp> lamp;
};

// Templates give the enum by these strings, so "kPoint" becomes the value 1 and a string not
// listed here is a bad field.
QUORV_REGISTER_ENUM(eLightKind, "Tests.eLightKind") { type.Add("kSpot", eLightKind::kSpot).Add("kPoint", eLightKind::kPoint); }

// The first string of each line is the key accepted under "fields"; a key without such a line is
// reported as an unknown field. Templates may use the full type name, or the short one as they do
// with Switch.
QUORV_REGISTER_TYPE(Lamp, "Tests.Lamp", Component)
{
    type.Field("intensity", &Lamp::intensity);
    type.Field("count", &Lamp::count);
    type.Field("flicker", &Lamp::flicker);
    type.Field("label", &Lamp::label);
    type.Field("kind", &Lamp::kind);
    type.Field("offset", &Lamp::offset);
    type.Field("tint", &Lamp::tint);
    type.Field("steps", &Lamp::steps);
    type.Field("bulb", &Lamp::bulb);
    type.Field("partner", &Lamp::partner);
    type.Field("glass", &Lamp::glass);
}

QUORV_REGISTER_TYPE(Switch, "Tests.Switch", Component) { type.Field("lamp", &Switch::lamp); }

}  // namespace TemplateTests

using namespace TemplateTests;

namespace {

class TemplateTest : public PlatformTestFolder
{
protected:
    // Writes to the same two paths on each call. A bundle file cannot be open twice, so a test
    // that calls this again must first unload the earlier bundle, or it gets null back.
    Entity* LoadTemplate(const std::string& json)
    {
        std::string folder = m_folder + "/bundle";
        FileSystem::CreateDirectory(folder);
        EXPECT_TRUE(FileSystem::WriteAllText(folder + "/Lamp.template.json", json));
        std::string error;
        EXPECT_TRUE(BrimorContent::PackFolder(folder, m_folder + "/lamp.bytes", error)) << error;
        AssetBundle* bundle = AssetBundle::LoadFromFile(m_folder + "/lamp.bytes");
        return bundle ? bundle->LoadAsset<Entity>("Lamp") : nullptr;
    }

    // A bundle of one file at the path under the test's folder.
    AssetBundle* OpenBundle(const std::string& path, const std::string& file, const std::string& text)
    {
        // The source folder is named after the file, so it stays apart from the one LoadTemplate
        // packs and holds a single entry.
        const std::string folder = m_folder + "/source-" + file;
        FileSystem::CreateDirectory(folder);
        EXPECT_TRUE(FileSystem::WriteAllText(folder + "/" + file, text));
        // The bundle path may contain folders, such as shared/glass.bytes, and they are made
        // before packing.
        FileSystem::CreateDirectory(FileSystem::GetDirectoryName(m_folder + "/" + path));
        std::string error;
        EXPECT_TRUE(BrimorContent::PackFolder(folder, m_folder + "/" + path, error)) << error;
        return AssetBundle::LoadFromFile(m_folder + "/" + path);
    }

    Engine engine;
};

}  // namespace

TEST_F(TemplateTest, FieldsAreSetByNameAndReferencesFollowTheCopy)
{
    // Covers each kind of field at once. The paths in "ref" start at the template's root, even for
    // the component on Shade, and an empty one means the root itself.
    Entity* lampTemplate = LoadTemplate(R"({
        "name": "Lamp", "layer": "UI", "tag": "Light",
        "transform": {"position": [1, 2, 3], "euler": [0, 90, 0]},
        "components": [
            {"type": "Tests.Lamp", "fields": {
                "intensity": 2.5, "count": 3.5, "flicker": true, "label": "desk", "kind": "kPoint",
                "offset": [0, 1, 0], "tint": [1, 0, 0], "steps": [1, 2, 3],
                "bulb": {"ref": "Shade/Bulb"}, "partner": {"ref": "Shade", "component": "Switch"}}}
        ],
        "children": [{"name": "Shade", "active": false,
                      "components": [{"type": "Switch", "fields": {"lamp": {"ref": "", "component": "Lamp"}}}],
                      "children": [{"name": "Bulb"}]}]
    })");
    ASSERT_NE(lampTemplate, nullptr);
    // Checked before the values: even rounding 3.5 to an integer must not count as an error.
    EXPECT_EQ(CountErrors(), 0);
    auto* lamp = lampTemplate->GetComponent<Lamp>();
    ASSERT_NE(lamp, nullptr);
    EXPECT_FLOAT_EQ(lamp->intensity, 2.5f);
    EXPECT_EQ(lamp->count, 4) << "3.5 rounds to the even 4";
    EXPECT_TRUE(lamp->flicker);
    EXPECT_EQ(lamp->label, "desk");
    EXPECT_EQ(lamp->kind, eLightKind::kPoint);
    EXPECT_EQ(lamp->offset, Vector3(0, 1, 0));
    // The tint has three numbers, so alpha is filled in as 1.
    EXPECT_EQ(lamp->tint, Color(1, 0, 0, 1));
    EXPECT_EQ(lamp->steps, (std::vector<int32_t>{1, 2, 3}));
    // The layer is given by name in the JSON and stored as its number, 5 for UI.
    EXPECT_EQ(lampTemplate->layer(), 5);
    EXPECT_EQ(lampTemplate->tag(), "Light");
    EXPECT_TRUE(Vector3::Approximately(lampTemplate->transform()->localPosition(), Vector3(1, 2, 3)));
    // Shade is inactive, yet Find must still reach it and its references must still be set.
    Entity* shade = lampTemplate->transform()->Find("Shade")->entity();
    EXPECT_FALSE(shade->activeSelf());
    EXPECT_EQ(lamp->bulb.get(), shade->transform()->Find("Bulb")->entity());
    EXPECT_EQ(shade->GetComponent<Switch>()->lamp.get(), lamp);

    Entity* a = Instantiate(lampTemplate);
    Entity* b = Instantiate(lampTemplate);
    auto* lampA = a->GetComponent<Lamp>();
    Entity* shadeA = a->transform()->Find("Shade")->entity();
    // Each expected address is looked up inside the copy's own tree, so a reference left pointing
    // at the template would fail here.
    EXPECT_EQ(lampA->bulb.get(), shadeA->transform()->Find("Bulb")->entity());
    EXPECT_EQ(lampA->partner.get(), shadeA->GetComponent<Switch>());
    EXPECT_EQ(shadeA->GetComponent<Switch>()->lamp.get(), lampA);
    EXPECT_EQ(lampA->steps, lamp->steps);
    EXPECT_NE(b->GetComponent<Lamp>()->bulb.get(), lampA->bulb.get()) << "two copies are independent trees";
    // The copy has no parent, so its world position equals the template's local position.
    EXPECT_TRUE(Vector3::Approximately(a->transform()->position(), Vector3(1, 2, 3)));
}

TEST_F(TemplateTest, BadFieldsAreReportedAndSkipped)
{
    struct Case
    {
        const char* fields;
        const char* expected;
    };
    // In order: an unknown key, text for a number, two numbers for a vector of three, a path that
    // leads nowhere, and an unknown enum name. Each is paired with a fragment of the message it
    // must cause.
    const Case cases[] = {
        {R"({"nosuch": 1})", "has no field nosuch"},
        {R"({"count": "many"})", "Lamp.count"},
        {R"({"offset": [1, 2]})", "Lamp.offset"},
        {R"({"bulb": {"ref": "Missing/Path"}})", "no entity at Missing/Path"},
        {R"({"kind": "kNoSuchKind"})", "Lamp.kind"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.fields);
        // Cleared for each case, so that a message from an earlier one cannot satisfy this search.
        m_messages.clear();
        Entity* t = LoadTemplate(std::string(R"({"name":"Lamp","components":[{"type":"Tests.Lamp","fields":)") + c.fields + "}]}");
        ASSERT_NE(t, nullptr) << "a bad field leaves the rest of the tree standing";
        auto* lamp = t->GetComponent<Lamp>();
        ASSERT_NE(lamp, nullptr);
        // No case gives a usable count, so it must still be 0, also when "many" was offered for
        // it.
        EXPECT_EQ(lamp->count, 0);
        bool found = false;
        for (const auto& m : m_messages)
            found = found || m.text.find(c.expected) != std::string::npos;
        EXPECT_TRUE(found) << c.expected;
        // The next round writes and opens the same lamp.bytes, which would be refused while this
        // one is open.
        for (AssetBundle* open : AssetBundle::GetAllLoadedAssetBundles())
            open->Unload(true);
    }
}

// Screens name the fonts and atlases of a shared bundle that is loaded before them.
TEST_F(TemplateTest, AnAssetOfAnotherOpenBundleIsNamedByTheEndOfItsPath)
{
    const std::string lamp = R"({"name": "Lamp", "components": [{"type": "Tests.Lamp", "fields": {"glass": GLASS}}]})";
    // Unloads just the earlier lamp bundle, so that the path can be opened again while the shared
    // bundle stays open for the reference to find.
    auto load = [&](const std::string& glass) {
        for (AssetBundle* open : AssetBundle::GetAllLoadedAssetBundles())
            if (open->sourcePath().ends_with("/lamp.bytes"))
                open->Unload(true);
        m_messages.clear();
        std::string json = lamp;
        // The search is case-sensitive, so it passes over the lowercase "glass" key and replaces
        // the five letters of the placeholder.
        json.replace(json.find("GLASS"), 5, glass);
        Entity* t = LoadTemplate(json);
        return t != nullptr ? t->GetComponent<Lamp>() : nullptr;
    };
    auto logged = [&](const std::string& fragment) {
        for (const auto& m : m_messages)
            if (m.text.find(fragment) != std::string::npos)
                return true;
        return false;
    };

    // The shared bundle is not open yet. The reference stays empty and is reported, but the lamp
    // itself loads.
    Lamp* early = load(R"({"asset": "Glass", "bundle": "Shared/Glass.bytes"})");
    ASSERT_NE(early, nullptr);
    EXPECT_EQ(early->glass.get(), nullptr);
    EXPECT_TRUE(logged("the bundle Shared/Glass.bytes is not loaded"));

    // The path and file name here are lowercase while the template writes Shared/Glass.bytes, so
    // the lookup below works only if case is ignored.
    AssetBundle* shared = OpenBundle("shared/glass.bytes", "Glass.mat.json", R"({ "renderQueue": 3000 })");
    ASSERT_NE(shared, nullptr);
    Lamp* found = load(R"({"asset": "glass", "bundle": "Shared/Glass.bytes"})");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(CountErrors(), 0);
    ASSERT_NE(found->glass.get(), nullptr);
    // Equal addresses show that the material is shared and not loaded again for the lamp.
    EXPECT_EQ(found->glass.get(), shared->LoadAsset<Material>("Glass")) << "the shared bundle's own material, case ignored";

    // The first names an asset the open bundle lacks. In the second, lass.bytes is the end of the
    // path as text but begins inside a file name, so it must not match. The third gives a number
    // where a path is needed.
    const struct
    {
        const char* glass;
        const char* expected;
    } bad[] = {
        {R"({"asset": "Frost", "bundle": "shared/glass.bytes"})", "no Material named Frost in the bundle shared/glass.bytes"},
        {R"({"asset": "Glass", "bundle": "lass.bytes"})", "the bundle lass.bytes is not loaded"},
        {R"({"asset": "Glass", "bundle": 3})", "bundle path"},
    };
    for (const auto& c : bad)
    {
        SCOPED_TRACE(c.glass);
        Lamp* lampWith = load(c.glass);
        ASSERT_NE(lampWith, nullptr);
        EXPECT_EQ(lampWith->glass.get(), nullptr);
        EXPECT_TRUE(logged(c.expected));
    }
    // The shared bundle was kept open through all the loads above, so it is closed here together
    // with the last lamp bundle.
    for (AssetBundle* open : AssetBundle::GetAllLoadedAssetBundles())
        open->Unload(true);
}
