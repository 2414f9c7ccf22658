/*
 * Lays text out through one static text engine and turns the result into panel geometry. Setters
 * mark the label stale or changed; ProcessText then loads the engine, wraps the text, fits text or
 * widget to each other and passes the settings on to a slave child, which draws with the fallback
 * font's material. OnFill later prints the stored layout. As the engine's state is shared between
 * labels, it is loaded before each use and its fonts are released afterwards. Labels also share a
 * list, through which a rebuilt font texture finds those that use the font.
 */
#include "ui/text/OmbrelDynamicUILabel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UIColorSpace.h"
#include "engine/ui/UIRoot.h"
#include "foundation/text/OmbrelLanguage.h"
#include "foundation/util/CUtilFunctions.h"
#include "game/master/GameMaster.h"
#include "ui/text/LabelCommon.h"

using namespace QuorvEngine;
using LabelCommon::Differs;
using Engine = OmbrelDynamicWDGTText;
using LabelCommon::c_measureSize;
using LabelCommon::c_unbounded;
using LabelCommon::EvenUp;
using LabelCommon::RegionSide;

QUORV_REGISTER_ENUM(OmbrelDynamicUILabel::Effect, "OmbrelDynamicUILabel+Effect")
{
    type.Add("None", OmbrelDynamicUILabel::Effect::None)
        .Add("Shadow", OmbrelDynamicUILabel::Effect::Shadow)
        .Add("Outline", OmbrelDynamicUILabel::Effect::Outline)
        .Add("Outline8", OmbrelDynamicUILabel::Effect::Outline8);
}

QUORV_REGISTER_ENUM(OmbrelDynamicUILabel::Crispness, "OmbrelDynamicUILabel+Crispness")
{
    type.Add("Never", OmbrelDynamicUILabel::Crispness::Never)
        .Add("OnDesktop", OmbrelDynamicUILabel::Crispness::OnDesktop)
        .Add("Always", OmbrelDynamicUILabel::Crispness::Always);
}

// Templates store the fields.
struct OmbrelDynamicUILabelFields
{
    static void Register(TypeBuilder<OmbrelDynamicUILabel>& type)
    {
        using L = OmbrelDynamicUILabel;
        type.Field("keepCrispWhenShrunk", &L::keepCrispWhenShrunk);
        type.Field("mIsMaster", &L::mIsMaster);
        type.Field("mSlaveOffset", &L::mSlaveOffset);
        type.Field("mTrueTypeFont", &L::mTrueTypeFont);
        type.Field("mFont", &L::mFont);
        type.Field("mText", &L::mText);
        type.Field("mFontSize", &L::mFontSize);
        type.Field("mFontStyle", &L::mFontStyle);
        type.Field("mEncoding", &L::mEncoding);
        type.Field("mMaxLineCount", &L::mMaxLineCount);
        type.Field("mOverflow", &L::mOverflow);
        type.Field("mSpacingX", &L::mSpacingX);
        type.Field("mSpacingY", &L::mSpacingY);
        type.Field("mUseFloatSpacing", &L::mUseFloatSpacing);
        type.Field("mFloatSpacingX", &L::mFloatSpacingX);
        type.Field("mFloatSpacingY", &L::mFloatSpacingY);
        type.Field("mOverflowEllipsis", &L::mOverflowEllipsis);
        type.Field("mOverflowWidth", &L::mOverflowWidth);
        type.Field("mModifier", &L::mModifier);
        type.Field("mEffectStyle", &L::mEffectStyle);
        type.Field("mEffectColor", &L::mEffectColor);
        type.Field("mEffectDistance", &L::mEffectDistance);
        type.Field("mApplyGradient", &L::mApplyGradient);
        type.Field("mGradientTop", &L::mGradientTop);
        type.Field("mGradientBottom", &L::mGradientBottom);
        // Of these older settings, UpgradeFrom265 turns the first three into an overflow mode and
        // a widget size and then clears them. Start moves mLineWidth into mMaxLineWidth and turns
        // a cleared mMultiline into a limit of one line.
        type.Field("mShrinkToFit", &L::mShrinkToFit);
        type.Field("mMaxLineWidth", &L::mMaxLineWidth);
        type.Field("mMaxLineHeight", &L::mMaxLineHeight);
        type.Field("mLineWidth", &L::mLineWidth);
        type.Field("mMultiline", &L::mMultiline);
        type.Field("mFallbackFont", &L::mFallbackFont);
    }
};

QUORV_REGISTER_TYPE(OmbrelDynamicUILabel, "OmbrelDynamicUILabel", OmbrelLabelBase) { OmbrelDynamicUILabelFields::Register(type); }

namespace {

// Colour changes below this (sum of squared differences) are taken as no change.
bool Near(const Color& a, const Color& b)
{
    // The limit equals a difference of 0.00001 in one channel, so a single step of 1/255 still
    // counts as a change.
    const Color d = a - b;
    return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 1e-10f;
}

}  // namespace

OmbrelDynamicUILabel::~OmbrelDynamicUILabel() = default;

void OmbrelDynamicUILabel::ResetForTests()
{
    mList.clear();
    mTempDrawcalls.clear();
    // The subscription and its flag go together: with the flag left set, the next OnEnable would
    // not subscribe again.
    Font::textureRebuilt.Unsubscribe(&OmbrelDynamicUILabel::OnFontChanged);
    mTexRebuildAdded = false;
}

// ---------------------------------------------------------------- text

void OmbrelDynamicUILabel::SetText(const std::string& value)
{
    if (value == mText)
        return;
    if (value.empty())
    {
        mText.clear();
        MarkAsChanged();
        // One pass is enough here, as an empty text has no fallback characters to measure.
        ProcessText();
    }
    else
    {
        mText = value;
        MarkAsChanged();
        // Laid out twice: the master never requests fallback characters itself; its slave does so at the
        // end of the first pass, and the second pass measures them.
        ProcessText();
        ProcessText();
    }
    // Comes after the layout, which may have changed the widget's size.
    if (autoResizeBoxCollider)
        ResizeCollider();
}

// The reference is to the label's own string, which the next ProcessText rewrites; copy it to keep
// a text across a layout.
const std::string& OmbrelDynamicUILabel::processedText()
{
    ProcessIfStale();
    return mProcessedText;
}

// ---------------------------------------------------------------- fonts

Font* OmbrelDynamicUILabel::trueTypeFont() const
{
    // The label's own font wins over the dynamic font behind its bitmap font. Null means that no
    // dynamic font is available, and sizes and scale then follow the bitmap font.
    if (mTrueTypeFont)
        return mTrueTypeFont.get();
    return mFont ? mFont->dynamicFont() : nullptr;
}

void OmbrelDynamicUILabel::SetTrueTypeFont(Font* value)
{
    if (value == mTrueTypeFont.get())
        return;
    SetActiveFont(nullptr);
    // Leaves the panel while material() still answers with the old font's material, and joins
    // again once the fonts are switched.
    RemoveFromPanel();
    mTrueTypeFont = value;
    MarkStale();
    // A label has one main font: material() and LoadWDGTText look at mFont first, so a bitmap font
    // left here would hide the new one.
    mFont = nullptr;
    RejoinPanel();
    SetActiveFont(value);
    ProcessText();
    if (mActiveTTF)
        UIWidget::MarkAsChanged();
}

void OmbrelDynamicUILabel::SetBitmapFont(UIFont* value)
{
    if (value == mFont.get())
        return;
    RemoveFromPanel();
    mFont = value;
    mTrueTypeFont = nullptr;
    RejoinPanel();
    MarkAsChanged();
}

Object* OmbrelDynamicUILabel::ambigiousFont() const
{
    if (mFont)
        return mFont.get();
    return mTrueTypeFont.get();
}

void OmbrelDynamicUILabel::SetAmbigiousFont(Object* value)
{
    // A null value, or an object that is neither kind of font, reaches SetTrueTypeFont as null.
    if (auto* bitmap = dynamic_cast<UIFont*>(value))
        SetBitmapFont(bitmap);
    else
        SetTrueTypeFont(dynamic_cast<Font*>(value));
}

Font* OmbrelDynamicUILabel::fallbackDynamicFont()
{
    // Looked up on first use and then kept. Until the game master exists the answer is null and
    // the next call tries again.
    if (!mFallbackFont && GameMaster::Instance() != nullptr)
        mFallbackFont = dynamic_cast<Font*>(OmbrelLanguage::GetFallbackFont());
    return mFallbackFont.get();
}

void OmbrelDynamicUILabel::SetFallbackDynamicFont(Font* value)
{
    if (value == mFallbackFont.get())
        return;
    RemoveFromPanel();
    // Null asks for the language's fallback font rather than for none, once the game master
    // exists.
    if (value == nullptr && GameMaster::Instance() != nullptr)
        value = dynamic_cast<Font*>(OmbrelLanguage::GetFallbackFont());
    mFallbackFont = value;
    RejoinPanel();
    MarkAsChanged();
}

Material* OmbrelDynamicUILabel::material() const
{
    // Tested first, so a slave draws with the fallback font's material even when a material of its
    // own has been set.
    if (!mIsMaster && mFallbackFont)
        return mFallbackFont->material();
    if (mMaterial)
        return mMaterial.get();
    if (mFont)
        return mFont->material();
    if (const Font* ttf = trueTypeFont())
        return ttf->material();
    return nullptr;
}

void OmbrelDynamicUILabel::SetMaterial(Material* value)
{
    if (value == mMaterial.get())
        return;
    RemoveFromPanel();
    mMaterial = value;
    RejoinPanel();
    MarkAsChanged();
}

int32_t OmbrelDynamicUILabel::defaultFontSize() const
{
    // The label's own size counts only with a dynamic font. A bitmap font reports the size it was
    // made at, and OwnFontScale makes up the difference; 16 is the answer without any font.
    if (trueTypeFont() != nullptr)
        return mFontSize;
    return mFont ? mFont->size() : 16;
}

void OmbrelDynamicUILabel::RejoinPanel()
{
    // The panel batches by material: the label left it for the new font's and joins again.
    if (isActiveAndEnabled())
        CreatePanel();
}

void OmbrelDynamicUILabel::SetActiveFont(Font* value)
{
    if (value != mActiveTTF.get())
        mActiveTTF = value;
}

// ---------------------------------------------------------------- settings

void OmbrelDynamicUILabel::SetApplyGradient(bool value)
{
    if (Differs(mApplyGradient, value))
        MarkAsChanged();
}

void OmbrelDynamicUILabel::SetGradientTop(const Color& value)
{
    if (Near(value, mGradientTop))
        return;
    mGradientTop = value;
    // With the gradient off the colour is stored without a refresh; SetApplyGradient marks the
    // label changed when it is switched on.
    if (mApplyGradient)
        MarkAsChanged();
}

void OmbrelDynamicUILabel::SetGradientBottom(const Color& value)
{
    if (Near(value, mGradientBottom))
        return;
    mGradientBottom = value;
    if (mApplyGradient)
        MarkAsChanged();
}

void OmbrelDynamicUILabel::SetEffectStyle(Effect value)
{
    if (Differs(mEffectStyle, value))
        MarkStale();
}

void OmbrelDynamicUILabel::SetEffectColor(const Color& value)
{
    if (Near(value, mEffectColor))
        return;
    mEffectColor = value;
    // OnFill does not read the colour without an effect, and SetEffectStyle marks the label stale
    // when one is chosen.
    if (mEffectStyle != Effect::None)
        MarkStale();
}

void OmbrelDynamicUILabel::SetEffectDistance(Vector2 value)
{
    if ((value - mEffectDistance).sqrMagnitude() < 1e-10f)
        return;
    mEffectDistance = value;
    MarkStale();
}

// ---------------------------------------------------------------- sizes

std::array<Vector3, 4> OmbrelDynamicUILabel::GetSides(const Transform* relativeTo) const
{
    // A pending layout can still resize the widget, so it has to run before the sides are worked
    // out.
    EnsureProcessed();
    return UIWidget::GetSides(relativeTo);
}

// ---------------------------------------------------------------- layout

float OmbrelDynamicUILabel::OwnFontScale() const
{
    // With a dynamic font the size travels in the engine's fontSize, which leaves just the shrink
    // scale. The test for a size of zero also protects the division below.
    if (trueTypeFont() != nullptr || !mFont || mFont->size() == 0)
        return mScale;
    // A label of size 24 on a font made at 32 prints at 0.75, times any shrink scale.
    return mScale * (static_cast<float>(mFontSize) / static_cast<float>(mFont->size()));
}

// Returns 1 for text that is not kept crisp, else the root's pixel size adjustment. A label
// without a root gets back the value passed in, so the caller's present density stays as it was.
float OmbrelDynamicUILabel::CrispDensity(float otherwise) const
{
    if (trueTypeFont() == nullptr || !keepCrisp())
        return 1.0f;
    const UIRoot* root = entity()->GetComponentInParent<UIRoot>();
    return root != nullptr ? root->pixelSizeAdjustment() : otherwise;
}

// Wraps the printed text into mProcessedText and, depending on the overflow mode, shrinks the text
// or resizes the widget. With full set it loads the engine and releases its fonts itself;
// UpdateWDGTText passes false because it has just done the loading. legacyMode, used by
// UpgradeFrom265, reads the font size from the transform's scale.
void OmbrelDynamicUILabel::ProcessText(bool legacyMode, bool full)
{
    UIWidget::MarkAsChanged();
    mShouldBeProcessed = false;

    const Vector4& region = drawRegion();
    Engine::rectWidth = legacyMode ? (mMaxLineWidth != 0 ? mMaxLineWidth : c_unbounded) : UIWidget::width();
    Engine::rectHeight = legacyMode ? (mMaxLineHeight != 0 ? mMaxLineHeight : c_unbounded) : UIWidget::height();
    Engine::regionWidth = RegionSide(region.z - region.x, Engine::rectWidth);
    Engine::regionHeight = RegionSide(region.w - region.y, Engine::rectHeight);
    // A legacy label carries its font size as its scale: a local scale of 24 means size 24. The
    // absolute value lets a mirrored label keep its size.
    mFinalFontSize = std::abs(legacyMode ? Mathf::RoundToInt(transform()->localScale().x) : defaultFontSize());
    mScale = 1.0f;

    // A region less than one unit wide gives an empty text, whereas a height of zero still goes on
    // to the layout.
    if (Engine::regionWidth < 1 || Engine::regionHeight < 0)
        mProcessedText.clear();
    else
    {
        // Taken before UpdateWDGTText compares it with the engine's density, so that under a root
        // the two agree and no second layout starts.
        mDensity = CrispDensity(mDensity);
        if (full)
            UpdateWDGTText();
        // Has to follow UpdateWDGTText, which loads the rectangle from the widget and would
        // overwrite these bounds. A resizing label wraps in an open box, since its size is to come
        // from the text; mOverflowWidth, when set, still limits the line.
        if (mOverflow == Overflow::ResizeFreely)
        {
            Engine::rectWidth = Engine::regionWidth = c_unbounded;
            if (mOverflowWidth > 0)
                Engine::rectWidth = Engine::regionWidth = mOverflowWidth;
            Engine::rectHeight = Engine::regionHeight = c_unbounded;
        }
        else if (mOverflow == Overflow::ResizeHeight)
            Engine::rectHeight = Engine::regionHeight = c_unbounded;

        // A legacy scale of 0.3, for example, rounds to size 0, which leaves nothing to print.
        if (mFinalFontSize <= 0)
        {
            transform()->SetLocalScale(Vector3::one);
            mProcessedText.clear();
            mScale = 1.0f;
        }
        else
        {
            const bool crisp = keepCrisp();
            const int32_t first = mFinalFontSize;
            // Each attempt wraps this same source text, never the result of the attempt before.
            const std::string printed = printedText();
            // Under ShrinkContent a size of 24 is tried at 24, 22, 20 and so on down to 2, and one
            // of 25 ends at 1. Other modes leave after the first attempt. Whatever was tried last
            // stays in mFinalFontSize or mScale, and later loads of the engine read it from there.
            for (int32_t p = first; p >= 1;)
            {
                if (crisp)
                {
                    // Crisp text is laid out with glyphs of the smaller size itself.
                    mFinalFontSize = p;
                    Engine::fontSize = p;
                }
                else
                {
                    // Otherwise the glyphs keep their first size and are scaled: the attempt at 18
                    // from 24 gives 0.75.
                    mScale = static_cast<float>(p) / static_cast<float>(first);
                    Engine::fontScale = OwnFontScale();
                }
                // The new size or scale must be in the engine before this call and the wrap that
                // measures with it.
                Engine::Update(false);
                const bool fits = Engine::WrapText(printed, mProcessedText, true, false,
                                                   mOverflowEllipsis && mOverflow == Overflow::ClampContent);
                if (fits || mOverflow != Overflow::ShrinkContent)
                {
                    // Resizing labels resize to the printed text whether it fits or not.
                    mCalculatedSize = Engine::CalculatePrintedSize(mProcessedText);
                    if (mOverflow == Overflow::ResizeFreely || mOverflow == Overflow::ResizeHeight)
                        LabelCommon::ResizeToPrinted(*this, mCalculatedSize, mOverflow == Overflow::ResizeFreely, minWidth(),
                                                     minHeight());
                    // The font size already holds what the scale stood for, so the printed size
                    // goes into the widget and the scale returns to one.
                    if (legacyMode)
                    {
                        SetDimensions(Mathf::RoundToInt(mCalculatedSize.x), Mathf::RoundToInt(mCalculatedSize.y));
                        transform()->SetLocalScale(Vector3::one);
                    }
                    break;
                }
                if (p <= 2)
                    break;
                p -= 2;
            }
        }
    }
    if (full)
        ReleaseWDGTText();
    // Comes last because the slave's layout goes through the same engine, and because the slave
    // copies the size settled above.
    UpdateSlaveText();
}

// Copies the label's settings into the engine, overwriting what another label left there. The
// rectangle is the widget's own, so ProcessText widens it afterwards for resizing labels.
void OmbrelDynamicUILabel::LoadWDGTText()
{
    const Vector4& region = drawRegion();
    const int32_t w = UIWidget::width();
    const int32_t h = UIWidget::height();
    // The size and scale are those the last layout settled on, so that OnFill prints the text as
    // it was wrapped.
    Engine::fontSize = mFinalFontSize;
    Engine::fontStyle = mFontStyle;
    Engine::rectWidth = w;
    Engine::rectHeight = h;
    Engine::regionWidth = Mathf::RoundToInt((region.z - region.x) * static_cast<float>(w));
    Engine::regionHeight = Mathf::RoundToInt((region.w - region.y) * static_cast<float>(h));
    Engine::gradient = mApplyGradient && (!mFont || !mFont->packedFontShader());
    Engine::gradientTop = mGradientTop;
    Engine::gradientBottom = mGradientBottom;
    Engine::encoding = mEncoding;
    Engine::premultiply = mPremultiply;
    Engine::symbolStyle = mSymbols;
    Engine::maxLines = mMaxLineCount;
    Engine::spacingX = effectiveSpacingX();
    Engine::spacingY = effectiveSpacingY();
    Engine::fontScale = OwnFontScale();
    if (mFont)
    {
        // A bitmap font may stand for another one, so the resolved font decides. The engine gets
        // either its dynamic font or the bitmap font, never both.
        const UIFont& last = mFont->resolved();
        Engine::dynamicFont = last.dynamicFont();
        Engine::bitmapFont = Engine::dynamicFont != nullptr ? nullptr : &last;
    }
    else
    {
        Engine::dynamicFont = trueTypeFont();
        Engine::bitmapFont = nullptr;
    }
    Engine::fallbackDynamicFont = fallbackDynamicFont();
    Engine::isMaster = mIsMaster;
    Engine::pixelDensity = CrispDensity(Engine::pixelDensity);
    Engine::alignment = LabelCommon::Resolve(mAlignment, pivot());
}

// Loads the engine and makes it ready to measure or print. The nested layout cannot loop back,
// because ProcessText with full false does not call this method.
void OmbrelDynamicUILabel::UpdateWDGTText()
{
    LoadWDGTText();
    if (mDensity != Engine::pixelDensity)
    {
        // The screen's density changed since the last layout: lay out again at the new one. That
        // layout may load the slave into the engine, so this label's settings go in afresh.
        ProcessText(false, false);
        LoadWDGTText();
    }
    Engine::Update();
}

// Clears the two main fonts; the other settings remain until the next load, so any use of the
// engine has to begin with one.
void OmbrelDynamicUILabel::ReleaseWDGTText()
{
    Engine::bitmapFont = nullptr;
    Engine::dynamicFont = nullptr;
}

void OmbrelDynamicUILabel::UpdateSlaveText()
{
    // The slave's own layouts also end here, and this return keeps it from making a slave in turn.
    if (!mIsMaster)
        return;
    if (!mSlave)
    {
        // A child that already bears the name is taken over, so a second slave is not made beside
        // it.
        if (Transform* found = transform()->Find(c_slaveObjectName))
            mSlave = found->entity()->GetComponent<OmbrelDynamicUILabel>();
        if (!mSlave)
        {
            // Made inactive, so the new label is a slave before it first lays out and never makes a
            // slave of its own.
            Entity* child = Entity::Create(c_slaveObjectName, entity()->scene());
            child->SetActive(false);
            child->SetLayer(entity()->layer());
            OmbrelDynamicUILabel* made = child->AddComponent<OmbrelDynamicUILabel>();
            if (made == nullptr)
                return;
            made->mIsMaster = false;
            mSlave = made;
            CUtilFunctions::ParentAndZeroTransforms(child, transform());
        }
    }
    OmbrelDynamicUILabel* slave = mSlave.get();
    // A child found by name may still count as a master. The flag is cleared before the setters
    // below, which can start its layout.
    slave->mIsMaster = false;
    slave->SetAlignment(mAlignment);
    slave->SetPivot(pivot());
    slave->SetDepth(depth());
    slave->SetWidth(UIWidget::width());
    slave->SetHeight(UIWidget::height());
    slave->SetFontSize(mFontSize);
    slave->SetOverflowMethod(mOverflow);
    slave->SetMaxLineCount(mMaxLineCount);
    slave->SetColor(color());
    // Follows SetColor, so the slave's alpha is 1 whatever alpha the master's colour has.
    slave->SetAlpha(1.0f);
    // The slave lays out with the master's own font too, so that its fallback glyphs land where the
    // master leaves room for them.
    if (mFont)
        slave->SetBitmapFont(mFont.get());
    else
        slave->SetTrueTypeFont(mTrueTypeFont.get());
    slave->SetFallbackDynamicFont(fallbackDynamicFont());
    slave->transform()->SetLocalPosition(mSlaveOffset);
    // Goes in after the fonts and sizes, so that the layout it starts already uses them.
    slave->SetText(mText);
    slave->entity()->SetActive(true);
}

// ---------------------------------------------------------------- filling

void OmbrelDynamicUILabel::OnFill(UIGeometry& geometry)
{
    if (!isValid())
        return;
    // The geometry may already hold vertices; those before start are neither moved nor given
    // effects.
    const size_t start = geometry.verts.size();
    Color tint = color();
    tint.a = finalAlpha();
    // A premultiplied shader expects colours already scaled by alpha: a red of 1 at alpha 0.5 goes
    // in as 0.5.
    if (mFont && mFont->premultipliedAlphaShader())
    {
        tint.r *= tint.a;
        tint.g *= tint.a;
        tint.b *= tint.a;
    }
    // Held by reference on purpose: if the call below lays the text out again for a new density,
    // this reads the new result.
    const std::string& printed = processedText();
    UpdateWDGTText();
    Engine::tint = tint;
    Engine::Print(printed, geometry.verts, &geometry.uvs, &geometry.cols);
    ReleaseWDGTText();
    ApplyOffset(geometry.verts, start);
    // The post-fill notice gets the range the last effect pass worked on.
    m_postFillFirst = static_cast<int32_t>(start);
    if ((mFont && mFont->packedFontShader()) || mEffectStyle == Effect::None)
        return;
    const float dx = mEffectDistance.x;
    const float dy = mEffectDistance.y;
    // Each pass turns the copies the previous pass appended into another shadow and appends the text
    // once more, so the text is always drawn last.
    size_t from = start;
    // With four text vertices from 0, the first pass shadows 0 to 4 and appends 4 to 8, and the
    // second works on 4 to 8. Shadow thus ends with 8 vertices, Outline with 20 and Outline8 with
    // 36.
    auto pass = [&](float x, float y) {
        const size_t end = geometry.verts.size();
        ApplyShadow(geometry.verts, geometry.uvs, geometry.cols, from, end, x, y);
        m_postFillFirst = static_cast<int32_t>(from);
        from = end;
    };
    pass(dx, -dy);
    if (mEffectStyle == Effect::Outline || mEffectStyle == Effect::Outline8)
    {
        pass(-dx, dy);
        pass(dx, dy);
        pass(-dx, -dy);
    }
    if (mEffectStyle == Effect::Outline8)
    {
        pass(-dx, 0.0f);
        pass(dx, 0.0f);
        pass(0.0f, dy);
        pass(0.0f, -dy);
    }
}

void OmbrelDynamicUILabel::ApplyShadow(std::vector<Vector3>& verts, std::vector<Vector2>& uvs, std::vector<Color>& cols, size_t start,
                                       size_t end, float x, float y) const
{
    Color effect = mEffectColor;
    effect.a *= finalAlpha();
    if (mFont && mFont->premultipliedAlphaShader())
    {
        effect.r *= effect.a;
        effect.g *= effect.a;
        effect.b *= effect.a;
    }
    const Color linear = GammaToLinearSpace(effect);
    // Fixed before the loop, which appends to these same lists and would otherwise chase its own
    // copies. Taking the shortest list keeps each index valid in all three.
    end = std::min({end, verts.size(), uvs.size(), cols.size()});
    for (size_t i = start; i < end; ++i)
    {
        // The copy is made before the shift and recolouring, so the next pass starts from the
        // plain text and offsets do not add up. Elements are indexed anew after each append, as
        // growth may move the storage.
        verts.push_back(verts[i]);
        uvs.push_back(uvs[i]);
        cols.push_back(cols[i]);
        verts[i].x += x;
        verts[i].y += y;
        // Opaque vertices share the colour converted once above; others scale the effect's alpha,
        // so 0.8 on a vertex at 0.5 gives 0.4.
        if (cols[i].a == 1.0f)
            cols[i] = linear;
        else
        {
            Color faded = effect;
            faded.a = effect.a * cols[i].a;
            cols[i] = GammaToLinearSpace(faded);
        }
    }
}

// ---------------------------------------------------------------- font texture rebuilds

void OmbrelDynamicUILabel::AddDrawCallToRefill()
{
    // Asked again for what it prints: the rebuilt texture holds only what was requested before.
    if (UIPanel* own = panel() != nullptr ? panel() : CreatePanel())
    {
        const int32_t call = drawCallIndex();
        const auto entry = std::make_pair(Ref<UIPanel>(own), call);
        // A negative index means there is no draw call to refill. Labels that share a draw call
        // queue it once.
        if (call >= 0 && std::find(mTempDrawcalls.begin(), mTempDrawcalls.end(), entry) == mTempDrawcalls.end())
            mTempDrawcalls.push_back(entry);
    }
}

// Runs in two stages: labels that use the font, as main or fallback font, request their characters
// and lay out again, and then the draw calls they queued are refilled. Filling waits for all
// requests, so that it does not print from a texture still lacking another label's glyphs.
void OmbrelDynamicUILabel::OnFontChanged(Font* font)
{
    if (font == nullptr)
        return;
    auto refresh = [font](OmbrelDynamicUILabel* label) {
        // Requests the size the last layout settled on, which for shrunken crisp text is smaller
        // than the size set.
        font->RequestCharactersInTexture(label->printedText(), label->mFinalFontSize, label->mFontStyle);
        label->MarkAsChanged();
        // Laid out now, so that the refill below does not lay out (and mark it changed) again.
        label->processedText();
        label->AddDrawCallToRefill();
    };
    // The list may change while labels refresh; walk a copy.
    const std::vector<OmbrelDynamicUILabel*> labels = mList;
    for (OmbrelDynamicUILabel* label : labels)
        if (label->trueTypeFont() == font)
            refresh(label);
    for (OmbrelDynamicUILabel* label : labels)
        if (label->mFallbackFont.get() == font)
            refresh(label);
    // Taken out of the shared list first, so a call queued during a fill does not change the list
    // being walked.
    const auto calls = std::move(mTempDrawcalls);
    mTempDrawcalls.clear();
    for (const auto& [panel, index] : calls)
        if (UIPanel* p = panel.get())
            p->FillDrawCall(index);
}

// ---------------------------------------------------------------- sizing

void OmbrelDynamicUILabel::UpgradeFrom265()
{
    // Runs first, while the scale and the old fields still hold their values; they are cleared at
    // the end.
    ProcessText(true, true);
    if (mShrinkToFit)
    {
        mOverflow = Overflow::ShrinkContent;
        mMaxLineCount = 0;
    }
    if (mMaxLineWidth != 0)
    {
        SetWidth(mMaxLineWidth);
        // A width limit of 200 with a line limit gives a box 200 wide that grows in height;
        // without a line limit the text shrinks to fit instead.
        mOverflow = mMaxLineCount > 0 ? Overflow::ResizeHeight : Overflow::ShrinkContent;
    }
    else if (mOverflow != Overflow::ResizeFreely)
        mOverflow = Overflow::ResizeFreely;
    if (mMaxLineHeight != 0)
        SetHeight(mMaxLineHeight);
    if (mFont)
    {
        // The box gets room for at least one line, and the label takes the font's own size, so
        // that OwnFontScale has no difference left to make up.
        const int32_t own = mFont->size();
        if (UIWidget::height() < own)
            SetHeight(own);
        SetFontSize(own);
    }
    mMaxLineWidth = 0;
    mMaxLineHeight = 0;
    mShrinkToFit = false;
    ResizeCollider();
}

void OmbrelDynamicUILabel::MakePixelPerfect()
{
    if (!isValid())
    {
        UIWidget::MakePixelPerfect();
        return;
    }
    SnapToPixels();
    if (mOverflow == Overflow::ResizeFreely)
        AssumeNaturalSize();
    else
        GrowToPrinted(UIWidget::width(), UIWidget::height());
}

// ---------------------------------------------------------------- lifecycle

void OmbrelDynamicUILabel::Awake()
{
    UIWidget::Awake();
    // Waking and enabling both add the label, so each looks first; a second entry would have it
    // refreshed twice for one texture rebuild.
    if (std::find(mList.begin(), mList.end(), this) == mList.end())
        mList.push_back(this);
    SetActiveFont(trueTypeFont());
}

void OmbrelDynamicUILabel::OnEnable()
{
    UIWidget::OnEnable();
    if (std::find(mList.begin(), mList.end(), this) == mList.end())
        mList.push_back(this);
    // One subscription serves all labels, since the static handler finds them through the list.
    if (!mTexRebuildAdded)
    {
        mTexRebuildAdded = true;
        Font::textureRebuilt.SubscribeOnce(&OmbrelDynamicUILabel::OnFontChanged);
    }
    MarkAsChanged();
    // Laid out twice for the same reason as in SetText: the second pass measures the fallback
    // characters the slave requested in the first.
    ProcessText();
    ProcessText();
}

void OmbrelDynamicUILabel::Start()
{
    UIWidget::Start();
    if (mLineWidth > 0.0f)
    {
        mMaxLineWidth = Mathf::RoundToInt(mLineWidth);
        mLineWidth = 0.0f;
    }
    if (!mMultiline)
    {
        mMaxLineCount = 1;
        mMultiline = true;
    }
    const Material* mat = material();
    // Found from the shader's name, and false without a material. It is set before the layout
    // below because LoadWDGTText hands it to the engine.
    mPremultiply = mat != nullptr && mat->shader.find("Premultiplied") != std::string::npos;
    ProcessText();
    UpdateSlaveText();
}

void OmbrelDynamicUILabel::OnUpdate()
{
    // Lay out before the panel fills, so a fill never marks the label changed again.
    processedText();
    UIWidget::OnUpdate();
}

void OmbrelDynamicUILabel::OnDisable()
{
    SetActiveFont(nullptr);
    // The list holds plain pointers that OnFontChanged follows, so a label must leave it before it
    // goes away; OnEnable puts a disabled one back.
    mList.erase(std::remove(mList.begin(), mList.end(), this), mList.end());
    UIWidget::OnDisable();
}

void OmbrelDynamicUILabel::OnDestroy()
{
    // A label made but never enabled joined the list when it woke.
    mList.erase(std::remove(mList.begin(), mList.end(), this), mList.end());
    UIWidget::OnDestroy();
}

void OmbrelDynamicUILabel::OnApplicationPause(bool paused)
{
    // Acts on resuming, not on pausing, and only with a dynamic font, whose glyphs are drawn into
    // a texture while the game runs.
    if (!paused && trueTypeFont() != nullptr)
        Invalidate();
}
