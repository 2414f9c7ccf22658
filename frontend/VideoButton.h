#pragma once

#include "engine/core/Ref.h"
#include "ui/widgets/ButtonTweener.h"

class OmbrelUiLabel;
class VideoSelectUI;

namespace BrimorData {
class VideoObject;
}
namespace QuorvEngine {
class Entity;
class UIRawImage;
class UISpriteAnimation;
}  // namespace QuorvEngine

// One video of the extras' gallery: its small key art and name, marked playable or coming soon. The
// gallery shows the video while the button is selected.
class VideoButton : public ButtonTweener
{
    QUORV_TYPE(VideoButton, ButtonTweener)

public:
    QuorvEngine::Ref<QuorvEngine::UIRawImage> m_buttonKeyArt;
    QuorvEngine::Ref<VideoSelectUI> m_videoParent;
    QuorvEngine::Ref<OmbrelUiLabel> m_comingSoonTitle;
    QuorvEngine::Ref<QuorvEngine::Entity> m_comingSoon;
    QuorvEngine::Ref<QuorvEngine::Entity> m_playable;
    QuorvEngine::Ref<QuorvEngine::UISpriteAnimation> m_frameAnim;
    // A view into the catalogue, which outlives the menus.
    BrimorData::VideoObject* m_data = nullptr;

    bool UseTweens() const override { return false; }
    void SetUseTweens(bool /*use*/) override {}

    void Setup(BrimorData::VideoObject* video);
    void Highlight(bool select, bool immediate, bool fromMouse) override;
};
