/*
 * Puts a Sink behind CommonTools::Output and turns each call on it into a CapturedMessage,
 * appended to the owner's list under the owner's mutex. The queries take the same lock and return
 * values of their own, so a result does not change when more messages arrive. The sink that was
 * there before waits in m_previous until the destructor moves it back.
 */
#include "support/CaptureOutput.h"

#include "foundation/output/Output.h"

#include <utility>

namespace BrimorTest {

// Holds only a reference to its owner, so it must not receive calls once the owner is gone.
class CaptureOutput::Sink : public CommonTools::IOutput {
public:
    explicit Sink(CaptureOutput& owner) : m_owner(owner) {}

    void ErrorMsg(std::string_view msg, bool newLine) override { Add(Kind::ErrorMsg, msg, {}, newLine); }
    void GreenMsg(std::string_view msg, bool newLine) override { Add(Kind::GreenMsg, msg, {}, newLine); }
    void WarningMsg(std::string_view msg, bool newLine) override { Add(Kind::WarningMsg, msg, {}, newLine); }
    // The two arguments change places: Add takes the text first, so Texts and Has look at a
    // dialog's message and not at its title.
    void ErrorDialog(std::string_view title, std::string_view msg) override { Add(Kind::ErrorDialog, msg, title, false); }
    void Msg(std::string_view msg, bool newLine) override { Add(Kind::Msg, msg, {}, newLine); }
    void FlushOutput() override { Add(Kind::FlushOutput, {}, {}, false); }
    void StatusMsg(std::string_view msg) override { Add(Kind::StatusMsg, msg, {}, false); }
    void InfoLabel(std::string_view msg) override { Add(Kind::InfoLabel, msg, {}, false); }
    void ClearText() override { Add(Kind::ClearText, {}, {}, false); }

private:
    void Add(Kind kind, std::string_view text, std::string_view title, bool newLine)
    {
        // The views are copied into strings because they need only be valid during the call.
        m_owner.Record(CapturedMessage{kind, std::string(text), std::string(title), newLine});
    }

    CaptureOutput& m_owner;
};

CaptureOutput::CaptureOutput()
{
    // The mutex and the list are constructed before this body runs, so a message can be recorded
    // as soon as the sink is in place.
    m_previous = CommonTools::Output::SetInstance(std::make_unique<Sink>(*this));
}

CaptureOutput::~CaptureOutput()
{
    // Whatever is installed now (our sink, or one the code under test put in) is dropped.
    CommonTools::Output::SetInstance(std::move(m_previous));
}

// Taken by value, so the strings are built before the lock and only moved while it is held.
void CaptureOutput::Record(CapturedMessage message)
{
    std::lock_guard lock(m_mutex);
    m_messages.push_back(std::move(message));
}

std::vector<CapturedMessage> CaptureOutput::Messages() const
{
    std::lock_guard lock(m_mutex);
    return m_messages;
}

std::vector<std::string> CaptureOutput::Texts(Kind kind) const
{
    std::lock_guard lock(m_mutex);
    std::vector<std::string> texts;
    for (const CapturedMessage& message : m_messages) {
        if (message.kind == kind) {
            texts.push_back(message.text);
        }
    }
    return texts;
}

std::size_t CaptureOutput::Count(Kind kind) const
{
    std::lock_guard lock(m_mutex);
    std::size_t count = 0;
    for (const CapturedMessage& message : m_messages) {
        count += message.kind == kind ? 1 : 0;
    }
    return count;
}

std::size_t CaptureOutput::Count() const
{
    std::lock_guard lock(m_mutex);
    return m_messages.size();
}

bool CaptureOutput::Has(Kind kind, std::string_view fragment) const
{
    std::lock_guard lock(m_mutex);
    for (const CapturedMessage& message : m_messages) {
        if (message.kind == kind && message.text.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

std::string CaptureOutput::Dump() const
{
    // std::mutex is not recursive, so this walks the list itself; calling Messages() under the
    // lock would lock it twice.
    std::lock_guard lock(m_mutex);
    std::string dump;
    for (const CapturedMessage& message : m_messages) {
        dump.append(KindName(message.kind)).append(": ");
        // A dialog titled Save with the message Full prints as "ErrorDialog: Save | Full".
        if (!message.title.empty()) {
            dump.append(message.title).append(" | ");
        }
        dump.append(message.text).append("\n");
    }
    return dump;
}

void CaptureOutput::Clear()
{
    std::lock_guard lock(m_mutex);
    m_messages.clear();
}

const char* KindName(CapturedMessage::Kind kind)
{
    // Without a default label, compilers that check enum switches can report a newly added Kind;
    // the "?" below covers values outside the enum.
    switch (kind) {
    case CapturedMessage::Kind::ErrorMsg: return "ErrorMsg";
    case CapturedMessage::Kind::GreenMsg: return "GreenMsg";
    case CapturedMessage::Kind::WarningMsg: return "WarningMsg";
    case CapturedMessage::Kind::ErrorDialog: return "ErrorDialog";
    case CapturedMessage::Kind::Msg: return "Msg";
    case CapturedMessage::Kind::FlushOutput: return "FlushOutput";
    case CapturedMessage::Kind::StatusMsg: return "StatusMsg";
    case CapturedMessage::Kind::InfoLabel: return "InfoLabel";
    case CapturedMessage::Kind::ClearText: return "ClearText";
    }
    return "?";
}

} // namespace BrimorTest
