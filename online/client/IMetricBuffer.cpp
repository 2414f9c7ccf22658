/*
 * Turns stored metric lines into the text of one batch, or into Metric objects. BuildBatch first
 * tries all lines as a single array with one parse, and sorts them one by one only when that
 * fails. ReadMetrics takes each line by itself and leaves the parsing to MetricConverter. Both
 * work on lines already in memory and reuse one parser for the whole call.
 */
#include "online/client/IMetricBuffer.h"

#include <simdjson.h>

#include "online/client/MetricConverter.h"
#include "online/client/OSLogger.h"

namespace Kelvane {

namespace {

// The lines joined as they stand, when that is an array of one object per line: the usual case, one
// parse. Each line must open and close an object, so no two damaged lines can join into one.
size_t JoinWhole(simdjson::dom::parser& parser, const std::vector<std::string>& lines, std::string& out)
{
    // Two brackets, a comma's room for each line, and the spare bytes simdjson may read past the
    // end of the text.
    size_t bytes = 2 + simdjson::SIMDJSON_PADDING;
    for (const std::string& line : lines)
    {
        if (line.empty() || line.front() != '{' || line.back() != '}')
            return 0;
        bytes += line.size() + 1;
    }
    out.reserve(bytes);
    out += '[';
    for (const std::string& line : lines)
    {
        if (out.size() > 1)
            out += ',';
        out += line;
    }
    out += ']';
    simdjson::dom::array array;
    // The false tells simdjson not to copy the text for padding; the capacity reserved above
    // provides it.
    if (parser.parse(out.data(), out.size(), false).get_array().get(array) != simdjson::SUCCESS)
        return 0;
    size_t count = 0;
    for (simdjson::dom::element item : array)
    {
        if (item.type() != simdjson::dom::element_type::OBJECT)
            return 0;
        ++count;
    }
    // Catches a line such as {"a":1},{"b":2}, which passes the brace test but yields two objects
    // for one line.
    return count == lines.size() ? count : 0;
}

}  // namespace

size_t IMetricBuffer::BuildBatch(const std::vector<std::string>& lines, std::string& out)
{
    out.clear();
    if (lines.empty())
        return 0;
    simdjson::dom::parser parser;
    if (const size_t whole = JoinWhole(parser, lines, out); whole > 0)
        return whole;
    // Something in the file is damaged: each line on its own.
    out.clear();
    // Lines {"a":1}, [{"b":2},3] and {"c" give the batch [{"a":1},{"b":2}] with count 2 and
    // leftOut 2: the 3 and the cut line.
    size_t count = 0;
    size_t leftOut = 0;
    auto append = [&](std::string_view object) {
        out += count == 0 ? '[' : ',';
        out += object;
        ++count;
    };
    for (const std::string& line : lines)
    {
        simdjson::dom::element root;
        if (parser.parse(line).get(root) != simdjson::SUCCESS)
        {
            ++leftOut;
            continue;
        }
        if (root.type() == simdjson::dom::element_type::OBJECT)
        {
            append(line);
            continue;
        }
        simdjson::dom::array array;
        if (root.get_array().get(array) != simdjson::SUCCESS)
        {
            ++leftOut;
            continue;
        }
        for (simdjson::dom::element item : array)
        {
            // Written out from the parsed element, since the line's own text also holds the array
            // around it.
            if (item.type() == simdjson::dom::element_type::OBJECT)
                append(simdjson::minify(item));
            else
                ++leftOut;
        }
    }
    // With no object found, not even the opening bracket was written, so the text stays empty.
    if (count > 0)
        out += ']';
    if (leftOut > 0)
        OSLogger::Log("WARNING: " + std::to_string(leftOut) + " stored metric line(s) are not JSON objects and are left out of the batch",
                      OSLogger::LogType::LOG_WARN);
    return count;
}

std::optional<std::vector<Metric>> IMetricBuffer::ReadMetrics(const std::vector<std::string>& lines, bool skipUnreadable)
{
    simdjson::dom::parser parser;
    std::vector<Metric> metrics;
    for (const std::string& line : lines)
    {
        // The first character alone decides the form: a line starting with "[" that fails as a
        // list is not tried as a single metric.
        if (!line.empty() && line.front() == '[')
        {
            if (std::optional<std::vector<Metric>> list = MetricConverter::ReadJsonList(parser, line))
            {
                for (Metric& metric : *list)
                    metrics.push_back(std::move(metric));
                continue;
            }
        }
        else if (std::optional<Metric> metric = MetricConverter::ReadJson(parser, line))
        {
            metrics.push_back(std::move(*metric));
            continue;
        }
        if (!skipUnreadable)
        {
            OSLogger::Log("a stored metric line cannot be read; the read is given up", OSLogger::LogType::LOG_ERROR);
            return std::nullopt;
        }
    }
    // No lines, or only skipped ones, give an empty list; none is kept for a read that was given
    // up.
    return metrics;
}

}  // namespace Kelvane
