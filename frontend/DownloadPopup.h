#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/core/Ref.h"
#include "ui/windows/CWindow.h"

class ButtonTweener;
class OmbrelUiLabel;

namespace QuorvEngine {
class UISprite;
class UITable;
}  // namespace QuorvEngine

// The modal window "DownloadPopup" that shows a content download's progress, with a cancel button
// and a play button that starts play while the download goes on. The content manager may show it
// before the window has registered, so the actions it was given are kept with the class and the
// window reads them while it is open.
class DownloadPopup : public CModalWindow
{
    QUORV_TYPE(DownloadPopup, CModalWindow)

public:
    static constexpr std::string_view c_windowName = "DownloadPopup";
    static constexpr const char* c_percentFormat = "{0}%";

    // ---- template ----
    QuorvEngine::Ref<OmbrelUiLabel> m_popupText;
    QuorvEngine::Ref<ButtonTweener> m_cancelButton;
    QuorvEngine::Ref<QuorvEngine::UISprite> m_progressSprite;
    QuorvEngine::Ref<OmbrelUiLabel> m_percent;
    // May be absent.
    QuorvEngine::Ref<ButtonTweener> m_playButton;
    QuorvEngine::Ref<QuorvEngine::UITable> m_buttonTable;

    // Opens the window with its cancel action, its progress query (a fraction 0..1) and its play
    // action (may be empty: no play button). The play button starts disabled.
    static void ShowDownloadPopup(std::function<void()> cancelCallback, std::function<float()> progressCheck,
                                  std::function<void()> playCallback);
    // Enables or disables the play button, whether the window is open or not.
    static void EnablePlayButton(bool enable);
    // The whole percentage shown for a progress: rounded up, 0 to 99; 0 for a progress that is not a
    // number or infinite.
    static int32_t PercentFor(float progress);

    void SetupPlayButton(bool enable);
    void CancelButtonClicked();
    void PlayButtonClicked();
    void PlayNowConfirmed();
    void PlayNowCanceled();
    void SetControlType();

    bool DarkenBackground() const override { return false; }
    bool ColliderEnabled() const override { return false; }
    void Back() override;
    void _Close() override;

    static const std::function<void()>& cancelCallback() { return s_cancelCallback; }
    static const std::function<float()>& progressCheck() { return s_progressCheck; }
    static const std::function<void()>& playCallback() { return s_playCallback; }
    static bool playButtonEnabled() { return s_playEnabled; }
    // The percentage last written to the label; -1 before the first.
    int32_t shownPercent() const { return m_shownPercent; }

    static void ResetForTests();

    // The frame step while open: the bar and the percentage follow the query.
    void Update() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void SetPanelAlpha(float alpha);

    int32_t m_shownPercent = -1;

    static inline std::function<void()> s_cancelCallback;
    static inline std::function<float()> s_progressCheck;
    static inline std::function<void()> s_playCallback;
    static inline bool s_playEnabled = false;
};
