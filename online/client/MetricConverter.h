#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <simdjson.h>

#include "online/client/Metric.h"

namespace Kelvane {

// The JSON form of a metric: one flat object, the attributes in their order; texts as strings, numbers
// as numbers (a real that is not finite as 0, JSON having none), flags as true or false, nested objects
// as they are.
class MetricConverter
{
public:
    // Appends the metric's JSON text.
    static void WriteJson(std::string& out, const Metric& metric);
    // One JSON object as a metric; none when the text is not one.
    static std::optional<Metric> ReadJson(simdjson::dom::parser& parser, std::string_view text);
    // A JSON array of metric objects; none when the text is not one or an element is not an object.
    static std::optional<std::vector<Metric>> ReadJsonList(simdjson::dom::parser& parser, std::string_view text);
};

}  // namespace Kelvane
