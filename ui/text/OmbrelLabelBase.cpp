/*
 * Keeps the layout settings of a label and decides when its text must be laid out again. Setters
 * store a changed value and raise mShouldBeProcessed; some lay out at once through
 * ProcessAndRequest, while the others leave it to the next reader of a size. The size getters run
 * the derived class's ProcessText first when that flag is up. The pixel-perfect helpers measure by
 * laying out in a very large box and then take the printed size.
 */
#include "ui/text/OmbrelLabelBase.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UIPopupList.h"
#include "engine/ui/UIProgressBar.h"
#include "foundation/text/OmbrelLanguage.h"
#include "ui/text/LabelCommon.h"

using namespace QuorvEngine;
using LabelCommon::Differs;

QUORV_REGISTER_TYPE(OmbrelLabelBase, "OmbrelLabelBase", UIWidget) {}

OmbrelLabelBase::~OmbrelLabelBase() = default;

// The modifier is applied to a result made on each call; mText keeps the text as it was set.
std::string OmbrelLabelBase::printedText() const
{
    return LabelCommon::Modified(mText, static_cast<LabelCommon::ModifierKind>(mModifier), customModifier);
}

// mFinalFontSize is the size before shrinking and mScale the shrink factor, so 32 at 0.75 gives
// 24.
int32_t OmbrelLabelBase::finalFontSize() const { return Mathf::RoundToInt(mScale * static_cast<float>(mFinalFontSize)); }

// ---------------------------------------------------------------- settings

void OmbrelLabelBase::MarkStale()
{
    // Names the base version, so an override of MarkAsChanged in a derived label is not run from
    // here.
    UIWidget::MarkAsChanged();
    mShouldBeProcessed = true;
}

void OmbrelLabelBase::MarkAsChanged()
{
    // Any general change notice therefore also asks for a new layout. Code that needs just a
    // redraw calls UIWidget::MarkAsChanged directly.
    mShouldBeProcessed = true;
    UIWidget::MarkAsChanged();
}

void OmbrelLabelBase::SetFontSize(int32_t value)
{
    // The value is limited before it is compared, so asking for 300 on a label already at 256 does
    // nothing. No assignment follows: the field itself is passed to Differs.
    if (Differs(mFontSize, std::clamp(value, 0, 256)))
    {
        // Raised before the refresh, because a layout clears the flag; the other way round the
        // label would stay stale and be laid out twice.
        MarkStale();
        ProcessAndRequest();
    }
}

void OmbrelLabelBase::SetFontStyle(FontStyle value)
{
    if (Differs(mFontStyle, value))
    {
        MarkStale();
        ProcessAndRequest();
    }
}

void OmbrelLabelBase::SetAlignment(Alignment value)
{
    if (Differs(mAlignment, value))
    {
        MarkStale();
        ProcessAndRequest();
    }
}

void OmbrelLabelBase::SetModifier(Modifier value)
{
    if (Differs(mModifier, value))
    {
        MarkAsChanged();
        ProcessAndRequest();
    }
}

void OmbrelLabelBase::SetSpacingX(int32_t value)
{
    // No layout runs here, so several spacing changes in a row cost a single one at the next read.
    if (Differs(mSpacingX, value))
        MarkAsChanged();
}

void OmbrelLabelBase::SetSpacingY(int32_t value)
{
    if (Differs(mSpacingY, value))
        MarkAsChanged();
}

void OmbrelLabelBase::SetOverflowEllipsis(bool value)
{
    if (Differs(mOverflowEllipsis, value))
        MarkAsChanged();
}

void OmbrelLabelBase::SetOverflowWidth(int32_t value)
{
    if (Differs(mOverflowWidth, value))
        MarkAsChanged();
}

void OmbrelLabelBase::SetFloatSpacingX(float value)
{
    // Rounding noise in a recomputed float does not cause a new layout.
    if (Mathf::Approximately(value, mFloatSpacingX))
        return;
    mFloatSpacingX = value;
    MarkAsChanged();
}

void OmbrelLabelBase::SetFloatSpacingY(float value)
{
    if (Mathf::Approximately(value, mFloatSpacingY))
        return;
    mFloatSpacingY = value;
    MarkAsChanged();
}

void OmbrelLabelBase::SetUseFloatSpacing(bool value)
{
    if (Differs(mUseFloatSpacing, value))
        MarkStale();
}

void OmbrelLabelBase::SetSupportEncoding(bool value)
{
    if (Differs(mEncoding, value))
        MarkStale();
}

void OmbrelLabelBase::SetSymbolStyle(SymbolStyle value)
{
    if (Differs(mSymbols, value))
        MarkStale();
}

void OmbrelLabelBase::SetOverflowMethod(Overflow value)
{
    if (Differs(mOverflow, value))
        MarkStale();
}

void OmbrelLabelBase::SetMaxLineCount(int32_t value)
{
    if (value == mMaxLineCount)
        return;
    // 0 means no line limit, and negative values are stored as 0.
    mMaxLineCount = std::max(0, value);
    MarkStale();
    if (mOverflow == Overflow::ShrinkContent)
        MakePixelPerfect();
}

void OmbrelLabelBase::SetMultiLine(bool value)
{
    // A label limited to three lines is already multi-line, so passing true leaves its limit at 3.
    if (multiLine() == value)
        return;
    mMaxLineCount = value ? 0 : 1;
    MarkStale();
}

void OmbrelLabelBase::SetShouldBeProcessed(bool value)
{
    // Clearing the flag drops the pending layout without running it.
    if (value)
        MarkStale();
    else
        mShouldBeProcessed = false;
}

// ---------------------------------------------------------------- sizes

bool OmbrelLabelBase::isAnchoredHorizontally() const
{
    // When the text decides the width, that side counts as anchored, since the layout sets it.
    return UIWidget::isAnchoredHorizontally() || mOverflow == Overflow::ResizeFreely;
}

bool OmbrelLabelBase::isAnchoredVertically() const
{
    return UIWidget::isAnchoredVertically() || mOverflow == Overflow::ResizeFreely || mOverflow == Overflow::ResizeHeight;
}

void OmbrelLabelBase::ProcessIfStale()
{
    // Compares the widget's own box, not an overridden width() that may answer for something else.
    // A layout that resizes the box is seen as a new size by the next call.
    const int32_t w = UIWidget::width();
    const int32_t h = UIWidget::height();
    if (w != mLastWidth || h != mLastHeight)
    {
        mLastWidth = w;
        mLastHeight = h;
        MarkStale();
        ProcessText();
    }
    else if (mShouldBeProcessed)
        ProcessText();
}

void OmbrelLabelBase::EnsureProcessed() const
{
    // ProcessText has to lower the flag before it reads any of these sizes, or it would enter
    // itself again.
    if (mShouldBeProcessed)
        const_cast<OmbrelLabelBase*>(this)->ProcessText();
}

std::array<Vector3, 4> OmbrelLabelBase::localCorners() const
{
    EnsureProcessed();
    return UIWidget::localCorners();
}

std::array<Vector3, 4> OmbrelLabelBase::worldCorners() const
{
    EnsureProcessed();
    return UIWidget::worldCorners();
}

Vector4 OmbrelLabelBase::drawingDimensions() const
{
    EnsureProcessed();
    return UIWidget::drawingDimensions();
}

Vector2 OmbrelLabelBase::localSize() const
{
    EnsureProcessed();
    return UIWidget::localSize();
}

Vector2 OmbrelLabelBase::printedSize()
{
    EnsureProcessed();
    return mCalculatedSize;
}

Vector2 OmbrelLabelBase::ApplyOffset(std::vector<Vector3>& verts, size_t start) const
{
    return LabelCommon::ApplyOffset(*this, mCalculatedSize.y, verts, start);
}

void OmbrelLabelBase::SnapToPixels()
{
    Transform* t = transform();
    const Vector3 p = t->localPosition();
    // Under the default rounding mode halves go to the even neighbour, so 2.5 becomes 2.
    t->SetLocalPosition(Vector3(std::nearbyint(p.x), std::nearbyint(p.y), std::nearbyint(p.z)));
    t->SetLocalScale(Vector3::one);
}

void OmbrelLabelBase::GrowToPrinted(int32_t w0, int32_t h0)
{
    // Measured as ShrinkContent so that the layout does not resize the widget while its size is
    // being taken; the real mode is put back afterwards. ResizeHeight keeps its width because its
    // lines must wrap there.
    const Overflow kept = mOverflow;
    if (kept != Overflow::ResizeHeight)
        SetWidth(LabelCommon::c_measureSize);
    SetHeight(LabelCommon::c_measureSize);
    mOverflow = Overflow::ShrinkContent;
    ProcessText();
    mOverflow = kept;
    const int32_t pw = LabelCommon::EvenUp(std::max(UIWidget::minWidth(), Mathf::RoundToInt(mCalculatedSize.x)));
    const int32_t ph = LabelCommon::EvenUp(std::max(UIWidget::minHeight(), Mathf::RoundToInt(mCalculatedSize.y)));
    // Grows each side on its own and does not go below the starting box: from 100 by 20, with pw
    // 80 and ph 46, the result is 100 by 46.
    SetDimensions(std::max(w0, pw), std::max(h0, ph));
    // The text was laid out for the measuring box, so it must be laid out again for the final one.
    MarkAsChanged();
}

void OmbrelLabelBase::AssumeNaturalSize()
{
    if (!isValid())
        return;
    SetDimensions(LabelCommon::c_measureSize, LabelCommon::c_measureSize);
    ProcessText();
    SetDimensions(LabelCommon::EvenUp(Mathf::RoundToInt(mCalculatedSize.x)), LabelCommon::EvenUp(Mathf::RoundToInt(mCalculatedSize.y)));
    MarkAsChanged();
}

void OmbrelLabelBase::OnAnchor()
{
    // With anchors holding the edges the text would move, both would fight over the size, so the
    // label shrinks its text instead. The mode changes before the base class applies the anchors.
    if ((mOverflow == Overflow::ResizeHeight && topAnchor.target && bottomAnchor.target) ||
        (mOverflow == Overflow::ResizeFreely && leftAnchor.target && rightAnchor.target && topAnchor.target && bottomAnchor.target))
    {
        mOverflow = Overflow::ShrinkContent;
        MarkStale();
    }
    UIWidget::OnAnchor();
}

// ---------------------------------------------------------------- control texts

void OmbrelLabelBase::SetCurrentProgress()
{
    // Without a current bar the text stays as it is. A value of 0.5 shows as 0.50.
    if (const UIProgressBar* bar = UIProgressBar::current())
        SetText(fmt::format("{:.2f}", bar->value()));
}

void OmbrelLabelBase::SetCurrentPercent()
{
    // Rounded to a whole percent, so 0.456 shows as 46%.
    if (const UIProgressBar* bar = UIProgressBar::current())
        SetText(fmt::format("{}%", Mathf::RoundToInt(bar->value() * 100.0f)));
}

void OmbrelLabelBase::SetCurrentSelection()
{
    if (const UIPopupList* list = UIPopupList::current())
        SetText(list->isLocalized ? OmbrelLanguage::Get(list->value()) : list->value());
}
