#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "ui/windows/CWindow.h"

namespace QuorvEngine {
class Entity;
}

// The window "StatsWindow": two full pages, the text messages and the journal, one on screen at a
// time; the stick or the page buttons switch, the back or journal input closes it.
class StatsWindow : public CModalWindow
{
    QUORV_TYPE(StatsWindow, CModalWindow)

public:
    enum class eMenus : int32_t
    {
        kSMS = 0,
        kJournal = 1,
        kNumEntries = 2,
    };
    QUORV_DECLARE_NESTED_TYPE(eMenus)

    static constexpr std::string_view c_windowName = "StatsWindow";

    eMenus m_activeMenu = eMenus::kJournal;
    QuorvEngine::Ref<QuorvEngine::Entity> m_smsPlaceholder;
    QuorvEngine::Ref<QuorvEngine::Entity> m_journalPlaceholder;
    float HorizontalAxisTriggerThreshold = 0.2f;
    bool isHoldingAxis = false;
    std::vector<QuorvEngine::Ref<QuorvEngine::Entity>> m_menus;

    void SetMenu(eMenus menu);
    void AdvanceMenu();
    void RetreatMenu();
    void OpenJournalMenu() { SetMenu(eMenus::kJournal); }
    void OpenSMSMenu() { SetMenu(eMenus::kSMS); }

    void OnOpen() override;
    void ResetWindow() override { SetMenu(eMenus::kJournal); }
    void _Close() override;
    void Update() override;

protected:
    void Awake() override;
};
