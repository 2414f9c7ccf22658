/*
 * Writes keyed values into effect components by class and property tag and reads them back by
 * reflection. A tag is a 32-bit hash of a name; each setter serves one kind of value and takes the
 * target and the two tags. Most tests call the setters or the components directly, and the last
 * one goes through SetExtraKeyable, where the kind of the keys object picks the value and the
 * setter. Tags that are not known for a kind give a warning, while a target that does not fit is
 * passed over in silence.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/DorvinaOnFireController.h"
#include "effects/GameObjActivator.h"
#include "effects/GlowController.h"
#include "effects/MaterialController.h"
#include "effects/ParticleAttachController.h"
#include "effects/SkydomeController.h"
#include "effects/SmokeRibbonController.h"
#include "effects/SpriteSheetAnim.h"
#include "effects/WetStrengthController.h"
#include "engine/assets/AssetObjects.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/MemberInfo.h"
#include "foundation/data/EditableDataObject.h"
#include "foundation/data/KeyablePropertyValue.h"
#include "foundation/files/StringHash.h"
#include "storydata/KeyframeEvent.h"
#include "tests/support/CaptureOutput.h"
#include "timeline/BoolKeys.h"
#include "timeline/Color32Keys.h"
#include "timeline/EulerQuatKeys.h"
#include "timeline/FloatKeys.h"
#include "timeline/IntKeys.h"
#include "timeline/KeyablePropertiesAttributeSetters.h"
#include "timeline/ListKeys.h"
#include "timeline/UintKeys.h"
#include "timeline/Vector3Keys.h"

using QuorvEngine::Color32;
using QuorvEngine::Component;
using QuorvEngine::Engine;
using QuorvEngine::Entity;
using QuorvEngine::Value;
using QuorvEngine::Vector3;
using Setters = KeyablePropertiesAttributeSetters;

namespace {

uint32_t Tag(const std::string& name)
{
    return CommonTools::Utils::StringHash::MakeTag(name);
}

// Writes the value through the setter of its kind.
void Write(Component* target, const std::string& className, const std::string& property, const Value& value)
{
    const uint32_t c = Tag(className);
    const uint32_t p = Tag(property);
    // The type held by the Value picks the setter, so a case must hold exactly the property's
    // type; int32_t{2} goes to the integer setter and true to the bool one. FAIL returns from this
    // function only.
    if (const float* f = value.TryGet<float>())
        Setters::SetAttributeFloat(target, c, p, *f);
    else if (const int32_t* i = value.TryGet<int32_t>())
        Setters::SetAttributeInt(target, c, p, *i);
    else if (const bool* b = value.TryGet<bool>())
        Setters::SetAttributeBool(target, c, p, *b);
    else if (const Vector3* v = value.TryGet<Vector3>())
        Setters::SetAttributeVector3(target, c, p, *v);
    else if (const Color32* k = value.TryGet<Color32>())
        Setters::SetAttributeColor32(target, c, p, *k);
    else
        FAIL() << "no setter for the value of " << property;
}

Value Read(const Component& target, const std::string& property)
{
    // Looks the property up by name in the target's own type. An unknown name gives an empty
    // Value, which differs from what was written, so the comparison fails instead of following a
    // null pointer.
    const QuorvEngine::MemberInfo* member = DataEditor::EditableDataObject::GetPropertyInfo(target.GetType(), property);
    return member != nullptr ? member->Get(target) : Value();
}

class KeyablePropertiesAttributeSettersTest : public ::testing::Test
{
protected:
    template <class T>
    T* Add()
    {
        // Each call makes a new entity, named after the component's type, so no two components of
        // a test share one.
        return Entity::Create(std::string(T::StaticType().fullName), m_engine.entryScene())->template AddComponent<T>();
    }

    Engine m_engine;
    BrimorTest::CaptureOutput m_output;
};

}  // namespace

TEST(KeyablePropertiesTagsTest, ClassAndPropertyIdsAreTheStringTagsOfTheNames)
{
    // Fixed numbers instead of a second call to the hash, so that a change in the hashing itself
    // shows up here.
    EXPECT_EQ(Tag("GlowController"), 176779174u);
    EXPECT_EQ(Tag("wetStrength"), 0xe4e36d84u);
    EXPECT_EQ(Tag("maxHeight"), 0x24b90e58u);
    EXPECT_EQ(CommonTools::Utils::StringHash::MakeAsciiTag("softParticleFactor"), Tag("softParticleFactor"));
    EXPECT_EQ(CommonTools::Utils::StringHash::MakeAsciiTag(""), 0u);
}

// Every row of the components' table, written by the tags of its names and read back through the
// ordinary property of the same name.
TEST_F(KeyablePropertiesAttributeSettersTest, EveryKeyablePropertyTakesItsValueByTag)
{
    auto* glow = Add<GlowController>();
    auto* material = Add<MaterialController>();
    auto* smoke = Add<SmokeRibbonController>();
    auto* sky = Add<SkydomeController>();
    auto* wet = Add<WetStrengthController>();
    auto* fire = Add<DorvinaOnFireController>();
    auto* sprite = Add<SpriteSheetAnim>();
    auto* activator = Add<GameObjActivator>();
    auto* attach = Add<ParticleAttachController>();
    struct Case { Component* target; const char* className; const char* property; Value value; };
    const Case cases[] = {
        {glow, "GlowController", "softParticleFactor", 0.25f},
        {glow, "GlowController", "color", Color32(255, 51, 0, 128)},
        {material, "MaterialController", "currentValue", 0.5f},
        {material, "MaterialController", "currentColorValue", Color32(10, 20, 30, 40)},
        {material, "MaterialController", "currentVector3Value", Vector3(1.0f, 2.0f, 3.0f)},
        {smoke, "SmokeRibbonController", "maxHeight", 4.0f},
        {smoke, "SmokeRibbonController", "keyedState", int32_t{2}},
        {sky, "SkydomeController", "textureFade", 0.75f},
        {wet, "WetStrengthController", "wetStrength", 0.6f},
        {fire, "DorvinaOnFireController", "fireStrength", 0.9f},
        {sprite, "SpriteSheetAnim", "FramesPerSecond", 24.0f},
        {sprite, "SpriteSheetAnim", "LockFrame", int32_t{3}},
        {activator, "GameObjActivator", "Activated", true},
        {activator, "GameObjActivator", "ToggleIndividual", int32_t{1}},
        {attach, "ParticleAttachController", "Activated", true},
        {attach, "ParticleAttachController", "ToggleIndividual", int32_t{4}},
        // A subclass is addressed by its base's tag too.
        {attach, "GameObjActivator", "ToggleIndividual", int32_t{5}},
    };
    // The cases run in order on shared components. The last one writes 5 over the 4 written under
    // the subclass's own tag, so it passes only if the base's tag reaches the same property.
    for (const Case& c : cases) {
        Write(c.target, c.className, c.property, c.value);
        EXPECT_EQ(Read(*c.target, c.property), c.value) << c.className << "." << c.property;
    }
    EXPECT_EQ(m_output.Count(), 0u) << m_output.Dump();

    // Colours are kept as floats, each byte over 255; a locked frame is held one below its key.
    EXPECT_FLOAT_EQ(glow->m_color.g, 0.2f);
    // LockFrame was keyed as 3 and read back as 3 above, yet the field holds 2; the getter makes
    // up for the difference.
    EXPECT_EQ(sprite->m_frameTest, 2);
    // Zero is not clamped and is held as -1.
    sprite->SetLockFrame(0);
    EXPECT_EQ(sprite->m_frameTest, -1);
}

TEST_F(KeyablePropertiesAttributeSettersTest, UnknownIdsLogAndOtherTargetsAreLeftAlone)
{
    auto* glow = Add<GlowController>();
    auto* activator = Add<GameObjActivator>();
    const uint32_t glowClass = Tag("GlowController");

    // Colour is no float property; a class no row lists; the kinds no component takes.
    Setters::SetAttributeFloat(glow, glowClass, Tag("color"), 0.5f);
    Setters::SetAttributeFloat(glow, Tag("NoSuchController"), Tag("softParticleFactor"), 0.5f);
    Setters::SetAttributeBool(glow, glowClass, Tag("Activated"), true);
    Setters::SetAttributeVector2(glow, glowClass, Tag("softParticleFactor"), {});
    Setters::SetAttributeVector4(glow, glowClass, Tag("softParticleFactor"), {});
    // Activated is a bool on this class, so the integer setter does not know the pair.
    Setters::SetAttributeInt(activator, Tag("GameObjActivator"), Tag("Activated"), 1);
    EXPECT_EQ(m_output.Warnings(), std::vector<std::string>(6, "Unknown Class or Property"));
    EXPECT_EQ(glow->m_softParticleFactor, 0.0f);
    EXPECT_EQ(glow->m_color, QuorvEngine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(activator->m_toggleIndividual, -1);

    // A target of another class, a base addressed by a subclass's tag, or none: nothing, silently.
    m_output.Clear();
    // The pair of tags is a known one in these three calls, so nothing is logged; only the target
    // is wrong. Activated under the subclass's tag does not reach an object of the base class, the
    // reverse of the case that works.
    Setters::SetAttributeFloat(activator, glowClass, Tag("softParticleFactor"), 0.5f);
    Setters::SetAttributeBool(activator, Tag("ParticleAttachController"), Tag("Activated"), true);
    Setters::SetAttributeFloat(nullptr, glowClass, Tag("softParticleFactor"), 0.5f);
    EXPECT_FALSE(activator->m_activated);
    EXPECT_EQ(m_output.Count(), 0u) << m_output.Dump();
}

TEST_F(KeyablePropertiesAttributeSettersTest, MaterialValuesAreSharedByMaterialName)
{
    QuorvEngine::Material* lava = QuorvEngine::Material::Create();
    // The shared maps are static and keyed by this name, so their entries outlive the component; a
    // distinctive name keeps them apart from those of other materials.
    lava->SetName("KeyedLavaGlow");
    auto* withMaterial = Add<MaterialController>();
    withMaterial->m_material = lava;
    auto* without = Add<MaterialController>();

    withMaterial->SetCurrentValue(0.5f);
    withMaterial->SetCurrentVector3Value(Vector3(1.0f, 0.0f, 2.0f));
    withMaterial->SetCurrentColorValue(Color32(255, 0, 51, 255));
    EXPECT_EQ(MaterialController::m_sharedFloatValues.at("KeyedLavaGlow"), 0.5f);
    EXPECT_EQ(MaterialController::m_sharedVector3Values.at("KeyedLavaGlow"), Vector3(1.0f, 0.0f, 2.0f));
    EXPECT_FLOAT_EQ(MaterialController::m_sharedColorValues.at("KeyedLavaGlow").b, 0.2f);

    // Without a material the value is only stored.
    const size_t shared = MaterialController::m_sharedFloatValues.size();
    without->SetCurrentValue(0.25f);
    EXPECT_EQ(without->m_currentValue, 0.25f);
    // Compared with the count taken just before the call, since the static map already holds at
    // least the entry made above.
    EXPECT_EQ(MaterialController::m_sharedFloatValues.size(), shared);
}

// The keyed value of each kind goes to the extra setter of its kind; rotations reach no component.
TEST_F(KeyablePropertiesAttributeSettersTest, SetExtraKeyableWritesByTheEntrysTags)
{
    using namespace DataEditor::Keyframe;
    // The keys objects below are given a pointer to this event, so it is declared before them and
    // destroyed after them.
    DataEditor::KeyframeEvent owner;
    const auto entry = [](const char* className, const char* property) {
        DataEditor::KeyablePropertyValue kpv;
        kpv.SetClassName(className);
        kpv.SetPropertyName(property);
        return kpv;
    };
    const auto keyed = [&owner]<class Kind>(Kind& kp, const char* property) {
        kp.SetOwnerEvent(&owner);
        kp.SetProperty(property);
        kp.PostCreate();
    };
    auto* sprite = Add<SpriteSheetAnim>();
    auto* glow = Add<GlowController>();
    auto* activator = Add<GameObjActivator>();
    auto* material = Add<MaterialController>();
    // One value object serves the whole test. The kind of keys passed first decides which of its
    // fields is read, so each step fills the field for its own kind.
    KPValue value;

    FloatKeys fps;
    keyed(fps, "FramesPerSecond");
    value.m_float = 12.0f;
    const DataEditor::KeyablePropertyValue fpsEntry = entry("SpriteSheetAnim", "FramesPerSecond");
    // The keys object supplies the kind, the entry the class and property, and the last argument
    // the component to write to.
    value.SetExtraKeyable(&fps, &fpsEntry, sprite);
    EXPECT_EQ(sprite->m_framesPerSecond, 12.0f);

    // An unsigned value goes as the bits of a signed one.
    UintKeys lock;
    keyed(lock, "LockFrame");
    value.m_uint = 3;
    const DataEditor::KeyablePropertyValue lockEntry = entry("SpriteSheetAnim", "LockFrame");
    value.SetExtraKeyable(&lock, &lockEntry, sprite);
    // 3 less one, as with a signed key; the integer keys below use 6, so their 5 cannot be left
    // over from this write.
    EXPECT_EQ(sprite->m_frameTest, 2);
    IntKeys lockInt;
    keyed(lockInt, "LockFrame");
    value.m_int = 6;
    value.SetExtraKeyable(&lockInt, &lockEntry, sprite);
    EXPECT_EQ(sprite->m_frameTest, 5);

    Color32Keys tint;
    keyed(tint, "color");
    value.m_color = Color32(0, 255, 0, 255);
    const DataEditor::KeyablePropertyValue tintEntry = entry("GlowController", "color");
    value.SetExtraKeyable(&tint, &tintEntry, glow);
    EXPECT_EQ(glow->color(), Color32(0, 255, 0, 255));

    BoolKeys on;
    keyed(on, "Activated");
    value.m_bool = true;
    const DataEditor::KeyablePropertyValue onEntry = entry("GameObjActivator", "Activated");
    value.SetExtraKeyable(&on, &onEntry, activator);
    EXPECT_TRUE(activator->m_activated);

    Vector3Keys vector;
    keyed(vector, "currentVector3Value");
    value.m_vector = Vector3(0.0f, 7.0f, 0.0f);
    const DataEditor::KeyablePropertyValue vectorEntry = entry("MaterialController", "currentVector3Value");
    value.SetExtraKeyable(&vector, &vectorEntry, material);
    EXPECT_EQ(material->m_currentVector3Value, Vector3(0.0f, 7.0f, 0.0f));
    EXPECT_EQ(m_output.Count(), 0u) << m_output.Dump();

    // A rotation logs and writes nothing; a list reaches no component; any none writes nothing.
    EulerQuatKeys turn;
    keyed(turn, "FramesPerSecond");
    // The entry and target are the ones that worked for the float key, so the sprite's 12 would
    // change if a rotation or a list got through.
    value.SetExtraKeyable(&turn, &fpsEntry, sprite);
    ListKeys list;
    keyed(list, "FramesPerSecond");
    value.m_listFloat = {1.0f};
    value.SetExtraKeyable(&list, &fpsEntry, sprite);
    // 99 differs from the 12 set earlier, so a write by one of the three calls below would show.
    value.m_float = 99.0f;
    value.SetExtraKeyable(nullptr, &fpsEntry, sprite);
    value.SetExtraKeyable(&fps, nullptr, sprite);
    value.SetExtraKeyable(&fps, &fpsEntry, nullptr);
    EXPECT_EQ(sprite->m_framesPerSecond, 12.0f);
    // The whole list is compared: only the rotation is reported, by property name, and the list
    // and the null arguments add no error.
    EXPECT_EQ(m_output.Errors(), std::vector<std::string>{"Attempting to set generated extra key: FramesPerSecond"});
}
