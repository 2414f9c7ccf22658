/*
 * Turns metrics into JSON text and back. Writing appends to the caller's string: WriteJson walks
 * the attributes in order, and AppendValue picks the JSON form from the type each value holds.
 * Reading parses with the caller's simdjson parser and hands each object to Metric::FromJObject.
 */
#include "online/client/MetricConverter.h"

#include <cmath>
#include <iterator>
#include <type_traits>

#include <fmt/format.h>

#include "engine/platform/JsonWriter.h"

namespace Kelvane {

namespace {

template <class Real>
void AppendReal(std::string& out, Real value)
{
    // fmt would write "nan" or "inf" here, which no JSON reader accepts as a number.
    if (!std::isfinite(value))
        out.push_back('0');
    else
        fmt::format_to(std::back_inserter(out), "{}", value);  // shortest text that reads back the same
}

void AppendValue(std::string& out, const Metric::Value& value)
{
    std::visit(
        [&out](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // A JsonObject's text is appended as it stands, so it must already be valid JSON; a
            // broken one spoils the whole line.
            if constexpr (std::is_same_v<T, std::string>)
                QuorvEngine::JsonWriter::AppendEscaped(out, v);
            else if constexpr (std::is_same_v<T, bool>)
                out += v ? "true" : "false";
            else if constexpr (std::is_same_v<T, Metric::JsonObject>)
                out += v.json;
            else if constexpr (std::is_floating_point_v<T>)
                AppendReal(out, v);
            else
                fmt::format_to(std::back_inserter(out), "{}", v);
        },
        value);
}

}  // namespace

void MetricConverter::WriteJson(std::string& out, const Metric& metric)
{
    out.push_back('{');
    bool first = true;
    for (const auto& [name, value] : metric.Attributes())
    {
        // The comma goes before every attribute but the first, so a metric without attributes
        // gives "{}".
        if (!first)
            out.push_back(',');
        first = false;
        QuorvEngine::JsonWriter::AppendEscaped(out, name);
        out.push_back(':');
        AppendValue(out, value);
    }
    out.push_back('}');
}

std::optional<Metric> MetricConverter::ReadJson(simdjson::dom::parser& parser, std::string_view text)
{
    simdjson::dom::object object;
    if (parser.parse(text.data(), text.size()).get_object().get(object) != simdjson::SUCCESS)
        return std::nullopt;
    // The object points into the parser's own document, which the next parse with the same parser
    // overwrites; the metric is therefore built before returning.
    return Metric::FromJObject(object);
}

std::optional<std::vector<Metric>> MetricConverter::ReadJsonList(simdjson::dom::parser& parser, std::string_view text)
{
    simdjson::dom::array array;
    if (parser.parse(text.data(), text.size()).get_array().get(array) != simdjson::SUCCESS)
        return std::nullopt;
    std::vector<Metric> metrics;
    for (simdjson::dom::element item : array)
    {
        simdjson::dom::object object;
        // One element of another kind drops the metrics already read as well: [{"a":1},2] gives
        // none, while [] gives an empty list.
        if (item.get_object().get(object) != simdjson::SUCCESS)
            return std::nullopt;
        metrics.push_back(Metric::FromJObject(object));
    }
    return metrics;
}

}  // namespace Kelvane
