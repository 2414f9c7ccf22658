/*
 * Fills, places and moves a reusable credits row. Activating it attaches it to a parent, sets its
 * lines and image and puts it at the end marker of the previous row; the frame step then moves it
 * along its up axis until deactivating empties and hides it. Speed, offset and width shares are
 * static and so common to all rows, while each row keeps the panel its text width is measured
 * against.
 */
#pragma once

#include <cstdint>
#include <string>

#include "engine/assets/AssetObjects.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIFont.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRawImage.h"
#include "engine/ui/UITable.h"
#include "ui/text/OmbrelUiLabel.h"

// One row of the scrolling credits: a header, subheader, title, body text and image stacked in a
// table, placed under the row before it and moving up on its own each frame while active.
class CreditsObject : public QuorvEngine::Component
{
    QUORV_TYPE(CreditsObject, QuorvEngine::Component)

public:
    // Distance per second along the row's up axis: at 0.3, a frame of 0.02 seconds moves the row
    // by 0.006.
    static inline float s_CreditsSpeed = 0.3f;
    static inline float s_offset = 0.0f;
    // Caps the image width as a share of the screen: 1920 pixels give 1152. A wider image is
    // reduced to that with its aspect kept; a narrower one keeps its own size.
    static inline float s_screenImagePercentage = 0.6f;
    static inline float s_screenTextPercentage = 0.8f;
    static inline QuorvEngine::Ref<QuorvEngine::UIFont> s_HeaderFont;
    static inline QuorvEngine::Ref<QuorvEngine::UIFont> s_SubHeaderFont;
    static inline QuorvEngine::Ref<QuorvEngine::UIFont> s_TitleFont;
    static inline QuorvEngine::Ref<QuorvEngine::UIFont> s_BodyFont;

    QuorvEngine::Ref<OmbrelUiLabel> m_Header;
    QuorvEngine::Ref<OmbrelUiLabel> m_SubHeader;
    QuorvEngine::Ref<OmbrelUiLabel> m_Title;
    QuorvEngine::Ref<OmbrelUiLabel> m_Body;
    QuorvEngine::Ref<QuorvEngine::UIRawImage> m_Texture;
    bool m_isActive = false;
    QuorvEngine::Ref<QuorvEngine::UITable> m_table;
    QuorvEngine::Ref<QuorvEngine::Entity> m_end;
    QuorvEngine::Ref<QuorvEngine::UIPanel> s_CreditObjectPanel;
    QuorvEngine::Ref<CreditsObject> m_offsetObject;

    void activate(QuorvEngine::Transform* parent, const std::string& header, const std::string& subheader, const std::string& title,
                  const std::string& body, QuorvEngine::Texture2D* image, QuorvEngine::Entity* previous);
    void deactivate(QuorvEngine::Transform* parent);

    void SetHeader(const std::string& text);
    void SetSubheader(const std::string& text);
    void SetTitle(const std::string& text);
    void SetBody(const std::string& text);
    void SetTexture(QuorvEngine::Texture2D* image);
    bool isActive() const { return m_isActive; }
    // Switching off also blanks the lines and the image, so no old content is left for the next
    // use.
    void SetIsActive(bool value);

    // Adds ten times the table's vertical padding, each label's printed height cut to a whole
    // number, and the image height, or 1 for a hidden image. Padding 2, heights 56.7, 40.2, 0 and
    // 0 and a hidden image give 20 + 56 + 40 + 1 = 117.
    float getSize();
    QuorvEngine::UITable* getTable() const { return m_table.get(); }
    QuorvEngine::Entity* getEnd() const { return m_end.get(); }
    static int32_t MaxImageSize();
    void SetWidthToLocalCorners(OmbrelUiLabel* label) const;
    static QuorvEngine::UIPanel* LinePanel(QuorvEngine::Transform* from);

    static void ResetForTests();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetLine(OmbrelUiLabel* label, const std::string& text, int32_t fontSize, int32_t colorIndex) const;
};
