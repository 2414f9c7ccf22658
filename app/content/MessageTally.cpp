/*
 * Counts errors from two sources, the output sink it stands in for and the engine's log, while
 * passing the sink's messages on to the wrapped one. Both counts go through CountError, which may
 * run on more than one thread. A Scope swaps a tally in as the current sink and restores the
 * wrapped one at its end.
 */
#include "app/content/MessageTally.h"

#include "engine/platform/LogMessages.h"
#include "foundation/output/DefaultOutput.h"
#include "foundation/output/Output.h"

namespace BrimorContent {

MessageTally::MessageTally(std::unique_ptr<CommonTools::IOutput> inner)
    : m_inner(inner != nullptr ? std::move(inner) : std::make_unique<CommonTools::DefaultOutput>())
{
    // Log types other than Warning and Log count as errors.
    QuorvEngine::LogMessages::Subscribe(this, [this](std::string_view msg, std::string_view, QuorvEngine::LogMessageType type) {
        if (type != QuorvEngine::LogMessageType::Warning && type != QuorvEngine::LogMessageType::Log)
            CountError(msg);
    });
}

MessageTally::~MessageTally() { QuorvEngine::LogMessages::Unsubscribe(this); }

std::string MessageTally::firstError() const
{
    std::lock_guard<std::mutex> lock(m_firstErrorMutex);
    return m_firstError;
}

void MessageTally::CountError(std::string_view msg)
{
    // fetch_add gives the count before the addition, so just one caller sees 0 and stores its
    // text.
    if (m_errors.fetch_add(1, std::memory_order_relaxed) == 0)
    {
        std::lock_guard<std::mutex> lock(m_firstErrorMutex);
        m_firstError = msg;
    }
}

void MessageTally::ErrorMsg(std::string_view msg, bool newLine)
{
    CountError(msg);
    m_inner->ErrorMsg(msg, newLine);
}

void MessageTally::WarningMsg(std::string_view msg, bool newLine)
{
    m_warnings.emplace_back(msg);
    m_inner->WarningMsg(msg, newLine);
}

void MessageTally::ErrorDialog(std::string_view title, std::string_view msg)
{
    CountError(msg);
    m_inner->ErrorDialog(title, msg);
}

MessageTally::Scope::Scope()
{
    // Taking the current sink out first gives the tally its inner sink; m_tally stays a plain
    // pointer because Output then owns the tally.
    auto tally = std::make_unique<MessageTally>(CommonTools::Output::SetInstance(nullptr));
    m_tally = tally.get();
    CommonTools::Output::SetInstance(std::move(tally));
}

MessageTally::Scope::~Scope()
{
    // The tally is the current sink unless something replaced it meanwhile; only then is it ours to undo.
    if (&CommonTools::Output::Instance() == m_tally)
    {
        // The inner sink must be taken out before the tally is destroyed, or it would go with it.
        std::unique_ptr<CommonTools::IOutput> tally = CommonTools::Output::SetInstance(nullptr);
        CommonTools::Output::SetInstance(static_cast<MessageTally&>(*tally).TakeInner());
    }
}

}  // namespace BrimorContent
