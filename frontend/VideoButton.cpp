/*
 * Fills one gallery button from a catalogue video and reports that video to the owning gallery
 * while the button is selected. VideoSelectUI::SetupTab calls Setup for each slot it fills, and
 * the pointer kept in m_data is what Highlight later hands to SetVideo and what the gallery's
 * PlayPressed reads back.
 */
#include "frontend/VideoButton.h"

#include "engine/core/Entity.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UIRawImage.h"
#include "engine/ui/UISpriteAnimation.h"
#include "foundation/text/OmbrelLanguage.h"
#include "frontend/VideoSelectUI.h"
#include "storydata/VideoObject.h"
#include "ui/text/OmbrelUiLabel.h"

QUORV_REGISTER_TYPE(VideoButton, "VideoButton", ButtonTweener)
{
    type.Field("m_buttonKeyArt", &VideoButton::m_buttonKeyArt);
    type.Field("m_videoParent", &VideoButton::m_videoParent);
    type.Field("m_comingSoonTitle", &VideoButton::m_comingSoonTitle);
    type.Field("m_comingSoon", &VideoButton::m_comingSoon);
    type.Field("m_playable", &VideoButton::m_playable);
    type.Field("m_frameAnim", &VideoButton::m_frameAnim);
}

namespace {

void ShowName(OmbrelUiLabel* label, const std::string& key)
{
    if (label == nullptr)
        return;
    label->SetText(OmbrelLanguage::Get(key));
    label->SetTextKey(key);
}

}  // namespace

// A null video leaves the button active with m_data cleared, but its earlier names and art stay as
// they were.
void VideoButton::Setup(BrimorData::VideoObject* video)
{
    entity()->SetActive(true);
    m_data = video;
    if (video == nullptr)
        return;
    ShowName(m_label.get(), video->nameKey);
    ShowName(m_comingSoonTitle.get(), video->nameKey);
    if (QuorvEngine::UIRawImage* art = m_buttonKeyArt.get())
    {
        art->SetMainTexture(video->keyArtSmallTexture.get());
        // Without its art the button shows its own panel rather than a blank white box.
        art->SetEnabled(video->keyArtSmallTexture != nullptr);
    }
    if (QuorvEngine::Entity* soon = m_comingSoon.get())
        soon->SetActive(!video->available);
    if (QuorvEngine::Entity* playable = m_playable.get())
        playable->SetActive(video->available);
    // Setup can refill a button that is already selected without any new highlight, so the gallery
    // is told directly.
    if (m_selected)
        if (VideoSelectUI* gallery = m_videoParent.get())
            gallery->SetVideo(video);
}

void VideoButton::Highlight(bool select, bool immediate, bool fromMouse)
{
    ButtonTweener::Highlight(select, immediate, fromMouse);
    if (QuorvEngine::UISpriteAnimation* frames = m_frameAnim.get())
        frames->SetEnabled(select);
    // Only selecting reports to the gallery; deselecting leaves the last video on show until
    // another button takes over.
    if (select)
        if (VideoSelectUI* gallery = m_videoParent.get())
            gallery->SetVideo(m_data);
}
