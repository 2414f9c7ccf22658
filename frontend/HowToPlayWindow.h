#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/windows/CWindow.h"

class BottomRightButtons;
class OmbrelDynamicUILabel;

namespace QuorvEngine {
class Entity;
}

// "HowToPlayWindow": help pages for touch play, paged left and right by buttons or the stick, one page
// per push. The pause input is blocked while it is open.
class HowToPlayWindow : public CModalWindow
{
    QUORV_TYPE(HowToPlayWindow, CModalWindow)

public:
    static constexpr std::string_view c_windowName = "HowToPlayWindow";
    static constexpr float c_stickThreshold = 0.1f;
    // The corner button shown only outside the main menu (back to play).
    static constexpr int32_t c_exitOption = 3;

    std::vector<QuorvEngine::Ref<QuorvEngine::Entity>> m_pages;
    // One per page; an entry may be none.
    std::vector<QuorvEngine::Ref<OmbrelDynamicUILabel>> m_pageText;
    QuorvEngine::Ref<BottomRightButtons> m_options;
    int32_t m_currentPage = 0;
    bool m_pressed = false;

    void PreviousPressed();
    void NextPressed();
    void BackPressed() { CloseWindow(); }
    // Back to play: this window, the pause menu and the settings over it close.
    void ExitPressed();

    void OnOpen() override;
    // The text of a page, looked up now; empty past the third.
    static std::string PageText(int32_t page);
    void ShowPage(int32_t page);

    // The stick paging, each frame while open.
    void Update() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void RefreshTexts() { ShowPage(m_currentPage); }
};
