/*
 * Fills one pooled row of a text conversation and sizes its box to the text. Setup chooses
 * picture, time stamp, layout and name, then ShowFullMessage writes the body, counts its lines and
 * sets the height. That order matters: the height depends on the layout through Burner(), and the
 * count reads the label's current text. The row only points at its message, from Setup until
 * Release, so the message must outlive that use. SetMessageText and ShowMinBG change what is shown
 * without changing the message.
 */
#include "screens/TextMessageUI.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Entity.h"
#include "engine/core/InvariantText.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITweener.h"
#include "foundation/text/OmbrelLanguage.h"
#include "foundation/util/CUtilFunctions.h"
#include "story/ActionObject.h"
#include "story/SMSObject.h"
#include "story/SMSTextObject.h"
#include "ui/hub/BrimorUI.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/text/OmbrelWdgtText.h"
#include "ui/widgets/CTweenResetter.h"

QUORV_REGISTER_TYPE(TextMessageUI, "TextMessageUI", CEntityPoolObject)
{
    type.Field("m_contactPic", &TextMessageUI::m_contactPic);
    type.Field("m_contactName", &TextMessageUI::m_contactName);
    type.Field("m_messageLabel", &TextMessageUI::m_messageLabel);
    type.Field("m_timeStamp", &TextMessageUI::m_timeStamp);
    type.Field("m_background", &TextMessageUI::m_background);
    type.Field("m_backgroundLine", &TextMessageUI::m_backgroundLine);
    type.Field("m_tween", &TextMessageUI::m_tween);
}

using QuorvEngine::Vector3;

namespace {

template <class W>
void Place(const QuorvEngine::Ref<W>& widget, const Vector3& position)
{
    // A widget that is not set is skipped, so a row may lack some of its parts.
    if (widget)
        widget->transform()->SetLocalPosition(position);
}

// A label's text and key, the key only when the sheets know it (an unknown key would blank the text).
void SetLabel(OmbrelUiLabel* label, const std::string& text, const std::string& key)
{
    if (label == nullptr)
        return;
    // Rows are reused, so the key of the previous message is cleared before the new text goes in.
    label->SetTextKey(std::string());
    label->SetText(text);
    if (!key.empty() && OmbrelLanguage::Has(key))
        label->SetTextKey(key);
}

std::string TextOf(const std::string& key)
{
    // An unknown key is returned as it is, so a sender stored as a plain name still shows.
    return OmbrelLanguage::Has(key) ? OmbrelLanguage::Get(key) : key;
}

}  // namespace

void TextMessageUI::Awake()
{
    CEntityPoolObject::Awake();
    // Rows rest until their owner plays them in.
    if (m_tween)
        m_tween->EnableTweens(false);
}

const char* TextMessageUI::LayoutName(eLayout layout)
{
    switch (layout) {
    case eLayout::kSent: return "sent";
    case eLayout::kReceived: return "received";
    case eLayout::kSentBurner: return "sent burner";
    case eLayout::kReceivedBurner: return "received burner";
    }
    // Reached only by a value outside the four enumerators, such as one made by a cast.
    return "received";
}

bool TextMessageUI::Burner() const { return m_layout == eLayout::kSentBurner || m_layout == eLayout::kReceivedBurner; }

// The pointer leads into the message itself, so it is good only while the message lives; it is
// null before Setup and after Release.
const std::string* TextMessageUI::sender() const { return m_textMessage != nullptr ? &m_textMessage->sender : nullptr; }

int32_t TextMessageUI::BackgroundHeight() const { return m_background ? m_background->height() : m_boxHeight; }

void TextMessageUI::SetBoxHeight(int32_t height)
{
    // Remembered even without a background sprite, so BackgroundHeight still has a value to give.
    m_boxHeight = height;
    if (m_background && m_background->height() != height)
        m_background->SetHeight(height);
}

void TextMessageUI::ApplyLayout(eLayout layout)
{
    // Kept because ShowFullMessage and ShowMinBG later ask Burner(), which reads it.
    m_layout = layout;
    switch (layout) {
    case eLayout::kSent:
        Place(m_contactPic, s_sentPicPos);
        Place(m_contactName, s_sentNamePos);
        Place(m_messageLabel, s_sentMsgPos);
        Place(m_timeStamp, s_sentTimePos);
        if (m_background)
            CUtilFunctions::SetSprite(m_background.get(), s_sentBG, false);
        break;
    case eLayout::kReceived:
        Place(m_contactPic, s_receivedPicPos);
        Place(m_contactName, s_receivedNamePos);
        Place(m_messageLabel, s_receivedMsgPos);
        Place(m_timeStamp, s_receivedTimePos);
        if (m_background)
            CUtilFunctions::SetSprite(m_background.get(), s_receivedBG, false);
        break;
    case eLayout::kSentBurner:
        Place(m_contactPic, s_sentBurnerPicPos);
        Place(m_contactName, s_sentBurnerNamePos);
        Place(m_messageLabel, s_sentBurnerMsgPos);
        Place(m_timeStamp, s_sentBurnerTimePos);
        // Only the burner layouts place the line; for the other two Setup switches it on or off
        // where it stands.
        Place(m_backgroundLine, s_sentBurnerLinePos);
        if (m_background)
            CUtilFunctions::SetSprite(m_background.get(), s_sentBurnerBG, false);
        break;
    case eLayout::kReceivedBurner:
        Place(m_contactPic, s_receivedBurnerPicPos);
        Place(m_contactName, s_receivedBurnerNamePos);
        Place(m_messageLabel, s_receivedBurnerMsgPos);
        Place(m_timeStamp, s_receivedBurnerTimePos);
        Place(m_backgroundLine, s_receivedBurnerLinePos);
        if (m_background)
            CUtilFunctions::SetSprite(m_background.get(), s_receivedBurnerBG, false);
        break;
    }
}

void TextMessageUI::Setup(PlotloomData::SMSTextObject* textMessage, int32_t /*index*/, bool tweenIn)
{
    m_textMessage = textMessage;
    // A null message is stored, but the widgets keep what they showed.
    if (textMessage == nullptr)
        return;
    const std::string& senderKey = textMessage->sender;
    if (m_contactPic)
        CUtilFunctions::SetSprite(m_contactPic.get(), BrimorUI::GetContactSprite(senderKey), false);

    // The time stamp is the first action step under the message.
    const PlotloomData::ActionObject* stamp = nullptr;
    for (const auto& child : textMessage->m_children) {
        // The search stops at the first match. With none, stamp ends up null and the label is
        // emptied, which removes the stamp of an earlier message.
        if ((stamp = dynamic_cast<const PlotloomData::ActionObject*>(child.get())) != nullptr)
            break;
    }
    SetLabel(m_timeStamp.get(), stamp != nullptr ? stamp->actionText : std::string(),
             stamp != nullptr ? stamp->localizationKey : std::string());

    const PlotloomData::SMSObject* thread = textMessage->SMSParent();
    const std::string lowerSender = QuorvEngine::ToLowerInvariant(senderKey);
    const std::string from = TextOf("JOURNAL_CODE_SMS_FROM");
    // In a special thread, part of the sender's name is enough to choose the sent side. In the
    // other branch the whole name or the whole key has to match; both tests ignore case.
    if (thread != nullptr && thread->specialSMS()) {
        ApplyLayout(lowerSender.find("harrowe") != std::string::npos ? eLayout::kSentBurner : eLayout::kReceivedBurner);
        if (m_contactName)
            m_contactName->SetText(fmt::format("{}: {}", from, TextOf(senderKey)));
    } else {
        const bool mine = lowerSender == "quenna" || QuorvEngine::ToUpperInvariant(senderKey) == "SMS_CHARACTER_QUENNA";
        ApplyLayout(mine ? eLayout::kSent : eLayout::kReceived);
        if (m_contactName)
            m_contactName->SetText(fmt::format("{}: {}", from, mine ? TextOf("JOURNAL_CODE_SMS_ME") : TextOf(senderKey)));
        if (m_backgroundLine)
            m_backgroundLine->entity()->SetActive(mine);
    }
    ShowFullMessage();
    if (tweenIn) {
        if (m_tween) {
            m_tween->SetDirection(true);
            m_tween->ResetTweens(true);
        }
    } else {
        // Without a play-in, the tweens are set to the factor 0.5 and switched off, so the row
        // stands still.
        SetTweenFactor(0.5f, false);
    }
}

// Gives the number of lines the body takes in its current label, by one of three ways depending on
// what draws the text; 0 means there is no label or no message.
int32_t TextMessageUI::CountLines()
{
    OmbrelUiLabel* label = m_messageLabel.get();
    if (label == nullptr || m_textMessage == nullptr)
        return 0;
    if (const QuorvEngine::UILabel* fallback = label->LocalizedLabel())
        return fallback->CountWrappedLines(m_wrapScratch);
    if (!label->isValid()) {
        const std::string& text = label->text();
        // Without a valid label setup only written line breaks count: a text with one break gives
        // 2, and an empty text still gives 1.
        return text.empty() ? 1 : 1 + static_cast<int32_t>(std::count(text.begin(), text.end(), '\n'));
    }
    // The limits below are static and shared, so they are set after this label's load and directly
    // before the wrap. The release must follow on this path, as it ends what the load began.
    label->LoadTextEngine();
    // The box grows to the text: no height limit while counting.
    OmbrelWdgtText::rectHeight = OmbrelWdgtText::regionHeight = 1000000;
    OmbrelWdgtText::maxLines = 0;
    int32_t lines = 0;
    OmbrelWdgtText::WrapText(label->text(), m_wrapScratch, lines, false);
    OmbrelUiLabel::ReleaseTextEngine();
    return lines;
}

void TextMessageUI::ShowFullMessage()
{
    if (m_textMessage == nullptr)
        return;
    SetLabel(m_messageLabel.get(), m_textMessage->content, m_textMessage->contentKey);
    m_lines = CountLines();
    // The box has room for at least two lines, while m_lines keeps the true count. One line in a
    // plain layout gives 2 * c_heightPerLine + 129; three in a burner layout give 3 *
    // c_heightPerLine + 73.
    const int32_t lines = std::max(m_lines, 2);
    SetBoxHeight(c_heightPerLine * lines + (Burner() ? 73 : 129));
}

// Changes the box alone: text and m_lines stay, and ShowFullMessage brings the full height back.
void TextMessageUI::ShowMinBG() { SetBoxHeight(Burner() ? c_minBurnerBGHeight : c_minBGHeight); }

void TextMessageUI::SetMessageText(std::string_view text)
{
    OmbrelUiLabel* label = m_messageLabel.get();
    if (label == nullptr || label->text() == text)
        return;
    // The key is dropped so that the label shows the given text and not the key's. Neither m_lines
    // nor the box height follows the new text.
    if (!label->textKey().empty())
        label->SetTextKey(std::string());
    label->SetText(std::string(text));
}

void TextMessageUI::SetTweenFactor(float tweenFactor, bool shouldTween)
{
    if (!m_tween)
        return;
    for (const auto& ref : m_tween->m_tweens) {
        QuorvEngine::UITweener* tween = ref.get();
        if (tween == nullptr)
            continue;
        tween->SetTweenFactor(tweenFactor);
        if (shouldTween) {
            // Playing starts from the factor just set.
            tween->PlayForward();
        } else {
            // The pose is applied by hand because the tween is disabled on the next line and would
            // not apply it itself.
            tween->Sample(tweenFactor, false);
            tween->SetEnabled(false);
        }
    }
}

void TextMessageUI::Release()
{
    // Dropped before the row goes back to the pool, so a resting row holds no pointer to a message
    // that may be gone.
    m_textMessage = nullptr;
    CEntityPoolObject::Release();
}
