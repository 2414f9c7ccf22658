#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "storydata/VideoObject.h"

class BottomRightButtons;
class ButtonMenu;
class ButtonTweener;
class ExtrasWindow;
class OmbrelUiLabel;
class VideoButton;

namespace QuorvEngine {
class UIRawImage;
class UISprite;
class UITable;
}  // namespace QuorvEngine

// The extras' video gallery: one tab of the catalogue's videos as buttons, the selected one's key
// art, name and description, and a play corner button. A video plays in the movie window; when it
// ends the extras window opens again straight onto the gallery as it was left.
class VideoSelectUI : public QuorvEngine::Component
{
    QUORV_TYPE(VideoSelectUI, QuorvEngine::Component)

public:
    using eVideoTab = BrimorData::VideoObject::eVideoTab;
    static constexpr float c_keyArtHeight = 768.0f;
    static constexpr int32_t c_playOption = 0;

    QuorvEngine::Ref<ButtonMenu> m_videoButtons;
    std::vector<QuorvEngine::Ref<VideoButton>> m_videos;
    QuorvEngine::Ref<ExtrasWindow> m_window;
    QuorvEngine::Ref<QuorvEngine::UIRawImage> m_keyArtBG;
    QuorvEngine::Ref<OmbrelUiLabel> m_videoTitle;
    QuorvEngine::Ref<OmbrelUiLabel> m_videoDescription;
    QuorvEngine::Ref<QuorvEngine::UISprite> m_tabTitle;
    std::vector<std::string> m_tabTitles;
    QuorvEngine::Ref<BottomRightButtons> m_options;
    std::vector<QuorvEngine::Ref<ButtonTweener>> m_tabOptions;
    QuorvEngine::Ref<QuorvEngine::UITable> m_tabTable;
    // Views into the catalogue, read on the first set-up.
    std::vector<BrimorData::VideoObject*> m_videoData;
    bool m_videoDataRead = false;
    eVideoTab m_currentTab = eVideoTab::kDevDiaries;
    bool m_videoPlaying = false;

    void Setup();
    void SetupTab();
    void SetVideo(BrimorData::VideoObject* video);
    void DevDiariesPressed();
    void PlayPressed();
    void BackPressed();
    void UpdateAcceptingInput(bool accepting);
    void SetControlType();
    // Whether the catalogue holds any video at all (read once, as the gallery reads it).
    bool HasVideoAvailable();
    bool VideoPlaying() const { return m_videoPlaying; }

protected:
    void OnDestroy() override;

private:
    void ReadVideoData();
    // The gallery's movie ended: the extras window opens again onto the gallery.
    void MovieFinished();
};
