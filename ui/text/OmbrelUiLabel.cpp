/*
 * Draws text with a bitmap font, or hands it to a child UILabel when that font lacks a character.
 * Changing the text or its key leads to ProcessAndRequest, which chooses between the two and, for
 * its own drawing, runs ProcessText to wrap and scale the text. OnFill later prints the stored
 * result. Layout, measuring and printing share the static settings of OmbrelWdgtText, so each sets
 * them up again before use. OnUpdate lays out ahead of the fill, and a language change reaches the
 * label through a callback held from Awake to OnDestroy.
 */
#include "ui/text/OmbrelUiLabel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/QualitySettings.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Font.h"
#include "foundation/text/OmbrelLanguage.h"
#include "foundation/util/CUtilFunctions.h"
#include "ui/text/LabelCommon.h"
#include "ui/text/OmbrelUILabelColors.h"

using namespace QuorvEngine;

QUORV_REGISTER_ENUM(OmbrelUiLabel::Overflow, "OmbrelUiLabel+Overflow")
{
    type.Add("ShrinkContent", OmbrelUiLabel::Overflow::ShrinkContent)
        .Add("ClampContent", OmbrelUiLabel::Overflow::ClampContent)
        .Add("ResizeFreely", OmbrelUiLabel::Overflow::ResizeFreely)
        .Add("ResizeHeight", OmbrelUiLabel::Overflow::ResizeHeight);
}

QUORV_REGISTER_ENUM(OmbrelUiLabel::Modifier, "OmbrelUiLabel+Modifier")
{
    type.Add("None", OmbrelUiLabel::Modifier::None)
        .Add("ToUppercase", OmbrelUiLabel::Modifier::ToUppercase)
        .Add("ToLowercase", OmbrelUiLabel::Modifier::ToLowercase)
        .Add("Custom", OmbrelUiLabel::Modifier::Custom);
}

QUORV_REGISTER_TYPE(OmbrelUiLabel, "OmbrelUiLabel", OmbrelLabelBase)
{
    // Templates store the fields; the label resolves its key when it starts.
    type.Field("mFont", &OmbrelUiLabel::mFont);
    type.Field("mText", &OmbrelUiLabel::mText);
    type.Field("mTextKey", &OmbrelUiLabel::mTextKey);
    type.Field("mTextSheet", &OmbrelUiLabel::mTextSheet);
    type.Field("mFontSize", &OmbrelUiLabel::mFontSize);
    type.Field("mEncoding", &OmbrelUiLabel::mEncoding);
    type.Field("mMaxLineCount", &OmbrelUiLabel::mMaxLineCount);
    type.Field("mMaxWidth", &OmbrelUiLabel::mMaxWidth);
    type.Field("mMinWidth", &OmbrelUiLabel::mMinWidth);
    type.Field("mMaxHeight", &OmbrelUiLabel::mMaxHeight);
    type.Field("mMinHeight", &OmbrelUiLabel::mMinHeight);
    type.Field("mOverflow", &OmbrelUiLabel::mOverflow);
    type.Field("mSpacingX", &OmbrelUiLabel::mSpacingX);
    type.Field("mSpacingY", &OmbrelUiLabel::mSpacingY);
    type.Field("mUseFloatSpacing", &OmbrelUiLabel::mUseFloatSpacing);
    type.Field("mFloatSpacingX", &OmbrelUiLabel::mFloatSpacingX);
    type.Field("mFloatSpacingY", &OmbrelUiLabel::mFloatSpacingY);
    type.Field("mOverflowEllipsis", &OmbrelUiLabel::mOverflowEllipsis);
    type.Field("mOverflowWidth", &OmbrelUiLabel::mOverflowWidth);
    type.Field("mModifier", &OmbrelUiLabel::mModifier);
    type.Field("mInsideColorIndex", &OmbrelUiLabel::mInsideColorIndex);
    type.Field("mOutlineColorIndex", &OmbrelUiLabel::mOutlineColorIndex);
    type.Field("mOutlineWidth", &OmbrelUiLabel::mOutlineWidth);
    type.Field("mDynamicLabelOffsetX", &OmbrelUiLabel::mDynamicLabelOffsetX);
    type.Field("mDynamicLabelOffsetY", &OmbrelUiLabel::mDynamicLabelOffsetY);
}

using LabelCommon::c_measureSize;
using LabelCommon::c_unbounded;
using LabelCommon::EvenUp;
using LabelCommon::RegionSide;

OmbrelUiLabel::OmbrelUiLabel(const OmbrelUiLabel& other) = default;

OmbrelUiLabel::~OmbrelUiLabel() = default;

// ---------------------------------------------------------------- text

void OmbrelUiLabel::SetText(const std::string& value)
{
    if (value == mText)
        return;
    // A literal text cuts the link to the language tables: with no key, RefreshTextKey leaves the
    // label alone.
    mTextKey.clear();
    mTextSheet.clear();
    mText = value;
    // Must come before ProcessAndRequest, whose layout clears the stale flag this raises.
    MarkAsChanged();
    ProcessAndRequest();
    // Done last, because the collider takes its size from the new layout.
    if (autoResizeBoxCollider)
        ResizeLocalizedCollider();
}

void OmbrelUiLabel::SetTextKey(const std::string& value)
{
    if (value == mTextKey && !m_forceUpdateLocalization)
        return;
    // The flag forces one lookup only, so a later call with the same key returns early again.
    m_forceUpdateLocalization = false;
    // Read in place: a label given a text again (a hotspot coming back into reach) copies only into
    // the room its own text already has.
    const std::string* text = OmbrelLanguage::Find(value, mTextSheet);
    // Only a view of the table's string, valid while the table is unchanged; the text is copied
    // into mText below.
    const std::string_view found = text != nullptr ? std::string_view(*text) : std::string_view();
    // A key found nowhere answers empty, which equals the key a literal text left empty: the text stays.
    if (found == mTextKey)
        return;
    mTextKey = value;
    // With localization off the key is still remembered, but the label keeps its present text.
    if (OmbrelLanguage::s_useLocalization)
        mText.assign(found);
    MarkAsChanged();
    ProcessAndRequest();
    if (autoResizeBoxCollider)
        ResizeLocalizedCollider();
}

void OmbrelUiLabel::SetTextSheet(const std::string& value)
{
    mTextSheet = value;
    // The same key can have another text in the new sheet, so the unchanged key must not stop the
    // lookup.
    m_forceUpdateLocalization = true;
    SetTextKey(mTextKey);
}

void OmbrelUiLabel::RefreshLocalization()
{
    m_forceUpdateLocalization = true;
    SetTextKey(mTextKey);
}

void OmbrelUiLabel::RefreshTextKey()
{
    if (mTextKey.empty())
        return;
    // A copy is needed: SetTextKey takes a reference, and the field it would refer to is cleared
    // on the next line. Clearing it makes the key look new.
    const std::string key = mTextKey;
    mTextKey.clear();
    SetTextKey(key);
}

const std::string& OmbrelUiLabel::processedText()
{
    // The result is returned by reference, so the empty case needs a string that outlives the
    // call. It is empty while the child draws, so that the text is not shown twice.
    static const std::string c_empty;
    ProcessIfStale();
    return m_dynamicLabelEnabled ? c_empty : mProcessedText;
}

// ---------------------------------------------------------------- font

void OmbrelUiLabel::SetBitmapFont(UIFont* font)
{
    if (font == mFont.get())
        return;
    // The panel batches by material: leave it and join again under the new font's.
    RemoveFromPanel();
    mFont = font;
    // An inactive label only stores the font and does not join a panel here.
    if (isActiveAndEnabled())
        CreatePanel();
    MarkAsChanged();
}

void OmbrelUiLabel::SetAmbigiousFont(Object* value)
{
    // Null and objects that are not a UIFont fail the cast and leave the current font in place.
    if (auto* font = dynamic_cast<UIFont*>(value))
        SetBitmapFont(font);
}

Material* OmbrelUiLabel::material() const { return mFont ? mFont->material() : nullptr; }

// Without a font the size falls back to 16.
int32_t OmbrelUiLabel::defaultFontSize() const { return mFont ? mFont->size() : 16; }

// ---------------------------------------------------------------- settings


void OmbrelUiLabel::SetMaxWidth(int32_t value)
{
    // Stored without a comparison, so every call causes a new layout, even with the same value.
    mMaxWidth = value;
    MarkStale();
}

void OmbrelUiLabel::SetMaxHeight(int32_t value)
{
    mMaxHeight = value;
    MarkStale();
}

void OmbrelUiLabel::SetShrinkToFit(bool value)
{
    // Passing false does nothing: there is no earlier mode to go back to.
    if (value && mOverflow != Overflow::ShrinkContent)
    {
        mOverflow = Overflow::ShrinkContent;
        MarkStale();
    }
}

void OmbrelUiLabel::SetInsideColorIndex(int32_t value)
{
    mInsideColorIndex = value;
    // Colour and outline do not change where glyphs stand, so the base notice asks for a redraw
    // and leaves the layout flag down.
    UIWidget::MarkAsChanged();
}

void OmbrelUiLabel::SetOutlineColorIndex(int32_t value)
{
    mOutlineColorIndex = value;
    UIWidget::MarkAsChanged();
}

void OmbrelUiLabel::SetOutlineWidth(float value)
{
    mOutlineWidth = value;
    UIWidget::MarkAsChanged();
}

// ---------------------------------------------------------------- sizes

int32_t OmbrelUiLabel::width() const
{
    // While a child label draws the text, its size is the one that matters to callers; code
    // needing this widget's own box names UIWidget::width.
    const UILabel* child = LocalizedLabel();
    return child != nullptr ? child->width() : UIWidget::width();
}

int32_t OmbrelUiLabel::height() const
{
    const UILabel* child = LocalizedLabel();
    return child != nullptr ? child->height() : UIWidget::height();
}

int32_t OmbrelUiLabel::minWidth() const { return std::max(UIWidget::minWidth(), mMinWidth); }

int32_t OmbrelUiLabel::minHeight() const { return std::max(UIWidget::minHeight(), mMinHeight); }

// ---------------------------------------------------------------- drawing choice

void OmbrelUiLabel::ProcessAndRequest()
{
    if (!mFont)
        return;
    // One missing character is enough to move the whole text to the child, so a line does not mix
    // two fonts.
    if (OmbrelWdgtText::HasMissingCharacters(mFont.get(), mText))
    {
        EnableDynamicLabel();
        return;
    }
    EnableOmbrelLabel();
    ProcessText();
}

void OmbrelUiLabel::EnableDynamicLabel()
{
    if (!m_localizedLabel)
    {
        // A label may already have the child while its reference is empty, so it is searched for
        // by name before a new one is made.
        Transform* found = transform()->Find(c_localizedLabelName);
        if (found == nullptr)
        {
            // Parented before it becomes a widget: a widget joins the nearest panel above it as it is
            // added, and a loose entity would get a panel of its own, drawn under this label's window.
            Entity* child = Entity::Create(c_localizedLabelName, entity()->scene());
            child->SetLayer(entity()->layer());
            CUtilFunctions::ParentAndZeroTransforms(child, transform());
            m_localizedLabel = child->AddComponent<UILabel>();
        }
        else
        {
            m_localizedLabel = found->entity()->GetComponent<UILabel>();
            if (!m_localizedLabel)
                m_localizedLabel = found->entity()->AddComponent<UILabel>();
        }
    }
    UILabel* child = m_localizedLabel.get();
    // Read before the child is changed, because width() and height() may answer from that same
    // child.
    const int32_t w = width();
    const int32_t h = height();
    // The casts here and below for the overflow mode need both enums to use the same numbers for
    // the same meaning.
    child->SetAlignment(static_cast<UILabel::Alignment>(mAlignment));
    child->SetPivot(pivot());
    child->SetDepth(depth());
    child->SetDimensions(w, h);
    child->SetFontSize(mFontSize);
    child->SetOverflowMethod(static_cast<UILabel::Overflow>(mOverflow));
    child->SetMaxLineCount(mMaxLineCount);
    // The child follows the same anchors as this label, so both stretch together.
    child->leftAnchor = leftAnchor;
    child->rightAnchor = rightAnchor;
    child->bottomAnchor = bottomAnchor;
    child->topAnchor = topAnchor;
    // Fill colours 1 and 3 are drawn plain; the others get an outline.
    child->SetEffectStyle(mInsideColorIndex == 1 || mInsideColorIndex == 3 ? UILabel::Effect::None
                                                                           : UILabel::Effect::Outline);
    // Opaque black is used when no palette is registered or it is empty.
    Color color(0, 0, 0, 1);
    if (const OmbrelUILabelColors* colors = OmbrelUILabelColors::s_ombrelUILabelColors.get();
        colors != nullptr && !colors->m_fontColors.empty())
    {
        // Held within the palette: an index outside it would read past the colours.
        const auto last = static_cast<int32_t>(colors->m_fontColors.size()) - 1;
        // With 32 colours, index 40 takes entry 31 and index -1 takes entry 0.
        color = colors->m_fontColors[static_cast<size_t>(std::clamp(mInsideColorIndex, 0, last))];
    }
    child->SetColor(color);
    // If the fallback is another kind of object the cast gives null, and the child is given no
    // font.
    child->SetTrueTypeFont(dynamic_cast<Font*>(OmbrelLanguage::GetFallbackFont()));
    child->SetText(mText);
    child->transform()->SetLocalPosition(Vector3(mDynamicLabelOffsetX, mDynamicLabelOffsetY, 0.0f));
    child->entity()->SetActive(true);
    m_dynamicLabelEnabled = true;
}

void OmbrelUiLabel::EnableOmbrelLabel()
{
    // The child is switched off rather than destroyed, so the next text that needs it can reuse
    // it. The search by name covers a child whose reference has not been filled.
    if (UILabel* child = m_localizedLabel.get())
        child->entity()->SetActive(false);
    else if (Transform* found = transform()->Find(c_localizedLabelName))
        found->entity()->SetActive(false);
    m_dynamicLabelEnabled = false;
}

void OmbrelUiLabel::ResizeLocalizedCollider()
{
    if (!m_dynamicLabelEnabled)
    {
        ResizeCollider();
        return;
    }
    const UILabel* child = m_localizedLabel.get();
    // A child that is not active in the scene leaves the collider as it was.
    if (child == nullptr || !child->entity()->activeInHierarchy())
        return;
    if (auto* box = GetComponent<BoxCollider>())
        box->SetSize(Vector3(static_cast<float>(width()), static_cast<float>(height()), box->size().z));
}

// ---------------------------------------------------------------- layout

void OmbrelUiLabel::SetupOmbrelWdgtText() const
{
    // These settings are static and shared by all users of the engine, so they hold only until the
    // next label sets its own. mFinalFontSize and mScale must be up to date before this runs.
    const Vector4& region = drawRegion();
    const int32_t w = UIWidget::width();
    const int32_t h = UIWidget::height();
    OmbrelWdgtText::fontSize = mFinalFontSize;
    OmbrelWdgtText::fontStyle = mFontStyle;
    OmbrelWdgtText::rectWidth = w;
    OmbrelWdgtText::rectHeight = h;
    // The region is a fraction of the box, and a positive maximum replaces the box side. A region
    // from 0.25 to 0.75 with mMaxWidth 120 gives 60, whatever the box width.
    OmbrelWdgtText::regionWidth =
        Mathf::RoundToInt((region.z - region.x) * static_cast<float>(mMaxWidth > 0 ? mMaxWidth : w));
    OmbrelWdgtText::regionHeight =
        Mathf::RoundToInt((region.w - region.y) * static_cast<float>(mMaxHeight > 0 ? mMaxHeight : h));
    OmbrelWdgtText::encoding = mEncoding;
    OmbrelWdgtText::premultiply = mPremultiply;
    OmbrelWdgtText::symbolStyle = mSymbols;
    OmbrelWdgtText::maxLines = mMaxLineCount;
    OmbrelWdgtText::spacingX = effectiveSpacingX();
    OmbrelWdgtText::spacingY = effectiveSpacingY();
    // Keeps the division below away from zero when there is no font or it reports no size.
    // Otherwise mFontSize 24 with a font of size 32 gives 0.75 times mScale.
    const int32_t own = mFont ? mFont->size() : 0;
    OmbrelWdgtText::fontScale = own != 0 ? mScale * (static_cast<float>(mFontSize) / static_cast<float>(own)) : mScale;
    OmbrelWdgtText::insideIndex = mInsideColorIndex;
    OmbrelWdgtText::outlineIndex = mOutlineColorIndex;
    OmbrelWdgtText::outlineWidth = mOutlineWidth;
    OmbrelWdgtText::lossyScale = transform()->lossyScale().z;
    // UIFont answers every query as the last font of its replacement chain.
    OmbrelWdgtText::bitmapFont = mFont ? &mFont->resolved() : nullptr;
    OmbrelWdgtText::alignment = LabelCommon::Resolve(mAlignment, pivot());
}

void OmbrelUiLabel::UpdateOmbrelWdgtText() const
{
    SetupOmbrelWdgtText();
    OmbrelWdgtText::Update(false);
}

void OmbrelUiLabel::ProcessText()
{
    if (!mFont)
        return;
    // Cleared before the work starts, since size getters used on the way would otherwise call
    // ProcessText again.
    mShouldBeProcessed = false;
    // The base version is named on purpose: the label's own would raise the flag that was just
    // cleared.
    UIWidget::MarkAsChanged();

    const Vector4& region = drawRegion();
    const float rx = region.z - region.x;
    const float ry = region.w - region.y;
    const int32_t W = width();
    const int32_t H = height();
    const int32_t rw = RegionSide(rx, mMaxWidth > 0 ? mMaxWidth : W);
    const int32_t rh = RegionSide(ry, mMaxHeight > 0 ? mMaxHeight : H);

    // This is the font's own size; the wanted mFontSize enters through fontScale instead.
    mFinalFontSize = std::abs(defaultFontSize());
    mScale = 1.0f;
    // Without room for any width there is nothing to wrap, while a height of 0 is still accepted.
    // The scale stays at 1 and the text is empty.
    if (rw < 1 || rh < 0)
    {
        mProcessedText.clear();
        return;
    }

    // Runs after mFinalFontSize and mScale are set because it copies both, and before the limits
    // below, which replace values it writes.
    UpdateOmbrelWdgtText();
    if (mOverflow == Overflow::ResizeFreely && mMaxWidth <= 0)
    {
        // A freely resizing label has no width of its own to wrap at, so the limit is lifted.
        // mOverflowWidth puts one back: at 300, lines wrap at 300.
        OmbrelWdgtText::rectWidth = OmbrelWdgtText::regionWidth = c_unbounded;
        if (mOverflowWidth > 0)
        {
            OmbrelWdgtText::rectWidth = std::min(OmbrelWdgtText::rectWidth, mOverflowWidth);
            OmbrelWdgtText::regionWidth = std::min(OmbrelWdgtText::regionWidth, mOverflowWidth);
        }
    }
    // Growing downwards lifts the height limit. mOverflowWidth applies to ResizeHeight as well, so
    // a box 400 wide with a value of 300 wraps at 300.
    if ((mOverflow == Overflow::ResizeFreely || mOverflow == Overflow::ResizeHeight) && mMaxHeight <= 0)
    {
        OmbrelWdgtText::rectHeight = OmbrelWdgtText::regionHeight = c_unbounded;
        if (mOverflowWidth > 0)
        {
            OmbrelWdgtText::rectWidth = std::min(OmbrelWdgtText::rectWidth, mOverflowWidth);
            OmbrelWdgtText::regionWidth = std::min(OmbrelWdgtText::regionWidth, mOverflowWidth);
        }
    }

    // The value is absolute, so this catches 0, which the loop below would divide by.
    if (mFinalFontSize <= 0)
    {
        transform()->SetLocalScale(Vector3::one);
        mProcessedText.clear();
        mScale = 1.0f;
        OmbrelWdgtText::bitmapFont = nullptr;
        return;
    }

    const float own = static_cast<float>(mFont->size());
    // Tries sizes from the font's own downwards in steps of 2 until the text fits. From 32 the
    // scales are 1, 0.9375, 0.875 and so on; a fit at 24 leaves mScale at 0.75. Each try wraps
    // mText afresh, so no line breaks remain from a larger size.
    for (int32_t p = mFinalFontSize;;)
    {
        mScale = static_cast<float>(p) / static_cast<float>(mFinalFontSize);
        OmbrelWdgtText::fontScale = mScale * (static_cast<float>(mFontSize) / own);
        // The engine works out its final metrics from fontScale, so it must be updated after each
        // change and before wrapping.
        OmbrelWdgtText::Update(false);
        int32_t lineCount = 0;
        const bool fits = OmbrelWdgtText::WrapText(mText, mProcessedText, true, lineCount, false,
                                                   mOverflowEllipsis && mOverflow == Overflow::ClampContent);
        bool done = false;
        // Clamped text is accepted on the first try whether or not it fits, so it keeps its full
        // size.
        if (mOverflow == Overflow::ClampContent)
        {
            mCalculatedSize = OmbrelWdgtText::CalculatePrintedSize(mProcessedText);
            done = true;
        }
        else if (fits)
        {
            mCalculatedSize = OmbrelWdgtText::CalculatePrintedSize(mProcessedText);
            done = true;
            // Only ResizeFreely lets the text set the width; ResizeHeight changes just the height.
            // The label's own minimums apply to both.
            if (mOverflow == Overflow::ResizeFreely || mOverflow == Overflow::ResizeHeight)
                LabelCommon::ResizeToPrinted(*this, mCalculatedSize, mOverflow == Overflow::ResizeFreely, minWidth(), minHeight());
        }
        // The attempt at 2 or less is the last, so text that fits at no size still ends the loop,
        // with its smallest wrapping kept.
        if (done || p <= 2)
            break;
        p -= 2;
    }
    // The engine's settings outlive this call, so the pointer is dropped rather than left on this
    // label's font.
    OmbrelWdgtText::bitmapFont = nullptr;
}

Vector2 OmbrelUiLabel::CalculatePrintedSize(const std::string& value)
{
    if (!mFont)
        return Vector2();
    // Text the font cannot draw is measured by the child that would draw it. This switches the
    // child on, and its own text is put back afterwards.
    if (OmbrelWdgtText::HasMissingCharacters(mFont.get(), value))
    {
        EnableDynamicLabel();
        UILabel* child = m_localizedLabel.get();
        // Held as a copy, since the next call replaces the child's text.
        const std::string kept = child->text();
        child->SetText(value);
        const Vector2 size = child->printedSize();
        child->SetText(kept);
        return size;
    }
    UpdateOmbrelWdgtText();
    return OmbrelWdgtText::CalculatePrintedSize(value);
}

// ---------------------------------------------------------------- filling

void OmbrelUiLabel::OnFill(UIGeometry& geometry)
{
    if (!mFont)
        return;
    // The geometry may already hold vertices; only those from here on are moved to the pivot at
    // the end.
    const size_t start = geometry.verts.size();
    Color tint = color();
    tint.a = finalAlpha();
    // The alpha is multiplied in before the linear conversion, and the order changes the result:
    // red 0.5 at alpha 0.5 becomes 0.25 and then about 0.047.
    if (mFont->premultipliedAlphaShader())
    {
        tint.r *= tint.a;
        tint.g *= tint.a;
        tint.b *= tint.a;
    }
    if (QualitySettings::activeColorSpace == ColorSpace::Linear)
    {
        tint.r = std::pow(tint.r, 2.2f);
        tint.g = std::pow(tint.g, 2.2f);
        tint.b = std::pow(tint.b, 2.2f);
    }
    // Fetched before the engine is set up, because it may run a layout that overwrites the shared
    // settings and ends by clearing the font pointer.
    const std::string& printed = processedText();
    OmbrelUILabelColors::UpdateColors(mFont->material());
    UpdateOmbrelWdgtText();
    OmbrelWdgtText::tint = tint;
    OmbrelWdgtText::Print(printed, geometry.verts, &geometry.uvs, &geometry.cols);
    OmbrelWdgtText::bitmapFont = nullptr;
    // The toolkit raises the post-fill notice itself once the fill returns.
    ApplyOffset(geometry.verts, start);
}

// ---------------------------------------------------------------- sizing

void OmbrelUiLabel::MakePixelPerfect()
{
    // Without a font there is no printed size to go by, so the plain widget rule applies.
    if (!mFont)
    {
        UIWidget::MakePixelPerfect();
        return;
    }
    SnapToPixels();
    // Free resizing with no maximum takes the text's natural size, which may be smaller than the
    // box. The other modes keep at least the present size.
    if (mOverflow == Overflow::ResizeFreely && mMaxWidth < 1)
        AssumeNaturalSize();
    else
        GrowToPrinted(width(), height());
}

// ---------------------------------------------------------------- control texts

Color OmbrelUiLabel::OverlayColor(const Color& c)
{
    // Limits each component to 0 to 1 and rounds it to a step of 1/255, as an 8-bit colour would
    // hold it: 0.5 becomes 128/255, and 1.2 becomes 1.
    auto byte = [](float v) { return std::nearbyint(std::clamp(v, 0.0f, 1.0f) * 255.0f) / 255.0f; };
    return Color(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

// ---------------------------------------------------------------- lifecycle

void OmbrelUiLabel::Awake()
{
    UIWidget::Awake();
    OmbrelLanguage::RegisterLanguageChanged(this, &OmbrelUiLabel::OmbrelLanguage_LanguageChanged);
}

void OmbrelUiLabel::Start()
{
    UIWidget::Start();
    const Material* mat = material();
    // Set before the key is resolved below, because that can lay out the text and the engine is
    // given this flag.
    mPremultiply = mat != nullptr && mat->shader.find("Premultiplied") != std::string::npos;
    RefreshTextKey();
}

void OmbrelUiLabel::OnUpdate()
{
    const float x = transform()->lossyScale().x;
    // The engine is given the scale for printing, so a new one needs a redraw but no new layout.
    if (x != m_lossyScale)
    {
        m_lossyScale = x;
        UIWidget::MarkAsChanged();
    }
    // Lay out before the panel fills, so a fill never marks the label changed again.
    processedText();
    UIWidget::OnUpdate();
}

void OmbrelUiLabel::OnApplicationPause(bool paused)
{
    // Acts on resuming only; going into pause changes nothing.
    if (!paused && mFont)
        Invalidate();
}

void OmbrelUiLabel::OnDestroy()
{
    // Must match the registration in Awake, or a language change would call into a destroyed
    // label.
    OmbrelLanguage::UnregisterLanguageChanged(this, &OmbrelUiLabel::OmbrelLanguage_LanguageChanged);
    UIWidget::OnDestroy();
}
