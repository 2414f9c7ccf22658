#include "foundation/text/LanguageCode.h"

#include <array>

namespace {

// Indexed by value; the enumeration's values are its positions, so one table serves both directions.
constexpr std::array<std::string_view, c_languageCodeCount> c_names = {
    "N", "AA", "AB", "AF", "AM", "AR", "AS", "AY", "AZ", "BA", "BE", "BG", "BH", "BI", "BN", "BO", "BR",
    "CA", "CO", "CS", "CY", "DA", "DE", "DZ", "EL", "EN", "EO", "ES", "ES_MX", "ET", "EU", "FA", "FI", "FJ",
    "FO", "FR", "FY", "GA", "GD", "GL", "GN", "GU", "HA", "HI", "HE", "HR", "HU", "HY", "IA", "ID", "IE",
    "IK", "IN", "IS", "IT", "IU", "IW", "JA", "JI", "JW", "KA", "KK", "KL", "KM", "KN", "KO", "KS", "KU",
    "KY", "LA", "LN", "LO", "LT", "LV", "MG", "MI", "MK", "ML", "MN", "MO", "MR", "MS", "MT", "MY", "NA",
    "NE", "NL", "NO", "OC", "OM", "OR", "PA", "PL", "PS", "PT", "QU", "RM", "RN", "RO", "RU", "RW", "SA",
    "SD", "SG", "SH", "SI", "SK", "SL", "SM", "SN", "SO", "SQ", "SR", "SS", "ST", "SU", "SV", "SW", "TA",
    "TE", "TG", "TH", "TI", "TK", "TL", "TN", "TO", "TR", "TS", "TT", "TW", "UG", "UK", "UR", "UZ", "VI",
    "VO", "WO", "XH", "YI", "YO", "ZA", "ZH", "ZH_HANS", "ZU",
};

bool EqualsIgnoreCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
    {
        char x = a[i] >= 'a' && a[i] <= 'z' ? static_cast<char>(a[i] - 'a' + 'A') : a[i];
        char y = b[i] >= 'a' && b[i] <= 'z' ? static_cast<char>(b[i] - 'a' + 'A') : b[i];
        if (x != y)
            return false;
    }
    return true;
}

}  // namespace

std::string_view LanguageCodeName(LanguageCode code)
{
    int32_t value = static_cast<int32_t>(code);
    if (value < 0 || value >= c_languageCodeCount)
        return {};
    return c_names[static_cast<size_t>(value)];
}

std::optional<LanguageCode> ParseLanguageCode(std::string_view name)
{
    for (size_t i = 0; i < c_names.size(); ++i)
        if (EqualsIgnoreCase(c_names[i], name))
            return static_cast<LanguageCode>(i);
    return std::nullopt;
}
