#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "foundation/output/IOutput.h"

// The kinds of a queued message.
enum class MsgType : int32_t { kMsg = 0, kWarning = 1, kError = 2, kStatus = 3, kGreenMsg = 4 };

class OutputMessage
{
public:
    MsgType m_msgType = MsgType::kMsg;
    std::string m_msg;
};

// Catches the game's messages for the developer console: it becomes the output front's sink, any
// thread may write into it, and once a frame, on the main thread, the frame's messages go to the
// console in the order they came. When it goes, the sink it replaced is put back.
class OutputManager : public QuorvEngine::Component, public CommonTools::IOutput
{
    QUORV_TYPE(OutputManager, QuorvEngine::Component)

public:
    OutputManager();
    ~OutputManager() override;

    void ErrorMsg(std::string_view msg, bool newLine) override;
    void GreenMsg(std::string_view msg, bool newLine) override;
    void WarningMsg(std::string_view msg, bool newLine) override;
    void ErrorDialog(std::string_view title, std::string_view msg) override;
    void Msg(std::string_view msg, bool newLine) override;
    void FlushOutput() override;
    void StatusMsg(std::string_view msg) override;
    void InfoLabel(std::string_view msg) override;
    void ClearText() override;
    // A status line without the "Status: " prefix.
    void StatusMsg(std::string_view msg, bool newLine);

    // The hand-over to the console, which Update runs once a frame.
    void DeliverQueuedMessages();

    // Queues in arrival order, oldest first. Vectors whose room is kept between frames, so a quiet
    // frame's hand-over allocates nothing.
    std::vector<OutputMessage> m_sharedMsgQueue;
    std::vector<OutputMessage> m_msgQueue;
    std::mutex m_msgQueueLocker;

    // The shared link between this manager and the sink it hands the front; the sink outlives it
    // when another sink was stacked over it, and then passes messages to the sink it replaced.
    struct Link;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Enqueue(MsgType type, std::string_view text);
    void Install();
    void Uninstall();

    std::shared_ptr<Link> m_link;
};
