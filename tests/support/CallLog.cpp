/*
 * Hands its own vector to CallRecorder on construction and withdraws it on destruction; the
 * queries then search that vector from the front for exact, whole-string matches.
 */
#include "support/CallLog.h"

#include <algorithm>

#include "foundation/util/CallRecorder.h"

namespace BrimorTest {

CallLog::CallLog() { CallRecorder::Install(&m_calls); }

// Installs null instead of putting back an earlier vector, so the lifetimes of two logs must not
// overlap.
CallLog::~CallLog() { CallRecorder::Install(nullptr); }

size_t CallLog::IndexOf(std::string_view call) const
{
    auto found = std::find(m_calls.begin(), m_calls.end(), call);
    return found == m_calls.end() ? npos : static_cast<size_t>(found - m_calls.begin());
}

size_t CallLog::Count(std::string_view call) const
{
    return static_cast<size_t>(std::count(m_calls.begin(), m_calls.end(), call));
}

std::vector<std::string> CallLog::Only(const std::vector<std::string>& wanted) const
{
    std::vector<std::string> out;
    for (const std::string& call : m_calls)
        if (std::find(wanted.begin(), wanted.end(), call) != wanted.end())
            out.push_back(call);
    return out;
}

std::string CallLog::Dump() const
{
    std::string text;
    for (const std::string& call : m_calls)
        text += call + "\n";
    return text;
}

}  // namespace BrimorTest
