#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/ui/Font.h"
#include "engine/ui/UIWidget.h"
#include "ui/text/TextEngineCommon.h"

// What the two label classes (bitmap-font and dynamic-font) share: the layout settings and their
// property rules, the processed text and printed size, the anchoring answers, the pivot offset, the
// pixel-perfect sizing and the texts taken from toolkit controls. Each class lays out with its own
// text engine (ProcessText) and refreshes after a font-size, style, alignment or modifier change
// (ProcessAndRequest).
class OmbrelLabelBase : public QuorvEngine::UIWidget
{
    QUORV_TYPE(OmbrelLabelBase, QuorvEngine::UIWidget)

public:
    enum class Overflow : int32_t
    {
        ShrinkContent = 0,
        ClampContent = 1,
        ResizeFreely = 2,
        ResizeHeight = 3,
    };
    QUORV_DECLARE_NESTED_TYPE(Overflow)

    enum class Modifier : int32_t
    {
        None = 0,
        ToUppercase = 1,
        ToLowercase = 2,
        Custom = 255,
    };
    QUORV_DECLARE_NESTED_TYPE(Modifier)

    using Alignment = TextEngineCommon::Alignment;
    using SymbolStyle = TextEngineCommon::SymbolStyle;
    using ModifierFunc = std::function<std::string(const std::string&)>;

    OmbrelLabelBase() = default;
    OmbrelLabelBase(const OmbrelLabelBase& other) = default;
    ~OmbrelLabelBase() override;

    const std::string& text() const { return mText; }
    virtual void SetText(const std::string& value) = 0;
    std::string printedText() const;
    int32_t finalFontSize() const;

    // A bitmap or a dynamic font to draw with.
    virtual bool isValid() const = 0;
    virtual void ProcessText() = 0;
    virtual void ProcessAndRequest() = 0;

    // --- settings
    int32_t fontSize() const { return mFontSize; }
    void SetFontSize(int32_t value);
    QuorvEngine::FontStyle fontStyle() const { return mFontStyle; }
    void SetFontStyle(QuorvEngine::FontStyle value);
    Alignment alignment() const { return mAlignment; }
    void SetAlignment(Alignment value);
    Modifier modifier() const { return mModifier; }
    void SetModifier(Modifier value);
    int32_t spacingX() const { return mSpacingX; }
    void SetSpacingX(int32_t value);
    int32_t spacingY() const { return mSpacingY; }
    void SetSpacingY(int32_t value);
    bool overflowEllipsis() const { return mOverflowEllipsis; }
    void SetOverflowEllipsis(bool value);
    int32_t overflowWidth() const { return mOverflowWidth; }
    void SetOverflowWidth(int32_t value);
    float floatSpacingX() const { return mFloatSpacingX; }
    void SetFloatSpacingX(float value);
    float floatSpacingY() const { return mFloatSpacingY; }
    void SetFloatSpacingY(float value);
    bool useFloatSpacing() const { return mUseFloatSpacing; }
    void SetUseFloatSpacing(bool value);
    bool supportEncoding() const { return mEncoding; }
    void SetSupportEncoding(bool value);
    SymbolStyle symbolStyle() const { return mSymbols; }
    void SetSymbolStyle(SymbolStyle value);
    Overflow overflowMethod() const { return mOverflow; }
    void SetOverflowMethod(Overflow value);
    float effectiveSpacingX() const { return mUseFloatSpacing ? mFloatSpacingX : static_cast<float>(mSpacingX); }
    float effectiveSpacingY() const { return mUseFloatSpacing ? mFloatSpacingY : static_cast<float>(mSpacingY); }
    int32_t maxLineCount() const { return mMaxLineCount; }
    void SetMaxLineCount(int32_t value);
    bool multiLine() const { return mMaxLineCount != 1; }
    void SetMultiLine(bool value);
    bool shouldBeProcessed() const { return mShouldBeProcessed; }
    void SetShouldBeProcessed(bool value);

    // --- sizes
    bool isAnchoredHorizontally() const override;
    bool isAnchoredVertically() const override;
    std::array<QuorvEngine::Vector3, 4> localCorners() const override;
    std::array<QuorvEngine::Vector3, 4> worldCorners() const override;
    QuorvEngine::Vector4 drawingDimensions() const override;
    QuorvEngine::Vector2 localSize() const override;
    QuorvEngine::Vector2 printedSize();

    void MarkAsChanged() override;
    // Moves the engine's vertices (from start) from the text's top-left origin to the pivot.
    QuorvEngine::Vector2 ApplyOffset(std::vector<QuorvEngine::Vector3>& verts, size_t start) const;
    // Takes the printed size of the whole text, laid out in a very large box.
    void AssumeNaturalSize();
    void SetCurrentProgress();
    void SetCurrentPercent();
    void SetCurrentSelection();

    ModifierFunc customModifier;

protected:
    void OnAnchor() override;
    void MarkStale();
    // Lays out when stale or when the box changed size since the last layout.
    void ProcessIfStale();
    // Readers of sizes are const in the widget's interface, yet a stale label must lay out first.
    void EnsureProcessed() const;
    // Integer position, scale one.
    void SnapToPixels();
    // The label's own pixel-perfect sizing once snapped: at least the printed size,
    // measured with the width kept when only the height resizes; from w0 by h0.
    void GrowToPrinted(int32_t w0, int32_t h0);

    std::string mText;
    int32_t mFontSize = 16;
    QuorvEngine::FontStyle mFontStyle = QuorvEngine::FontStyle::Normal;
    Alignment mAlignment = Alignment::Automatic;
    bool mEncoding = true;
    int32_t mMaxLineCount = 0;
    SymbolStyle mSymbols = SymbolStyle::Normal;
    Overflow mOverflow = Overflow::ShrinkContent;
    int32_t mSpacingX = 0;
    int32_t mSpacingY = 0;
    bool mUseFloatSpacing = false;
    float mFloatSpacingX = 0.0f;
    float mFloatSpacingY = 0.0f;
    bool mOverflowEllipsis = false;
    int32_t mOverflowWidth = 0;
    Modifier mModifier = Modifier::None;
    bool mShouldBeProcessed = true;
    std::string mProcessedText;
    bool mPremultiply = false;
    QuorvEngine::Vector2 mCalculatedSize;
    float mScale = 1.0f;
    int32_t mFinalFontSize = 0;
    int32_t mLastWidth = 0;
    int32_t mLastHeight = 0;
};
