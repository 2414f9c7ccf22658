/*
 * Splits a comma-separated text into the prune list and hands out copies of that list, one mutex
 * guarding both.
 */
#include "online/MetricAppender.h"

namespace Kelvane {

void MetricAppender::SetPruneNames(std::optional<std::string_view> names)
{
    if (!names)
        return;
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;)
    {
        size_t comma = names->find(',', start);
        // "a,,b" gives "a", "" and "b"; an empty text gives one empty piece, not an empty list.
        pieces.emplace_back(names->substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    std::lock_guard lock(_pruneLocker);
    _pruneNames = std::move(pieces);
}

std::vector<std::string> MetricAppender::PruneNames() const
{
    std::lock_guard lock(_pruneLocker);
    return _pruneNames;
}

}  // namespace Kelvane
