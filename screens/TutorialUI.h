#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "screens/TutorialWindow.h"
#include "ui/input/InputTypes.h"

class OmbrelDynamicUILabel;

namespace QuorvEngine {
class Entity;
class Transform;
}  // namespace QuorvEngine

// The free-roam tutorial's message: one label placed by lesson and filled with the lesson's text, its
// "[Button]" placeholders replaced by the input glyphs of the current control scheme and pad family.
// The text is rebuilt on a new request, a control-scheme change and a language change, never per frame.
class TutorialUI : public QuorvEngine::Component
{
    QUORV_TYPE(TutorialUI, QuorvEngine::Component)

public:
    using eCurrentLesson = TutorialWindow::eCurrentLesson;
    using eCurrentEpisode = TutorialWindow::eCurrentEpisode;

    // The roles a glyph plays in the texts.
    enum class eGlyphRole : int32_t
    {
        kWalk = 0,
        kCamera = 1,
        kRun = 2,
        kObjective = 3,
        kInteract = 4,
        kInteractE2 = 5,
    };

    QuorvEngine::Ref<OmbrelDynamicUILabel> m_uiButtonLabel;
    QuorvEngine::Ref<QuorvEngine::Transform> m_topCenterAnchor;
    QuorvEngine::Ref<QuorvEngine::Transform> m_centerRightAnchor;
    QuorvEngine::Ref<QuorvEngine::Transform> m_topLeftAnchor;
    QuorvEngine::Ref<QuorvEngine::Entity> m_greyArea;
    eCurrentLesson m_currentLesson = eCurrentLesson::kWalk;
    eCurrentEpisode m_currentEpisode = eCurrentEpisode::kE1;
    int32_t m_objectiveReminderStep = 0;

    // Stores the request, lays the label out for the lesson and fills it.
    void SetMessage(eCurrentLesson lesson, eCurrentEpisode episode, int32_t objectiveReminderStep);
    // Fills the label again from the stored request (scheme and language notices).
    void SetMessage();

    // The pad token of a role for a pad family: the PlayStation families take the "P" glyphs.
    static std::string_view PadToken(eGlyphRole role, eControlType family);
    // Every occurrence of the placeholder, left to right.
    static void ReplaceAll(std::string& text, std::string_view placeholder, std::string_view replacement);

protected:
    void Start() override;
    void OnDestroy() override;
    bool TakesFrameSteps() const override { return false; }

private:
    void Layout();
    void FillLocalized();
    void FillBuiltIn();
    void BringWindowToFront();
    bool m_registered = false;
};
