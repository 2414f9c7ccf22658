#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace QuorvEngine {

// Named text fields posted as "application/x-www-form-urlencoded".
class WebForm
{
public:
    void AddField(std::string name, std::string value);

    const std::vector<std::pair<std::string, std::string>>& fields() const { return m_fields; }
    // "name=value&name=value", both sides percent-encoded.
    std::vector<uint8_t> data() const;

    static constexpr const char* c_contentType = "application/x-www-form-urlencoded";

private:
    std::vector<std::pair<std::string, std::string>> m_fields;
};

}  // namespace QuorvEngine
