#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

class FW_Hotspot;
class OmbrelUiLabel;
namespace QuorvEngine {
class UISprite;
class UITable;
}  // namespace QuorvEngine

// The prompt that stands in for the verb menu inside a leave area: its text and the glyph of the
// leave input by the control scheme; its button leaves by the hotspot's one verb.
class InteractToLeaveUI : public QuorvEngine::Component
{
    QUORV_TYPE(InteractToLeaveUI, QuorvEngine::Component)

public:
    // Set in the template.
    QuorvEngine::Ref<OmbrelUiLabel> m_label;
    QuorvEngine::Ref<QuorvEngine::UISprite> m_buttonSprite;
    QuorvEngine::Ref<QuorvEngine::Entity> m_buttonParent;
    QuorvEngine::Ref<QuorvEngine::UITable> m_table;

    QuorvEngine::Ref<FW_Hotspot> m_hotspot;
    std::string m_text;
    std::string m_textKey;
    std::string m_textSheet;

    void Setup(std::string_view text, std::string_view textKey, std::string_view textSheet, FW_Hotspot* hotspot);
    void Clear();
    void SetControlType();
    // The prompt's button: runs the hotspot's verb when it has exactly one.
    void Leave();
    // What the label shows.
    const std::string& shownText() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetLabel(const std::string& text, const std::string& key, const std::string& sheet);
    void ShowGlyphHolder();
};
