/*
 * Parses a reply's body on demand and keeps the result until the text is replaced.
 */
#include "online/client/ResponseContext.h"

#include "online/client/OSLogger.h"

namespace Kelvane {

const simdjson::dom::element* ResponseContext::Body()
{
    if (_bodyNode)
        return &_bodyNode->root;
    if (_bodyRaw.empty())
        return nullptr;
    // The root element points into its parser's memory, so both live in one heap object and are
    // dropped together.
    auto parsed = std::make_unique<ParsedBody>();
    simdjson::error_code error = parsed->parser.parse(_bodyRaw).get(parsed->root);
    if (error != simdjson::SUCCESS)
    {
        // A failure is not remembered: each later call parses and logs again.
        OSLogger::Log(simdjson::error_message(error), OSLogger::LogType::LOG_ERROR);
        return nullptr;
    }
    _bodyNode = std::move(parsed);
    return &_bodyNode->root;
}

void ResponseContext::SetBodyRaw(std::string text)
{
    _bodyRaw = std::move(text);
    _bodyNode.reset();
}

}  // namespace Kelvane
