#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "foundation/util/CEntityPoolObject.h"

class CTweensResetter;
class OmbrelUiLabel;

namespace QuorvEngine {
class UISprite;
}
namespace PlotloomData {
class SMSTextObject;
}

// One message of a text-message conversation: the sender's portrait and line, the text (or the typing
// dots), a time stamp, a box sized to the text, a divider and the intro tweens. The phone screens keep a
// pool of these and drive the typing reveal through ShowMinBG, SetTweenFactor and ShowFullMessage.
class TextMessageUI : public CEntityPoolObject
{
    QUORV_TYPE(TextMessageUI, CEntityPoolObject)

public:
    enum class eLayout : int32_t
    {
        kSent = 0,
        kReceived = 1,
        kSentBurner = 2,
        kReceivedBurner = 3,
    };

    static constexpr int32_t c_minBGHeight = 211;
    static constexpr int32_t c_minBurnerBGHeight = 155;
    static constexpr int32_t c_heightPerLine = 41;

    // Where each layout puts its widgets (local x, y).
    static inline QuorvEngine::Vector3 s_sentPicPos{505, -14, 0};
    static inline QuorvEngine::Vector3 s_sentNamePos{20, -43, 0};
    static inline QuorvEngine::Vector3 s_sentMsgPos{20, -67, 0};
    static inline QuorvEngine::Vector3 s_sentTimePos{484, -43, 0};
    static inline std::string s_sentBG = "text_box_outline";
    static inline QuorvEngine::Vector3 s_receivedPicPos{22, -14, 0};
    static inline QuorvEngine::Vector3 s_receivedNamePos{146, -43, 0};
    static inline QuorvEngine::Vector3 s_receivedMsgPos{145, -66, 0};
    static inline QuorvEngine::Vector3 s_receivedTimePos{607, -43, 0};
    static inline std::string s_receivedBG = "text_box_solid";
    static inline QuorvEngine::Vector3 s_sentBurnerPicPos{533, -30, 0};
    static inline QuorvEngine::Vector3 s_sentBurnerNamePos{34, -43, 0};
    static inline QuorvEngine::Vector3 s_sentBurnerMsgPos{33, -66, 0};
    static inline QuorvEngine::Vector3 s_sentBurnerTimePos{497, -43, 0};
    static inline QuorvEngine::Vector3 s_sentBurnerLinePos{5, -50, 0};
    static inline std::string s_sentBurnerBG = "phone_burner_box_hollow";
    static inline QuorvEngine::Vector3 s_receivedBurnerPicPos{22, -30, 0};
    static inline QuorvEngine::Vector3 s_receivedBurnerNamePos{146, -43, 0};
    static inline QuorvEngine::Vector3 s_receivedBurnerMsgPos{145, -66, 0};
    static inline QuorvEngine::Vector3 s_receivedBurnerTimePos{607, -43, 0};
    static inline QuorvEngine::Vector3 s_receivedBurnerLinePos{100, -50, 0};
    static inline std::string s_receivedBurnerBG = "phone_burner_box_solid";

    QuorvEngine::Ref<QuorvEngine::UISprite> m_contactPic;
    QuorvEngine::Ref<OmbrelUiLabel> m_contactName;
    QuorvEngine::Ref<OmbrelUiLabel> m_messageLabel;
    QuorvEngine::Ref<OmbrelUiLabel> m_timeStamp;
    QuorvEngine::Ref<QuorvEngine::UISprite> m_background;
    QuorvEngine::Ref<QuorvEngine::UISprite> m_backgroundLine;
    QuorvEngine::Ref<CTweensResetter> m_tween;
    // Not owned: data objects live for the whole run. None after release.
    PlotloomData::SMSTextObject* m_textMessage = nullptr;

    // Fills and lays out the row; the index is not used.
    void Setup(PlotloomData::SMSTextObject* textMessage, int32_t index, bool tweenIn);
    void ShowFullMessage();
    void ShowMinBG();
    void SetTweenFactor(float tweenFactor, bool shouldTween);
    // The typing dots (or any placeholder), set only when it changes.
    void SetMessageText(std::string_view text);
    // The sender key of the message; empty without one.
    const std::string* sender() const;
    void Release() override;

    // What the last Setup chose and the box height now.
    eLayout m_layout = eLayout::kReceived;
    int32_t m_lines = 0;
    int32_t BackgroundHeight() const;
    bool Burner() const;
    static const char* LayoutName(eLayout layout);
    // The message's lines as its text label wraps them; a label without a font counts written lines.
    int32_t CountLines();

protected:
    void Awake() override;

private:
    void ApplyLayout(eLayout layout);
    void SetBoxHeight(int32_t height);
    int32_t m_boxHeight = 0;
    std::string m_wrapScratch;
};
