#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Font.h"
#include "engine/ui/UIFont.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"
#include "ui/text/LabelTextQueries.h"
#include "ui/text/OmbrelDynamicWDGTText.h"
#include "ui/text/OmbrelLabelBase.h"

// The label drawn with a dynamic (true-type) font or a bitmap font through the dynamic text engine,
// with shadow and outline effects and a colour gradient. Characters its font lacks are drawn by a
// slave: a second dynamic label in the child "Fallback_Label", laid out alike over the same box, which
// shows only the fallback font's glyphs while this master shows only its own font's.
class OmbrelDynamicUILabel : public OmbrelLabelBase, public LabelTextQueries<OmbrelDynamicUILabel, OmbrelDynamicWDGTText>
{
    QUORV_TYPE(OmbrelDynamicUILabel, OmbrelLabelBase)

public:
    enum class Effect : int32_t
    {
        None = 0,
        Shadow = 1,
        Outline = 2,
        Outline8 = 3,
    };
    QUORV_DECLARE_NESTED_TYPE(Effect)

    enum class Crispness : int32_t
    {
        Never = 0,
        OnDesktop = 1,
        Always = 2,
    };
    QUORV_DECLARE_NESTED_TYPE(Crispness)

    static constexpr const char* c_slaveObjectName = "Fallback_Label";

    OmbrelDynamicUILabel() = default;
    OmbrelDynamicUILabel(const OmbrelDynamicUILabel& other) = default;
    ~OmbrelDynamicUILabel() override;

    // --- text
    void SetText(const std::string& value) override;
    const std::string& processedText();

    // --- fonts
    // The true-type font: the field, else the bitmap font's dynamic font.
    QuorvEngine::Font* trueTypeFont() const;
    void SetTrueTypeFont(QuorvEngine::Font* value);
    QuorvEngine::UIFont* bitmapFont() const { return mFont.get(); }
    void SetBitmapFont(QuorvEngine::UIFont* value);
    QuorvEngine::UIFont* font() const { return mFont.get(); }
    void SetFont(QuorvEngine::UIFont* value) { SetBitmapFont(value); }
    QuorvEngine::Object* ambigiousFont() const;
    // A bitmap font goes to the bitmap font, anything else to the true-type font (a non-font as none).
    void SetAmbigiousFont(QuorvEngine::Object* value);
    // Once the game master exists, an unset fallback font is taken from the language service and kept.
    QuorvEngine::Font* fallbackDynamicFont();
    void SetFallbackDynamicFont(QuorvEngine::Font* value);
    QuorvEngine::Material* material() const override;
    void SetMaterial(QuorvEngine::Material* value);
    int32_t defaultFontSize() const;
    bool isValid() const override { return mFont.get() != nullptr || trueTypeFont() != nullptr; }
    bool keepCrisp() const { return trueTypeFont() != nullptr && keepCrispWhenShrunk == Crispness::Always; }

    // --- settings
    bool applyGradient() const { return mApplyGradient; }
    void SetApplyGradient(bool value);
    const QuorvEngine::Color& gradientTop() const { return mGradientTop; }
    void SetGradientTop(const QuorvEngine::Color& value);
    const QuorvEngine::Color& gradientBottom() const { return mGradientBottom; }
    void SetGradientBottom(const QuorvEngine::Color& value);
    Effect effectStyle() const { return mEffectStyle; }
    void SetEffectStyle(Effect value);
    const QuorvEngine::Color& effectColor() const { return mEffectColor; }
    void SetEffectColor(const QuorvEngine::Color& value);
    QuorvEngine::Vector2 effectDistance() const { return mEffectDistance; }
    void SetEffectDistance(QuorvEngine::Vector2 value);
    bool isMaster() const { return mIsMaster; }
    OmbrelDynamicUILabel* slave() const { return mSlave.get(); }
    float density() const { return mDensity; }

    // --- sizes
    std::array<QuorvEngine::Vector3, 4> GetSides(const QuorvEngine::Transform* relativeTo) const override;

    // --- operations
    void ProcessText() override { ProcessText(false, true); }
    void ProcessText(bool legacyMode, bool full);
    void ProcessAndRequest() override { ProcessText(); }
    // Loads this label's settings into the dynamic text engine and updates it.
    void UpdateWDGTText();
    // Sets the engine's font references back to none.
    static void ReleaseWDGTText();
    void UpdateSlaveText();
    void SetActiveFont(QuorvEngine::Font* value);
    QuorvEngine::Font* activeFont() const { return mActiveTTF.get(); }
    static void OnFontChanged(QuorvEngine::Font* font);
    void ApplyShadow(std::vector<QuorvEngine::Vector3>& verts, std::vector<QuorvEngine::Vector2>& uvs,
                     std::vector<QuorvEngine::Color>& cols, size_t start, size_t end, float x, float y) const;
    void UpgradeFrom265();
    void MakePixelPerfect() override;
    void OnUpdate() override;

    // The enabled dynamic labels.
    static const std::vector<OmbrelDynamicUILabel*>& list() { return mList; }
    // Forgets the class-wide state (tests).
    static void ResetForTests();

    // --- what the text queries ask of the label
    void LoadTextEngine() { UpdateWDGTText(); }
    static void ReleaseTextEngine() { ReleaseWDGTText(); }
    static QuorvEngine::Color OverlayColor(const QuorvEngine::Color& c) { return c; }

    // --- fields set by templates and screens
    Crispness keepCrispWhenShrunk = Crispness::OnDesktop;
    QuorvEngine::Vector3 mSlaveOffset;
    // Legacy settings, converted when the label starts or is upgraded.
    bool mShrinkToFit = false;
    int32_t mMaxLineWidth = 0;
    int32_t mMaxLineHeight = 0;
    float mLineWidth = 0.0f;
    bool mMultiline = true;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnFill(QuorvEngine::UIGeometry& geometry) override;

private:
    friend struct OmbrelDynamicUILabelFields;
    void RejoinPanel();
    float OwnFontScale() const;
    void LoadWDGTText();
    float CrispDensity(float otherwise) const;
    void AddDrawCallToRefill();

    static inline std::vector<OmbrelDynamicUILabel*> mList;
    static inline bool mTexRebuildAdded = false;
    static inline std::vector<std::pair<QuorvEngine::Ref<QuorvEngine::UIPanel>, int32_t>> mTempDrawcalls;

    bool mIsMaster = true;
    QuorvEngine::Ref<OmbrelDynamicUILabel> mSlave;
    QuorvEngine::Ref<QuorvEngine::Font> mTrueTypeFont;
    QuorvEngine::Ref<QuorvEngine::UIFont> mFont;
    Effect mEffectStyle = Effect::None;
    QuorvEngine::Color mEffectColor{0.0f, 0.0f, 0.0f, 1.0f};
    QuorvEngine::Vector2 mEffectDistance{1.0f, 1.0f};
    QuorvEngine::Ref<QuorvEngine::Material> mMaterial;
    bool mApplyGradient = false;
    QuorvEngine::Color mGradientTop{1.0f, 1.0f, 1.0f, 1.0f};
    QuorvEngine::Color mGradientBottom{0.7f, 0.7f, 0.7f, 1.0f};
    QuorvEngine::Ref<QuorvEngine::Font> mActiveTTF;
    float mDensity = 1.0f;
    QuorvEngine::Ref<QuorvEngine::Font> mFallbackFont;
};
