#include "tools/OutputManager.h"

#include "engine/platform/DebugConsole.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/output/Output.h"

QUORV_REGISTER_TYPE(OutputManager, "OutputManager", QuorvEngine::Component) {}

using QuorvEngine::DebugConsole;

struct OutputManager::Link {
    std::atomic<OutputManager*> target{nullptr};
    // The sink the front holds for the manager, while it exists (main thread only).
    std::atomic<CommonTools::IOutput*> forwarder{nullptr};
};

namespace {

// What the front owns on the manager's behalf: it passes every message to the live manager, and to
// the sink it replaced once the manager is gone.
class ForwardingSink : public CommonTools::IOutput
{
public:
    ForwardingSink(std::shared_ptr<OutputManager::Link> link, std::unique_ptr<CommonTools::IOutput> replaced)
        : m_link(std::move(link)), m_replaced(std::move(replaced))
    {
        m_link->forwarder.store(this);
    }
    ~ForwardingSink() override
    {
        CommonTools::IOutput* self = this;
        m_link->forwarder.compare_exchange_strong(self, nullptr);
    }

    std::unique_ptr<CommonTools::IOutput> TakeReplaced() { return std::move(m_replaced); }

    void ErrorMsg(std::string_view msg, bool newLine) override { Target().ErrorMsg(msg, newLine); }
    void GreenMsg(std::string_view msg, bool newLine) override { Target().GreenMsg(msg, newLine); }
    void WarningMsg(std::string_view msg, bool newLine) override { Target().WarningMsg(msg, newLine); }
    void ErrorDialog(std::string_view title, std::string_view msg) override { Target().ErrorDialog(title, msg); }
    void Msg(std::string_view msg, bool newLine) override { Target().Msg(msg, newLine); }
    void FlushOutput() override { Target().FlushOutput(); }
    void StatusMsg(std::string_view msg) override { Target().StatusMsg(msg); }
    void InfoLabel(std::string_view msg) override { Target().InfoLabel(msg); }
    void ClearText() override { Target().ClearText(); }

private:
    // Discards everything when there is neither a manager nor an earlier sink.
    class Nowhere : public CommonTools::IOutput
    {
    public:
        void ErrorMsg(std::string_view, bool) override {}
        void GreenMsg(std::string_view, bool) override {}
        void WarningMsg(std::string_view, bool) override {}
        void ErrorDialog(std::string_view, std::string_view) override {}
        void Msg(std::string_view, bool) override {}
        void FlushOutput() override {}
        void StatusMsg(std::string_view) override {}
        void InfoLabel(std::string_view) override {}
        void ClearText() override {}
    };

    CommonTools::IOutput& Target()
    {
        static Nowhere nowhere;
        if (OutputManager* manager = m_link->target.load())
            return *manager;
        return m_replaced ? *m_replaced : static_cast<CommonTools::IOutput&>(nowhere);
    }

    std::shared_ptr<OutputManager::Link> m_link;
    std::unique_ptr<CommonTools::IOutput> m_replaced;
};

}  // namespace

OutputManager::OutputManager() : m_link(std::make_shared<Link>()) {}

OutputManager::~OutputManager() { Uninstall(); }

void OutputManager::Awake() { Install(); }

void OutputManager::OnDestroy() { Uninstall(); }

void OutputManager::Install()
{
    if (m_link->target.load() != nullptr)
        return;
    m_link->target.store(this);
    // The sink the front held until now stays inside ours, to be handed back when this manager goes.
    std::unique_ptr<CommonTools::IOutput> replaced = CommonTools::Output::SetInstance(nullptr);
    CommonTools::Output::SetInstance(std::make_unique<ForwardingSink>(m_link, std::move(replaced)));
}

void OutputManager::Uninstall()
{
    if (m_link->target.load() == nullptr)
        return;
    CommonTools::IOutput* forwarder = m_link->forwarder.load();
    if (forwarder != nullptr && &CommonTools::Output::Instance() == forwarder) {
        // While the manager lives the forwarder never touches the sink it keeps, so taking it out
        // here is safe; the swap then waits for any message still passing through.
        std::unique_ptr<CommonTools::IOutput> replaced = static_cast<ForwardingSink*>(forwarder)->TakeReplaced();
        std::unique_ptr<CommonTools::IOutput> mine = CommonTools::Output::SetInstance(std::move(replaced));
        m_link->target.store(nullptr);
        return;
    }
    // Another sink sits over ours: ours stays where it is and passes on to the sink it replaced.
    m_link->target.store(nullptr);
}

void OutputManager::Enqueue(MsgType type, std::string_view text)
{
    OutputMessage message{type, std::string(text)};
    std::lock_guard<std::mutex> lock(m_msgQueueLocker);
    m_sharedMsgQueue.push_back(std::move(message));
}

void OutputManager::ErrorMsg(std::string_view msg, bool) { Enqueue(MsgType::kError, msg); }
void OutputManager::GreenMsg(std::string_view msg, bool) { Enqueue(MsgType::kGreenMsg, msg); }
void OutputManager::WarningMsg(std::string_view msg, bool) { Enqueue(MsgType::kWarning, msg); }
void OutputManager::Msg(std::string_view msg, bool) { Enqueue(MsgType::kMsg, msg); }
void OutputManager::FlushOutput() {}
void OutputManager::InfoLabel(std::string_view msg) { Enqueue(MsgType::kMsg, msg); }
void OutputManager::ClearText() {}
void OutputManager::StatusMsg(std::string_view msg, bool) { Enqueue(MsgType::kStatus, msg); }

void OutputManager::StatusMsg(std::string_view msg)
{
    std::string text;
    text.reserve(8 + msg.size());
    text.append("Status: ").append(msg);
    Enqueue(MsgType::kMsg, text);
}

void OutputManager::ErrorDialog(std::string_view title, std::string_view msg)
{
    std::string titleLine = std::string("Title: ").append(title);
    std::string msgLine = std::string("Msg: ").append(msg);
    // One hold of the lock, so that no other thread's message comes between the two lines.
    std::lock_guard<std::mutex> lock(m_msgQueueLocker);
    m_sharedMsgQueue.push_back(OutputMessage{MsgType::kError, std::move(titleLine)});
    m_sharedMsgQueue.push_back(OutputMessage{MsgType::kError, std::move(msgLine)});
}

void OutputManager::Update() { DeliverQueuedMessages(); }

void OutputManager::DeliverQueuedMessages()
{
    {
        std::lock_guard<std::mutex> lock(m_msgQueueLocker);
        if (m_sharedMsgQueue.empty())
            return;
        if (m_msgQueue.empty()) {
            m_msgQueue.swap(m_sharedMsgQueue);
        } else {
            for (OutputMessage& message : m_sharedMsgQueue)
                m_msgQueue.push_back(std::move(message));
            m_sharedMsgQueue.clear();
        }
    }
    // The console runs without the lock: writers on other threads never wait for it.
    for (const OutputMessage& message : m_msgQueue) {
        switch (message.m_msgType) {
            case MsgType::kWarning: DebugConsole::LogWarning(message.m_msg); break;
            case MsgType::kError: DebugConsole::LogError(message.m_msg); break;
            default: DebugConsole::Log(message.m_msg); break;
        }
    }
    m_msgQueue.clear();
}
