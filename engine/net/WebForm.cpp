/*
 * Encodes the collected fields into a form body, in the order added and with repeated names kept.
 */
#include "engine/net/WebForm.h"

#include <curl/curl.h>

namespace QuorvEngine {

namespace {
void AppendEscaped(std::vector<uint8_t>& out, const std::string& text)
{
    if (text.empty())
        return;
    // libcurl ignores the handle argument of its escaper, so none is needed here.
    char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
    if (escaped == nullptr)
        return;
    // Stopping at the NUL loses nothing, since a zero byte in the text is escaped as %00.
    for (const char* c = escaped; *c != '\0'; ++c)
        out.push_back(static_cast<uint8_t>(*c));
    curl_free(escaped);
}
}  // namespace

void WebForm::AddField(std::string name, std::string value)
{
    m_fields.emplace_back(std::move(name), std::move(value));
}

std::vector<uint8_t> WebForm::data() const
{
    std::vector<uint8_t> out;
    for (const auto& [name, value] : m_fields)
    {
        // Even an empty first field has written its '=', so later ones get a separator; "a b" with
        // "1&2" gives a%20b=1%262.
        if (!out.empty())
            out.push_back('&');
        AppendEscaped(out, name);
        out.push_back('=');
        AppendEscaped(out, value);
    }
    return out;
}

}  // namespace QuorvEngine
