/*
 * Turns voice lines into timed subtitle text on one shared label. SetupSubtitle and AddSubtitle
 * put a token and its voice id into two parallel queues, NextSubtitle moves on once the current
 * voice is done, and SubtitleInit fetches the text, measures it and either shows it whole or has
 * SplitText cut it into segments. Update drives this and picks the segment by the voice's playback
 * time. A forced text suspends that flow until it is cleared. The options are static values, which
 * the setters also push into the window when there is one.
 */
#include "screens/SubtitleWindow.h"

#include <algorithm>
#include <cmath>

#include "audio/ZaltAudioVoice.h"
#include "engine/audio/ZaltAtomSource.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIFont.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "frontend/settings/BrimorSettingsManager.h"
#include "storydata/AudioProject.h"
#include "storydata/DialogClip.h"
#include "storydata/MonologueClip.h"
#include "screens/BTTutorialWindow.h"
#include "screens/BacktalkManager.h"
#include "game/master/GameMaster.h"
#include "foundation/output/Output.h"
#include "foundation/text/OmbrelLanguage.h"
#include "foundation/util/CallRecorder.h"
#include "ui/hub/BrimorUI.h"
#include "ui/input/eGameInput.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/windows/CWindowManager.h"

// The references below are registered under these strings; queue, segment and option state is not.
// The code tests each reference for null before use, so one left unset switches off its own step
// and the rest of the window keeps working.
QUORV_REGISTER_TYPE(SubtitleWindow, "SubtitleWindow", COverlayWindow)
{
    type.Field("m_speech", &SubtitleWindow::m_speech);
    type.Field("m_speechBG", &SubtitleWindow::m_speechBG);
    type.Field("m_skipSprite", &SubtitleWindow::m_skipSprite);
    type.Field("m_skipLabel", &SubtitleWindow::m_skipLabel);
    type.Field("m_cantSkip", &SubtitleWindow::m_cantSkip);
    type.Field("m_fontNormal", &SubtitleWindow::m_fontNormal);
    type.Field("m_fontItalic", &SubtitleWindow::m_fontItalic);
    // The loading window asks for this when it opens and a frame after it closes.
    type.Message("UpdateShowSubtitles", &SubtitleWindow::UpdateShowSubtitles);
}

namespace {

// Null while there is no window manager or it has no such window, so the setters below can run
// before the window exists.
SubtitleWindow* GameSubtitleWindow()
{
    CWindowManager* windows = CWindowManager::Singleton();
    return windows != nullptr ? windows->GetWindow<SubtitleWindow>(SubtitleWindow::c_windowName) : nullptr;
}

}  // namespace

// The static value is stored first because UpdateShowSubtitles takes no argument and reads it
// back. Without a window the value just stays stored, until Awake of a later window overwrites it
// with the saved preference. The next two setters work the same way.
void SubtitleWindow::SetShowSubtitles(bool value)
{
    ShowSubtitles = value;
    if (SubtitleWindow* window = GameSubtitleWindow())
        window->UpdateShowSubtitles();
}

void SubtitleWindow::SetSubtitleSize(int32_t value)
{
    SubtitleSize = value;
    if (SubtitleWindow* window = GameSubtitleWindow())
        window->UpdateSubtitleSize();
}

void SubtitleWindow::SetShowSubtitleOverlay(bool value)
{
    ShowSubtitleOverlay = value;
    if (SubtitleWindow* window = GameSubtitleWindow())
        window->UpdateSubtitleOverlay();
}

void SubtitleWindow::Awake()
{
    COverlayWindow::Awake();
    if (OmbrelUiLabel* speech = m_speech.get())
        speech->SetText(std::string());
    // The event reports later scheme changes only, so SetControlType is also called once by hand
    // to give the skip sprite its first glyph.
    QuorvEngine::UICamera::onSchemeChange.SubscribeOnce(this, &SubtitleWindow::SetControlType);
    SetControlType();
    // The plate goes off before RefreshSubtitleSettings, which turns it on again when the overlay
    // option is set. In the reverse order it would stay hidden whatever the option says.
    if (QuorvEngine::UISprite* plate = m_speechBG.get())
        plate->entity()->SetActive(false);
    RefreshSubtitleSettings();
    OmbrelLanguage::RegisterLanguageChanged(this, &SubtitleWindow::OnLanguageChanged);
}

// SubtitleInit records the size too, so a line that arrives before Start still has a measure;
// whichever call comes first wins.
void SubtitleWindow::Start() { RecordDefaultSize(); }

void SubtitleWindow::RecordDefaultSize()
{
    // The label's own box, taken before the first line, is the measure every split line is cut to.
    if (OmbrelUiLabel* speech = m_speech.get(); speech != nullptr && !m_sizeRecorded)
    {
        m_defaultSubtitleWidth = speech->width();
        m_defaultSubtitleHeight = speech->height();
        m_sizeRecorded = true;
    }
}

// Undoes both subscriptions made in Awake. Left in place, a scheme or language change would call
// into a destroyed window.
void SubtitleWindow::OnDestroy()
{
    QuorvEngine::UICamera::onSchemeChange.Unsubscribe(this, &SubtitleWindow::SetControlType);
    OmbrelLanguage::UnregisterLanguageChanged(this, &SubtitleWindow::OnLanguageChanged);
}

void SubtitleWindow::SetControlType()
{
    if (QuorvEngine::UISprite* glyph = m_skipSprite.get())
        BrimorUI::SetSprite(glyph, eGameInput::kSkipCutscene, false);
}

// Entry point for callers that have just started a voice. The call is recorded only when the token
// really has a voice for the id; AddSubtitle then makes its own, stricter checks.
void SubtitleWindow::SetupSubtitle(ZaltAudioManager::PlayToken* token, uint32_t tokenID)
{
    if (token == nullptr || token->GetVoice(tokenID) == nullptr)
        return;
    CallRecorder::Record("SubtitleWindow.SetupSubtitle");
    AddSubtitle(token, tokenID);
}

// The queue holds plain pointers that this window never frees, so a token has to stay valid for as
// long as it waits here or is the current one.
void SubtitleWindow::AddSubtitle(ZaltAudioManager::PlayToken* token, uint32_t tokenID)
{
    if (token == nullptr)
        return;
    ZaltAudioVoice* voice = token->GetVoice(tokenID);
    if (voice == nullptr || ZaltAudioVoice::isDonePlaying(voice) || voice->audioClip == nullptr)
        return;
    // Looks only at waiting lines. The current token has already left the queue, so it can be
    // queued again under a new id.
    if (std::find(m_audioVoices.begin(), m_audioVoices.end(), token) != m_audioVoices.end())
        return;
    // Token and id are pushed together and popped together in NextSubtitle; changing one queue
    // alone would pair later lines with the wrong voice.
    m_audioVoices.push_back(token);
    m_audioVoicesID.push_back(tokenID);
    NextSubtitle();
}

// The voice is looked up anew on each call and not cached, so callers have to test the result each
// time.
ZaltAudioVoice* SubtitleWindow::CurrentVoice() const { return m_currentVoice != nullptr ? m_currentVoice->GetVoice(m_currentTokenID) : nullptr; }

void SubtitleWindow::NextSubtitle()
{
    // This early return makes the method cheap to call from both AddSubtitle and Update: nothing
    // changes until the current voice is done.
    if (ZaltAudioVoice* voice = CurrentVoice(); voice != nullptr && !ZaltAudioVoice::isDonePlaying(voice))
        return;
    if (m_audioVoices.empty())
    {
        // Cleared before CloseWindow, which closes for good only when there is no current token
        // and no waiting line. With the token still set, the two methods would call each other
        // once more first.
        m_currentVoice = nullptr;
        CloseWindow();
        return;
    }
    ZaltAudioManager::PlayToken* token = m_audioVoices.front();
    m_audioVoices.pop_front();
    uint32_t tokenID = 0;
    if (!m_audioVoicesID.empty())
    {
        tokenID = m_audioVoicesID.front();
        m_audioVoicesID.pop_front();
    }
    // A line whose voice ended while it waited is dropped; the next frame takes the next one.
    if (ZaltAudioVoice* voice = token->GetVoice(tokenID); voice != nullptr && !ZaltAudioVoice::isDonePlaying(voice))
        SubtitleInit(token, tokenID);
}

std::string SubtitleWindow::GetLocalizedTextSheet(const PlotloomData::MonologueClip* clip)
{
    if (clip == nullptr)
        return {};
    const auto* project = dynamic_cast<const PlotloomData::AudioProject*>(clip->m_owningProject);
    return project != nullptr ? project->localizationSheet : std::string();
}

namespace {

// True for an empty string as well, since all_of holds on an empty range. It knows the plain space
// and the characters from tab to carriage return, not the wider Unicode set used for splitting.
bool IsNullOrWhiteSpace(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

}  // namespace

// With localisation off the clip's own dialogue text is returned unchecked. With it on, the
// project, key, dialogue text and sheet must all be present and non-blank; otherwise the result is
// empty and SubtitleInit skips the line without making it current.
std::string SubtitleWindow::GetSubtitleText(const PlotloomData::MonologueClip* clip)
{
    if (clip == nullptr)
        return {};
    if (!OmbrelLanguage::s_useLocalization)
        return clip->dialogText;
    const auto* project = dynamic_cast<const PlotloomData::AudioProject*>(clip->m_owningProject);
    if (project == nullptr || IsNullOrWhiteSpace(clip->localizationTextKey()) || IsNullOrWhiteSpace(clip->dialogText) ||
        IsNullOrWhiteSpace(project->localizationSheet))
        return {};
    return OmbrelLanguage::Get(clip->localizationTextKey(), project->localizationSheet);
}

// Measures by briefly changing the live label: it is set to resize freely at width 10000 so that
// the text is neither wrapped nor shrunk, then put back. Width and height return to the recorded
// defaults, not to the values found on entry, so RecordDefaultSize has to run before this.
QuorvEngine::Vector2 SubtitleWindow::CalculateTextSize(const std::string& text)
{
    OmbrelUiLabel* speech = m_speech.get();
    if (speech == nullptr)
        return {};
    using Overflow = QuorvEngine::UILabel::Overflow;
    // The inner label gets the same treatment, and its overflow mode is saved first so it can be
    // restored after measuring.
    QuorvEngine::UILabel* child = speech->LocalizedLabel();
    const Overflow childOverflow = child != nullptr ? child->overflowMethod() : Overflow::ShrinkContent;
    if (child != nullptr)
    {
        child->SetOverflowMethod(Overflow::ResizeFreely);
        child->SetWidth(10000);
    }
    const OmbrelLabelBase::Overflow overflow = speech->overflowMethod();
    speech->SetOverflowMethod(OmbrelLabelBase::Overflow::ResizeFreely);
    speech->SetWidth(10000);
    // Line breaks are removed from a copy, so the width is that of one continuous row; the
    // caller's text keeps its breaks for SplitSegments.
    std::string oneRow = text;
    std::erase_if(oneRow, [](char c) { return c == '\n' || c == '\r'; });
    QuorvEngine::Vector2 size = speech->CalculatePrintedSize(oneRow);
    if (child != nullptr)
    {
        child->SetOverflowMethod(childOverflow);
        child->SetWidth(m_defaultSubtitleWidth);
        child->SetOverflowWidth(847);
    }
    speech->SetOverflowMethod(overflow);
    speech->SetWidth(m_defaultSubtitleWidth);
    speech->SetHeight(m_defaultSubtitleHeight);
    // For simplified Chinese the larger value is taken as the row's width, since the split
    // decision looks at x alone.
    if (OmbrelLanguage::language() == LanguageCode::ZH_HANS && size.y > size.x)
        std::swap(size.x, size.y);
    return size;
}

void SubtitleWindow::SubtitleInit(ZaltAudioManager::PlayToken* token, uint32_t tokenID)
{
    ZaltAudioVoice* voice = token != nullptr ? token->GetVoice(tokenID) : nullptr;
    if (voice == nullptr)
        return;
    const PlotloomData::MonologueClip* clip = voice->audioClip;
    // A forced text owns the label, so no voice line may overwrite its font, text or key.
    if (clip == nullptr || !m_forcedSubtitle.empty())
        return;
    OmbrelUiLabel* speech = m_speech.get();
    // The font is set before CalculateTextSize runs, so that the measured width belongs to the
    // font the line is shown in.
    const bool dialogue = dynamic_cast<const PlotloomData::DialogClip*>(clip) != nullptr;
    if (speech != nullptr)
        if (QuorvEngine::UIFont* font = (dialogue ? m_fontNormal : m_fontItalic).get())
            speech->SetBitmapFont(font);
    m_subtitleText = GetSubtitleText(clip);
    if (m_subtitleText.empty())
        return;
    RecordDefaultSize();
    const QuorvEngine::Vector2 size = CalculateTextSize(m_subtitleText);
    std::string sheet;
    std::string key;
    if (OmbrelLanguage::s_useLocalization)
    {
        sheet = GetLocalizedTextSheet(clip);
        key = clip->localizationTextKey();
        // Sheet and key count only as a pair. If either is empty both are dropped, and an unsplit
        // line is then written as plain text.
        if (sheet.empty() || key.empty())
            sheet.clear(), key.clear();
    }
    if (speech != nullptr)
    {
        // Written even when empty, which takes the previous line's key and sheet off the label.
        speech->SetTextSheet(sheet);
        speech->SetTextKey(key);
    }
    const int32_t labelWidth = speech != nullptr ? speech->width() : m_defaultSubtitleWidth;
    // Two full rows are the limit. CalculateTextSize has just reset the label to the default
    // width, so at 847 a line measuring 1694 stays whole and one of 1700 is split.
    if (size.x > 2.0f * static_cast<float>(labelWidth))
    {
        const bool same = token == m_currentVoice;
        m_currentVoice = token;
        m_currentTokenID = tokenID;
        if (same)
            m_textSplit = true;
        else
        {
            if (speech != nullptr)
            {
                // A split line must not keep its key, or the label could put the whole text back
                // over the current segment. OnLanguageChanged does the translating for split lines
                // instead.
                speech->SetTextKey(std::string());
                speech->SetTextSheet(std::string());
            }
            // Milliseconds to seconds, the unit Update also uses for playback: a length of 4500
            // becomes 4.5.
            const float cueSeconds = static_cast<float>(voice->cueInfo().length) / 1000.0f;
            SplitText(m_subtitleText, size.x, cueSeconds, OmbrelLanguage::language() == LanguageCode::ZH_HANS);
        }
    }
    else
    {
        // With a key and sheet the label shows (and later re-localises) the text itself.
        if (speech != nullptr && key.empty())
            speech->SetText(m_subtitleText);
        m_currentVoice = token;
        m_currentTokenID = tokenID;
        // Stops Update from writing an earlier line's segments over this one; the old lists may
        // still be filled but are ignored.
        m_textSplit = false;
    }
    CommonTools::Output::Msg("SubtitleWindow: line \"" + m_subtitleText + "\"");
    UpdateSubtitlePos();
    OpenWindow(true);
}

void SubtitleWindow::ShowText(const std::string& text)
{
    if (OmbrelUiLabel* speech = m_speech.get(); speech != nullptr && speech->text() != text)
        speech->SetText(text);
}

void SubtitleWindow::Update()
{
    // While a forced text is up the queue is not advanced and no segment is written.
    if (!m_forcedSubtitle.empty())
        return;
    // Runs before the segment test because it can start another line or reset the window, and both
    // change the segment state read below.
    NextSubtitle();
    if (!m_textSplit || m_textSegments.empty())
        return;
    const auto index = static_cast<size_t>(std::max(m_currentTextSegment, 0));
    if (index < m_textSegments.size() && !(m_keepSubtitleUp && m_textSegments[index].empty()))
        ShowText(m_textSegments[index]);
    float playback = 0.0f;
    if (ZaltAudioVoice* voice = CurrentVoice())
        if (QuorvEngine::ZaltAtomSource* source = voice->AudioSource())
            playback = static_cast<float>(source->time()) / 1000.0f;
    // The step comes after the text was written, so the next segment appears on the following
    // call, and at most one step is made per call. Past the last segment the index equals the list
    // size, nothing more is written and the last text stays up until the line ends.
    if (index < m_textSegments.size() && index < m_textSegmentShowTimes.size() && playback >= m_textSegmentShowTimes[index])
        ++m_currentTextSegment;
}

void SubtitleWindow::OnLanguageChanged()
{
    if (!m_textSplit)
        return;
    ZaltAudioVoice* voice = CurrentVoice();
    const PlotloomData::MonologueClip* clip = voice != nullptr ? voice->audioClip : nullptr;
    std::string text;
    if (OmbrelLanguage::s_useLocalization)
    {
        // Without the voice there is no clip to ask: the text on screen stays.
        if (clip == nullptr)
        {
            UpdateSubtitlePos();
            return;
        }
        const auto* project = clip->m_owningProject;
        const std::string sheet = project != nullptr ? project->localizationSheet : std::string();
        // A text missing in the new language leaves the current segments running instead of
        // replacing them.
        if (!OmbrelLanguage::Has(clip->localizationTextKey(), sheet))
        {
            UpdateSubtitlePos();
            return;
        }
        text = OmbrelLanguage::Get(clip->localizationTextKey(), sheet);
    }
    else if (clip != nullptr)
        text = clip->dialogText;
    else
    {
        UpdateSubtitlePos();
        return;
    }
    // Both ways to get here had a clip, and the clip came from the voice, so voice is not null
    // when its cue length is read.
    if (text != m_subtitleText)
    {
        m_subtitleText = text;
        const QuorvEngine::Vector2 size = CalculateTextSize(m_subtitleText);
        const float cueSeconds = static_cast<float>(voice->cueInfo().length) / 1000.0f;
        // Cutting again restarts at segment 0. If the voice is already further on, Update steps
        // forward one segment per call until it has caught up with playback.
        SplitText(m_subtitleText, size.x, cueSeconds, OmbrelLanguage::language() == LanguageCode::ZH_HANS);
        m_currentTextSegment = 0;
    }
    UpdateSubtitlePos();
}

// A request rather than an order. With a voice still held nothing happens; with lines waiting the
// next one is taken; only with neither does the base window close and the state get wiped. A
// finished current token is cleared at the end, and NextSubtitle then comes back here if the queue
// is empty, which ends in the closing branch.
void SubtitleWindow::CloseWindow()
{
    if (CurrentVoice() != nullptr)
        return;
    if (m_currentVoice == nullptr && m_audioVoices.empty())
    {
        COverlayWindow::CloseWindow();
        ResetWindow();
        return;
    }
    m_currentVoice = nullptr;
    NextSubtitle();
}

void SubtitleWindow::ClearSubtitles()
{
    m_audioVoices.clear();
    m_audioVoicesID.clear();
    CallRecorder::Record("SubtitleWindow.ClearSubtitles");
}

// Wipes text, segments and queues but leaves the current token, its id and the forced text alone.
// CloseWindow reaches this after the current token is already null.
void SubtitleWindow::ResetWindow()
{
    COverlayWindow::ResetWindow();
    m_subtitleText.clear();
    if (OmbrelUiLabel* speech = m_speech.get())
    {
        if (!speech->text().empty())
            speech->SetText(std::string());
        if (!speech->textKey().empty())
            speech->SetTextKey(std::string());
        if (!speech->textSheet().empty())
            speech->SetTextSheet(std::string());
    }
    m_textSegments.clear();
    m_textSegmentShowTimes.clear();
    m_currentTextSegment = 0;
    m_textSplit = false;
    m_keepSubtitleUp = false;
    m_audioVoices.clear();
    m_audioVoicesID.clear();
    ShowSkip(false);
    CallRecorder::Record("SubtitleWindow.ResetWindow");
}

void SubtitleWindow::RefreshSubtitleSettings()
{
    using Settings = BrimorSettingsManager::LanguageSettingsManager;
    // Only the stored value 1 counts as on. The three results go into statics, replacing whatever
    // the setters had put there, and are then applied to this window.
    ShowSubtitles = Settings::GetSubtitlesToggled() == 1;
    SubtitleSize = Settings::GetSubtitleSize();
    ShowSubtitleOverlay = Settings::GetSubtitleOverlayToggled() == 1;
    UpdateShowSubtitles();
    UpdateSubtitleSize();
    UpdateSubtitleOverlay();
}

void SubtitleWindow::UpdateSubtitleOverlay()
{
    if (QuorvEngine::UISprite* plate = m_speechBG.get(); plate != nullptr && plate->entity()->activeSelf() != ShowSubtitleOverlay)
        plate->entity()->SetActive(ShowSubtitleOverlay);
}

void SubtitleWindow::ShowSkip(bool show)
{
    if (OmbrelUiLabel* label = m_skipLabel.get(); label != nullptr && label->entity()->activeSelf() != show)
        label->entity()->SetActive(show);
}

void SubtitleWindow::EnableSkip(bool enable)
{
    if (QuorvEngine::Entity* node = m_cantSkip.get(); node != nullptr && node->activeSelf() != enable)
        node->SetActive(enable);
}

// The flag is kept even during backtalk, where it has no visible effect until the backtalk ends
// and the place is worked out again.
void SubtitleWindow::SetIsUnderDialog(bool value)
{
    m_isUnderDialog = value;
    UpdateSubtitlePos();
}

void SubtitleWindow::ForceOverrideSubtitle(const std::string& text)
{
    if (text == m_forcedSubtitle)
        return;
    // Stored before anything else because Update and SubtitleInit test it. When the text is
    // cleared, CloseWindow may pull in a waiting line, and SubtitleInit would refuse that line if
    // the old forced text were still set.
    m_forcedSubtitle = text;
    OmbrelUiLabel* speech = m_speech.get();
    if (text.empty())
    {
        if (speech != nullptr)
            speech->SetText(std::string());
        CloseWindow();
        return;
    }
    if (speech != nullptr)
    {
        // A forced line is a key in the shared sheet. A value the sheet lacks leaves the label keyless
        // with the raw value as its text; that is emptied so nothing unlocalised reaches the player.
        if (speech->text() == text)
            speech->SetText(std::string());  // so that setting the text drops an earlier line's key and sheet
        speech->SetText(text);
        speech->SetTextKey(text);
        if (speech->textKey().empty() && !speech->text().empty())
            speech->SetText(std::string());
        CommonTools::Output::Msg("SubtitleWindow: forced \"" + speech->text() + "\"");
    }
    UpdateSubtitlePos();
    OpenWindow(false);
}

// ------------------------------------------------------------------------------- splitting

namespace {

// Works on UTF-16 units and covers Unicode white space, including the no-break spaces that
// CanBreakChar then excludes.
bool IsWhiteSpace(char16_t c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r') || c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 ||
           c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Splitting runs on UTF-16 so that an index can't land inside a multi-byte UTF-8 sequence. The
// lead byte gives the number of following bytes, each adding six bits: E4 BD A0 becomes 0x4,
// 0x13D, then 0x4F60. The input is expected to be well-formed; a sequence cut off by the end of
// the string stops at its last byte.
std::u16string ToUtf16(const std::string& text)
{
    std::u16string out;
    for (size_t i = 0; i < text.size();)
    {
        const auto c = static_cast<unsigned char>(text[i]);
        uint32_t code = c;
        size_t extra = 0;
        if (c >= 0xF0)
        {
            code = c & 0x07u;
            extra = 3;
        }
        else if (c >= 0xE0)
        {
            code = c & 0x0Fu;
            extra = 2;
        }
        else if (c >= 0xC0)
        {
            code = c & 0x1Fu;
            extra = 1;
        }
        ++i;
        for (size_t k = 0; k < extra && i < text.size(); ++k, ++i)
            code = (code << 6) | (static_cast<unsigned char>(text[i]) & 0x3Fu);
        // Codes above the 16-bit range become a surrogate pair: 0x1F600 less 0x10000 is 0xF600,
        // which gives D83D and DE00.
        if (code >= 0x10000)
        {
            code -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FFu)));
        }
        else
            out.push_back(static_cast<char16_t>(code));
    }
    return out;
}

std::string ToUtf8(const std::u16string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i)
    {
        uint32_t code = text[i];
        // A high surrogate consumes the next unit as its low half, which is why the index moves
        // inside the expression. The code range then picks one to four bytes; 0xE9, for instance,
        // becomes C3 A9.
        if (code >= 0xD800 && code < 0xDC00 && i + 1 < text.size())
            code = 0x10000 + ((code - 0xD800) << 10) + (text[++i] - 0xDC00u);
        if (code < 0x80)
            out.push_back(static_cast<char>(code));
        else if (code < 0x800)
        {
            out.push_back(static_cast<char>(0xC0 | (code >> 6)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
        else if (code < 0x10000)
        {
            out.push_back(static_cast<char>(0xE0 | (code >> 12)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
        else
        {
            out.push_back(static_cast<char>(0xF0 | (code >> 18)));
            out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }
    return out;
}

}  // namespace

bool SubtitleWindow::CanBreakChar(char16_t c) { return IsWhiteSpace(c) && c != 0xA0 && c != 0x202F; }

// Estimates characters per segment from the average character width. Take 120 units measuring 2400
// on a label of 847: rows is 2 (2400 / 1694 rounded up), charWidth 20, maxChars 84 and the first
// seg 74. If the nearest break at or before index 74 is at 70, the segments are 70 and 50 units
// long, and a cue of 6 seconds ends them at 3.5 and 6.
bool SubtitleWindow::SplitSegments(const std::u16string& text, float measuredWidth, int32_t labelWidth, float cueSeconds, bool simplifiedChinese,
                                   std::vector<std::u16string>& segments, std::vector<float>& showTimes)
{
    segments.clear();
    showTimes.clear();
    if (text.empty())
        return false;
    const auto length = static_cast<int64_t>(text.size());
    // At least one pixel a character and one character a segment, so a degenerate measure still ends.
    const int64_t width = std::max<int64_t>(labelWidth, 1);
    int64_t rows = std::max<int64_t>(static_cast<int64_t>(std::ceil(measuredWidth / static_cast<float>(2 * width))), 1);
    const int64_t charWidth = std::max<int64_t>(static_cast<int64_t>(measuredWidth / static_cast<float>(length)), 1);
    const int64_t maxChars = std::max<int64_t>((2 * width) / charWidth, 1);
    int64_t seg = std::max<int64_t>(maxChars - 10, 1);

    // Explicit breaks override the width estimate. Passing one step beyond the last character
    // flushes the final piece. CR followed by LF yields an empty segment between the two, which
    // takes no time.
    if (text.find_first_of(u"\r\n") != std::u16string::npos)
    {
        size_t start = 0;
        for (size_t i = 0; i <= text.size(); ++i)
            if (i == text.size() || text[i] == u'\r' || text[i] == u'\n')
            {
                segments.push_back(text.substr(start, i - start));
                start = i + 1;
            }
    }
    else if (simplifiedChinese)
    {
        int64_t start = 0;
        for (int64_t k = 0; k < rows && start < length; ++k)
        {
            const int64_t rest = length - start;
            // The row count is an estimate, so a row is added whenever the last one can't hold the
            // rest. With 100 units at 40 each, rows starts at 3 and seg is 32; the cuts are 32,
            // 32, 32 and, in the added row, 4.
            if (k == rows - 1 && rest > seg)
                ++rows;
            const int64_t take = std::min(seg, rest);
            segments.push_back(text.substr(static_cast<size_t>(start), static_cast<size_t>(take)));
            start += take;
        }
    }
    else
    {
        int64_t start = 0;
        for (int64_t k = 0; k < rows; ++k)
        {
            // Rows before the last are cut at a planned index and moved back to a break. The break
            // character itself opens the next segment.
            if (k < rows - 1)
            {
                int64_t segLength = k == 0 ? seg : maxChars - 1;
                int64_t index = start + segLength;
                if (index < length)
                {
                    // Back to a break character, never before index 1 nor the segment's start.
                    while (index > start && index > 1 && !CanBreakChar(text[static_cast<size_t>(index)]))
                        --index;
                    segLength = index - start;
                }
                // The clamp keeps start within the text: a row planned past the end gets what is
                // left, possibly nothing.
                segLength = std::clamp<int64_t>(segLength, 0, length - start);
                segments.push_back(text.substr(static_cast<size_t>(start), static_cast<size_t>(segLength)));
                start += segLength;
                seg = maxChars;
                continue;
            }
            if (start >= length - 1)
                break;
            if (length - start <= seg)
            {
                segments.push_back(text.substr(static_cast<size_t>(start)));
                start = length;
                break;
            }
            // The last planned row grows forward to the next white space instead of backing up, so
            // a word stays whole. If text remains, one more row is added and handled by this same
            // branch: with seg 84, 130 units left and a space 88 units on, it takes 88 and leaves
            // 42.
            int64_t grown = seg;
            while (start + grown < length && !IsWhiteSpace(text[static_cast<size_t>(start + grown)]))
                ++grown;
            if (start + grown < length)
                ++rows;
            segments.push_back(text.substr(static_cast<size_t>(start), static_cast<size_t>(grown)));
            start += grown;
        }
    }
    // A short tail joins the segment before it.
    const size_t tail = simplifiedChinese ? 2 : 4;
    // Done before the times are worked out, so the joined segment gets the time of both parts.
    if (segments.size() >= 2 && segments.back().size() <= tail)
    {
        segments[segments.size() - 2] += segments.back();
        segments.pop_back();
    }
    // Each segment gets a share of the cue in proportion to its length, summed into end times.
    // Explicit line breaks count in the total but belong to no segment, so the last end time then
    // falls short of the cue length.
    float sum = 0.0f;
    for (const std::u16string& segment : segments)
    {
        sum += static_cast<float>(segment.size()) / static_cast<float>(length) * cueSeconds;
        showTimes.push_back(sum);
    }
    return true;
}

// Expects the width that CalculateTextSize gave for this same text. Without a label the width
// passed on is 0, which SplitSegments raises to 1. Empty text leaves both lists empty and
// m_textSplit as it was.
bool SubtitleWindow::SplitText(const std::string& text, float measuredWidth, float cueSeconds, bool simplifiedChinese)
{
    m_textSegments.clear();
    m_textSegmentShowTimes.clear();
    m_currentTextSegment = 0;
    std::vector<std::u16string> segments;
    const int32_t width = m_speech ? m_speech->width() : 0;
    if (!SplitSegments(ToUtf16(text), measuredWidth, width, cueSeconds, simplifiedChinese, segments, m_textSegmentShowTimes))
        return false;
    for (const std::u16string& segment : segments)
    {
        m_textSegments.push_back(ToUtf8(segment));
        CommonTools::Output::Msg("SubtitleWindow: segment \"" + m_textSegments.back() + "\"");
    }
    m_textSplit = true;
    return true;
}

// ----------------------------------------------------------------------- placement and size

void SubtitleWindow::UpdateSubtitlePos()
{
    OmbrelUiLabel* speech = m_speech.get();
    if (speech == nullptr)
        return;
    GameMaster* master = GameMaster::Instance();
    const bool backtalk = master != nullptr && master->m_backtalkManager && master->m_backtalkManager->InBacktalk();
    // Backtalk wins over dialogue choices, and those win over the normal place.
    const QuorvEngine::Vector2& place = backtalk ? m_btPos : (m_isUnderDialog ? m_dialogPos : m_normalPos);
    speech->entity()->transform()->SetLocalPosition(QuorvEngine::Vector3(place.x, place.y, 0.0f));
}

void SubtitleWindow::UpdateSubtitleSize()
{
    struct Row
    {
        int32_t fontSize;
        float spacingX, spacingY, normalY, backtalkY, dialogY;
    };
    // Columns follow Row: font size, the two spacings, then the y position in normal play,
    // backtalk and dialogue.
    static constexpr Row c_normal = {35, 0.0f, 9.0f, 35.0f, 21.0f, 9.0f};
    static constexpr Row c_large = {40, 0.2f, 9.0f, 35.0f, 14.0f, 9.0f};
    static constexpr Row c_hellaLarge = {52, -0.25f, 8.2f, 31.0f, -7.0f, -7.0f};
    // A size other than 1 or 2 falls back to the normal row. A line already cut keeps its
    // segments; the new font size counts from the next measurement on.
    const Row& row = SubtitleSize == 1 ? c_large : (SubtitleSize == 2 ? c_hellaLarge : c_normal);
    if (OmbrelUiLabel* speech = m_speech.get())
    {
        speech->SetFontSize(row.fontSize);
        speech->SetUseFloatSpacing(true);
        speech->SetFloatSpacingX(row.spacingX);
        speech->SetFloatSpacingY(row.spacingY);
    }
    // Only y comes from the table, x keeps its value. All three are written before
    // UpdateSubtitlePos, which copies one of them to the label.
    m_normalPos.y = row.normalY;
    m_btPos.y = row.backtalkY;
    m_dialogPos.y = row.dialogY;
    UpdateSubtitlePos();
    // The tutorial's copy of the line and its word callouts follow the subtitle's style.
    if (BTTutorialWindow* tutorial = CWindowManager::Find<BTTutorialWindow>())
        tutorial->UpdateSubtitleSize(this);
}

void SubtitleWindow::UpdateShowSubtitles()
{
    const CWindowManager* windows = CWindowManager::Singleton();
    const bool blocked = windows != nullptr && windows->IsWindowOpen("LoadingWindow");
    if (QuorvEngine::UIPanel* panel = m_panel.get())
    {
        // Hiding goes through the panel's alpha and not through closing, so the queue and the
        // segments keep advancing and the right text is there when the panel shows again.
        const float alpha = ShowSubtitles && !blocked ? 1.0f : 0.0f;
        if (panel->alpha() != alpha)
            panel->SetAlpha(alpha);
    }
}
