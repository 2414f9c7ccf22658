/*
 * Writes keyed values into effect components chosen by hashed class and property names. Except for
 * the Vector2 and Vector4 setters, which only warn, each setter switches on the class tag, and
 * Take then casts the target and compares the property tag before it runs the write. A class or
 * property that the setter doesn't list ends in one shared warning. The value's kind is part of
 * the choice, so a class can appear in several setters with a different property in each. Making
 * another property keyable takes a case in the setter of its kind.
 */
#include "timeline/KeyablePropertiesAttributeSetters.h"

#include "effects/DorvinaOnFireController.h"
#include "effects/GameObjActivator.h"
#include "effects/GlowController.h"
#include "effects/MaterialController.h"
#include "effects/ParticleAttachController.h"
#include "effects/SkydomeController.h"
#include "effects/SmokeRibbonController.h"
#include "effects/SpriteSheetAnim.h"
#include "effects/WetStrengthController.h"
#include "foundation/files/StringHash.h"
#include "foundation/output/Output.h"

#include "engine/reflect/Reflected.h"

#include <string_view>

namespace {

// Must be constexpr, because the tags serve as case labels; two classes with the same tag in one
// switch would then fail to compile.
constexpr uint32_t Tag(std::string_view name)
{
    return CommonTools::Utils::StringHash::MakeAsciiTag(name);
}

// Checks the hash at compile time against one known value, so a change to its result for this name
// stops the build instead of making stored tags miss their cases.
static_assert(Tag("GlowController") == 176779174u, "the tags must be the stored string tags");

void Unknown()
{
    CommonTools::Output::WarningMsg("Unknown Class or Property");
}

// One class's case, for the one property it has of the setter's kind: true when it is done (the
// target is not of the class, or the property was written), false when the property is not the class's.
template <class T, class Write>
bool Take(QuorvEngine::Reflected* target, uint32_t propertyId, uint32_t listed, Write&& write)
{
    // The cast is tested before the property tag, so a target of another class ends quietly even
    // when the property tag is unknown too.
    T* obj = QuorvEngine::AsRegistered<T>(target);
    if (obj == nullptr)
        return true;
    if (propertyId != listed)
        return false;
    write(*obj);
    return true;
}

}  // namespace

// Each setter: the class tag picks the class and its test, the property tag the member.

void KeyablePropertiesAttributeSetters::SetAttributeFloat(QuorvEngine::Reflected* target, uint32_t classId,
                                                          uint32_t propertyId, float value)
{
    // Stays false when no case matches, so an unknown class tag and an unlisted property both
    // reach the warning.
    bool done = false;
    switch (classId) {
    // Members with a setter method are written through it; others, such as m_maxHeight below, are
    // assigned directly.
    case Tag("GlowController"):
        done = Take<GlowController>(target, propertyId, Tag("softParticleFactor"),
                                    [value](GlowController& c) { c.SetSoftParticleFactor(value); });
        break;
    case Tag("MaterialController"):
        done = Take<MaterialController>(target, propertyId, Tag("currentValue"),
                                        [value](MaterialController& c) { c.SetCurrentValue(value); });
        break;
    case Tag("SmokeRibbonController"):
        done = Take<SmokeRibbonController>(target, propertyId, Tag("maxHeight"),
                                           [value](SmokeRibbonController& c) { c.m_maxHeight = value; });
        break;
    case Tag("SkydomeController"):
        done = Take<SkydomeController>(target, propertyId, Tag("textureFade"),
                                       [value](SkydomeController& c) { c.m_textureFade = value; });
        break;
    case Tag("WetStrengthController"):
        done = Take<WetStrengthController>(target, propertyId, Tag("wetStrength"),
                                           [value](WetStrengthController& c) { c.m_wetStrength = value; });
        break;
    case Tag("DorvinaOnFireController"):
        done = Take<DorvinaOnFireController>(target, propertyId, Tag("fireStrength"),
                                             [value](DorvinaOnFireController& c) { c.m_fireStrength = value; });
        break;
    // The tag is hashed from FramesPerSecond, not from the member name m_framesPerSecond, so
    // renaming the member leaves the tag as it is.
    case Tag("SpriteSheetAnim"):
        done = Take<SpriteSheetAnim>(target, propertyId, Tag("FramesPerSecond"),
                                     [value](SpriteSheetAnim& c) { c.m_framesPerSecond = value; });
        break;
    default:
        break;
    }
    if (!done)
        Unknown();
}

// No class is listed for Vector2, so the unnamed arguments are ignored and each call warns.
void KeyablePropertiesAttributeSetters::SetAttributeVector2(QuorvEngine::Reflected*, uint32_t, uint32_t,
                                                            QuorvEngine::Vector2)
{
    Unknown();
}

void KeyablePropertiesAttributeSetters::SetAttributeVector3(QuorvEngine::Reflected* target, uint32_t classId,
                                                            uint32_t propertyId, QuorvEngine::Vector3 value)
{
    bool done = false;
    switch (classId) {
    // MaterialController is the only class here; its float and colour values have cases in the
    // setters of those kinds.
    case Tag("MaterialController"):
        done = Take<MaterialController>(target, propertyId, Tag("currentVector3Value"),
                                        [value](MaterialController& c) { c.SetCurrentVector3Value(value); });
        break;
    default:
        break;
    }
    if (!done)
        Unknown();
}

// Like the Vector2 setter, this writes nothing and warns on each call.
void KeyablePropertiesAttributeSetters::SetAttributeVector4(QuorvEngine::Reflected*, uint32_t, uint32_t,
                                                            QuorvEngine::Vector4)
{
    Unknown();
}

void KeyablePropertiesAttributeSetters::SetAttributeColor32(QuorvEngine::Reflected* target, uint32_t classId,
                                                            uint32_t propertyId, QuorvEngine::Color32 value)
{
    bool done = false;
    switch (classId) {
    case Tag("GlowController"):
        // On a GlowController, the float setter's softParticleFactor tag would end in the warning
        // here, since Take compares with color alone.
        done = Take<GlowController>(target, propertyId, Tag("color"), [value](GlowController& c) { c.SetColor(value); });
        break;
    case Tag("MaterialController"):
        done = Take<MaterialController>(target, propertyId, Tag("currentColorValue"),
                                        [value](MaterialController& c) { c.SetCurrentColorValue(value); });
        break;
    default:
        break;
    }
    if (!done)
        Unknown();
}

void KeyablePropertiesAttributeSetters::SetAttributeInt(QuorvEngine::Reflected* target, uint32_t classId,
                                                        uint32_t propertyId, int32_t value)
{
    // KPValue also sends unsigned values here, cast to signed, so those above 2147483647 arrive
    // negative.
    bool done = false;
    switch (classId) {
    case Tag("SmokeRibbonController"):
        done = Take<SmokeRibbonController>(target, propertyId, Tag("keyedState"),
                                           [value](SmokeRibbonController& c) { c.m_keyedState = value; });
        break;
    case Tag("SpriteSheetAnim"):
        done = Take<SpriteSheetAnim>(target, propertyId, Tag("LockFrame"),
                                     [value](SpriteSheetAnim& c) { c.SetLockFrame(value); });
        break;
    // ToggleIndividual is a property of two classes and has the same tag in both; the class tag
    // keeps them apart, and each lambda calls its own type's method.
    case Tag("GameObjActivator"):
        done = Take<GameObjActivator>(target, propertyId, Tag("ToggleIndividual"),
                                      [value](GameObjActivator& c) { c.SetToggleIndividual(value); });
        break;
    case Tag("ParticleAttachController"):
        done = Take<ParticleAttachController>(target, propertyId, Tag("ToggleIndividual"),
                                              [value](ParticleAttachController& c) { c.SetToggleIndividual(value); });
        break;
    default:
        break;
    }
    if (!done)
        Unknown();
}

void KeyablePropertiesAttributeSetters::SetAttributeBool(QuorvEngine::Reflected* target, uint32_t classId,
                                                         uint32_t propertyId, bool value)
{
    bool done = false;
    switch (classId) {
    // Activated is listed only for bool and ToggleIndividual only for int; either one sent to the
    // other's setter gives the warning.
    case Tag("GameObjActivator"):
        done = Take<GameObjActivator>(target, propertyId, Tag("Activated"),
                                      [value](GameObjActivator& c) { c.SetActivated(value); });
        break;
    case Tag("ParticleAttachController"):
        done = Take<ParticleAttachController>(target, propertyId, Tag("Activated"),
                                              [value](ParticleAttachController& c) { c.SetActivated(value); });
        break;
    default:
        break;
    }
    if (!done)
        Unknown();
}
