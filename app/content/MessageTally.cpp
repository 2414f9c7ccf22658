#include "app/content/MessageTally.h"

#include "foundation/output/DefaultOutput.h"
#include "foundation/output/Output.h"

namespace BrimorContent {

MessageTally::MessageTally(std::unique_ptr<CommonTools::IOutput> inner)
    : m_inner(inner != nullptr ? std::move(inner) : std::make_unique<CommonTools::DefaultOutput>())
{
}

void MessageTally::ErrorMsg(std::string_view msg, bool newLine)
{
    ++m_errors;
    m_inner->ErrorMsg(msg, newLine);
}

void MessageTally::WarningMsg(std::string_view msg, bool newLine)
{
    m_warnings.emplace_back(msg);
    m_inner->WarningMsg(msg, newLine);
}

void MessageTally::ErrorDialog(std::string_view title, std::string_view msg)
{
    ++m_errors;
    m_inner->ErrorDialog(title, msg);
}

MessageTally::Scope::Scope()
{
    auto tally = std::make_unique<MessageTally>(CommonTools::Output::SetInstance(nullptr));
    m_tally = tally.get();
    CommonTools::Output::SetInstance(std::move(tally));
}

MessageTally::Scope::~Scope()
{
    // The tally is the current sink unless something replaced it meanwhile; only then is it ours to undo.
    if (&CommonTools::Output::Instance() == m_tally)
    {
        std::unique_ptr<CommonTools::IOutput> tally = CommonTools::Output::SetInstance(nullptr);
        CommonTools::Output::SetInstance(static_cast<MessageTally&>(*tally).TakeInner());
    }
}

}  // namespace BrimorContent
