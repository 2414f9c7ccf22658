#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/windows/CWindow.h"

class CTweensResetter;
class OmbrelUiLabel;

namespace DataEditor::Graph {
class EditableDataObjectGraphed;
}
namespace QuorvEngine {
class UISpriteAnimation;
class UITweener;
}

// The window "ConsequenceWindow": short notices in three corners while the story plays. Top left one
// at a time: the major-choice indicator, the minor-choice indicator and the new-dialogue notice; bottom
// left the saving indicator; bottom right the no-map notice. It opens itself for a notice and closes
// when every notice's longest tween has finished and no save runs.
class ConsequenceWindow : public COverlayWindow
{
    QUORV_TYPE(ConsequenceWindow, COverlayWindow)

public:
    static constexpr std::string_view c_windowName = "ConsequenceWindow";

    QuorvEngine::Ref<QuorvEngine::Entity> m_majorChoice;
    QuorvEngine::Ref<OmbrelUiLabel> m_majorChoiceMsg;
    std::vector<QuorvEngine::Ref<CTweensResetter>> m_majorChoiceTweens;
    std::vector<QuorvEngine::Ref<CTweensResetter>> m_majorChoiceTweenOuts;
    QuorvEngine::Ref<QuorvEngine::Entity> m_minorChoice;
    QuorvEngine::Ref<OmbrelUiLabel> m_minorChoiceMsg;
    std::vector<QuorvEngine::Ref<CTweensResetter>> m_minorChoiceTweenOuts;
    QuorvEngine::Ref<QuorvEngine::Entity> m_newDialog;
    QuorvEngine::Ref<OmbrelUiLabel> m_newDialogMsg;
    std::vector<QuorvEngine::Ref<CTweensResetter>> m_newDialogTweens;
    QuorvEngine::Ref<QuorvEngine::UISpriteAnimation> m_learnedChoiceAnim;
    QuorvEngine::Ref<QuorvEngine::Entity> m_saving;
    QuorvEngine::Ref<QuorvEngine::UISpriteAnimation> m_savingAnim;
    QuorvEngine::Ref<QuorvEngine::Entity> m_noMap;
    QuorvEngine::Ref<CTweensResetter> m_noMapTween;

    bool m_currentlySaving = false;
    std::vector<DataEditor::Graph::EditableDataObjectGraphed*> m_dialogUnlocked;
    std::vector<QuorvEngine::Ref<QuorvEngine::UITweener>> m_longestTweens;
    std::vector<std::string> m_dialogScenes = {"e1_s01_a", "e1_s01_b"};

    void MajorChoiceStarted();
    void MajorChoiceMade();
    void MinorChoiceMade();
    // The message is not shown; the notice's own text is.
    void NewDialogAvailable(std::string_view message);
    // Nothing while the notice is up.
    void ShowMapNotAvailable();
    // The saving indicator: shown once however often it is asked for, until SaveFinished.
    void SaveStarted();
    void SaveFinished();
    // Closes the window once nothing plays and no save runs.
    void TweenFinished();
    // Texts are shown only in the first episode's opening scenes.
    bool ShouldShowText() const;
    bool TopLeftActive() const;
    void ResetTopLeft();
    void ResetBottomLeft();
    void ResetBottomRight();
    void ResetWindow() override;
    // The notices never close on the back key, nor take it from the screen they sit over: it goes on
    // to the open window below.
    void Back() override;

    // Whether the no-map notice is up (kept for a window without its notice node too).
    bool m_mapNotAvailableShowing = false;
    // The last message handed in; only noted.
    std::string m_lastDialogMessage;

protected:
    void Awake() override;
    void Update() override;
    void _Close() override;

private:
    void GatherLongestTweens();
    void PlayCue() const;
};
