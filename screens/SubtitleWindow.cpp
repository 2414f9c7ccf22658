#include "screens/SubtitleWindow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UIPanel.h"
#include "screens/BacktalkManager.h"
#include "game/master/GameMaster.h"
#include "foundation/output/Output.h"
#include "foundation/text/OmbrelLanguage.h"
#include "foundation/util/CallRecorder.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/windows/CWindowManager.h"

QUORV_REGISTER_TYPE(SubtitleWindow, "SubtitleWindow", COverlayWindow)
{
    type.Field("m_speech", &SubtitleWindow::m_speech);
}

void SubtitleWindow::SetupSubtitle(ZaltAudioManager::PlayToken* token, uint32_t tokenID)
{
    if (token == nullptr || token->GetVoice(tokenID) == nullptr)
        return;
    m_queuedTokens.emplace_back(token, tokenID);
    CallRecorder::Record("SubtitleWindow.SetupSubtitle");
}

void SubtitleWindow::ClearSubtitles()
{
    m_queuedTokens.clear();
    CallRecorder::Record("SubtitleWindow.ClearSubtitles");
}

void SubtitleWindow::ResetWindow()
{
    m_queuedTokens.clear();
    CallRecorder::Record("SubtitleWindow.ResetWindow");
}

void SubtitleWindow::ForceOverrideSubtitle(const std::string& text)
{
    if (text == m_forcedSubtitle)
        return;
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
        // Set as a key too: a line that names a localised text shows that text, any other shows itself.
        const bool resolves = !OmbrelLanguage::Get(text).empty();
        speech->SetTextKey(text);
        if (!resolves)
            speech->SetText(text);
    }
    UpdateSubtitlePos();
    OpenWindow(false);
}

// ------------------------------------------------------------------------------- splitting

namespace {

bool IsWhiteSpace(char16_t c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r') || c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 ||
           c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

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
    if (segments.size() >= 2 && segments.back().size() <= tail)
    {
        segments[segments.size() - 2] += segments.back();
        segments.pop_back();
    }
    float sum = 0.0f;
    for (const std::u16string& segment : segments)
    {
        sum += static_cast<float>(segment.size()) / static_cast<float>(length) * cueSeconds;
        showTimes.push_back(sum);
    }
    return true;
}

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
    const QuorvEngine::Vector2& place = backtalk ? m_btPos : (IsUnderDialog ? m_dialogPos : m_normalPos);
    speech->entity()->transform()->SetLocalPosition(QuorvEngine::Vector3(place.x, place.y, 0.0f));
}

void SubtitleWindow::UpdateSubtitleSize()
{
    struct Row
    {
        int32_t fontSize;
        float spacingX, spacingY, normalY, backtalkY, dialogY;
    };
    static constexpr Row c_normal = {35, 0.0f, 9.0f, 35.0f, 21.0f, 9.0f};
    static constexpr Row c_large = {40, 0.2f, 9.0f, 35.0f, 14.0f, 9.0f};
    static constexpr Row c_hellaLarge = {52, -0.25f, 8.2f, 31.0f, -7.0f, -7.0f};
    const Row& row = SubtitleSize == 1 ? c_large : (SubtitleSize == 2 ? c_hellaLarge : c_normal);
    if (OmbrelUiLabel* speech = m_speech.get())
    {
        speech->SetFontSize(row.fontSize);
        speech->SetUseFloatSpacing(true);
        speech->SetFloatSpacingX(row.spacingX);
        speech->SetFloatSpacingY(row.spacingY);
    }
    m_normalPos.y = row.normalY;
    m_btPos.y = row.backtalkY;
    m_dialogPos.y = row.dialogY;
    UpdateSubtitlePos();
}

void SubtitleWindow::UpdateShowSubtitles()
{
    const CWindowManager* windows = CWindowManager::Singleton();
    const bool blocked = windows != nullptr && windows->IsWindowOpen("LoadingWindow");
    if (QuorvEngine::UIPanel* panel = m_panel.get())
    {
        const float alpha = ShowSubtitles && !blocked ? 1.0f : 0.0f;
        if (panel->alpha() != alpha)
            panel->SetAlpha(alpha);
    }
}
