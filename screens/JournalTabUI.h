#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "screens/MultiNavMenu.h"

class ButtonMenu;
class JournalPageUIData;
class JournalWindow;

namespace QuorvEngine {
class Entity;
class UISprite;
class UIWidget;
}  // namespace QuorvEngine
namespace PlotloomData {
class EntryObject;
}

// One selection button of a journal tab: a picture, a locked look and an unread marker, matched by
// the tabs through its name.
class JournalSelectionUI : public MultiNavButton
{
    QUORV_TYPE(JournalSelectionUI, MultiNavButton)

public:
    std::string m_name;
    QuorvEngine::Ref<QuorvEngine::UIWidget> m_image;
    QuorvEngine::Ref<QuorvEngine::Entity> m_locked;
    QuorvEngine::Ref<QuorvEngine::UISprite> m_unread;

    float SelectTweenTo() const override { return 1.1f; }
    float PulseTweenTo() const override { return 1.14f; }
    float PulseTweenDuration() const override { return 0.45f; }

    // The unlocked look, its marker shown exactly when unread.
    void Setup(bool unread);
    void Lock();
    // Shows the marker when unread; never hides it.
    void UpdateUnread(bool unread);
    bool UnreadShown() const;
    // Chosen by touch, mouse or the select input: its tab's selection step runs.
    void Chosen() override;
};

// The base of every journal tab: a selection view (a menu of selection buttons) and a detail view
// (pages), with the default behaviour each tab builds on.
class JournalTabUI : public QuorvEngine::Component
{
    QUORV_TYPE(JournalTabUI, QuorvEngine::Component)

public:
    JournalWindow* m_window = nullptr;
    QuorvEngine::Ref<QuorvEngine::UISprite> m_activeSprite;
    QuorvEngine::Ref<QuorvEngine::UISprite> m_inactiveSprite;
    QuorvEngine::Ref<QuorvEngine::UISprite> m_unreadSprite;
    QuorvEngine::Ref<ButtonMenu> m_selection;
    QuorvEngine::Ref<QuorvEngine::Entity> m_specific;
    bool m_accessible = true;
    std::vector<JournalSelectionUI*> m_selections;
    std::vector<std::string> m_selectionNames;
    std::vector<std::string> m_currentSelections;
    std::string m_currentSelection;
    int32_t m_currentSelectionIndex = 0;
    int32_t m_currentPage = 0;
    int32_t m_numPages = 0;

    virtual void Init();
    virtual void OpenToTab();
    virtual void ActivateTab();
    virtual void UpdateAcceptingInput(bool acceptingInput);
    virtual void SetupSelection();
    virtual void SetupSpecific();
    virtual void SetupPage() {}
    virtual void UpdateUnread();
    virtual void SelectInSelection();
    virtual void SelectInSpecific() {}
    virtual void BackInSpecific();
    virtual void LeftInSpecific();
    virtual void RightInSpecific();
    virtual void TextTriggered(PlotloomData::EntryObject* /*entry*/, const std::string& /*text*/, const std::string& /*textKey*/) {}
    virtual void UpdateControlType() {}
    virtual void AddPage(JournalPageUIData* page);
    virtual void DeactivateTab();
    virtual void ExitTab() {}
    virtual void ResetTab();

    // The selection view and the detail view, each active with its parents.
    bool SelectionShownInScene() const;
    bool SpecificShownInScene() const;
    bool SpecificActiveSelf() const;
    bool UnreadShown() const;

protected:
    bool TakesFrameSteps() const override { return false; }
    void SetSelectionShown(bool shown);
    void SetSpecificShown(bool shown);
    void ShowUnread(bool shown);
    void PlayPageCue() const;
};
