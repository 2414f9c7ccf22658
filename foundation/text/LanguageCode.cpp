/*
 * Links language codes to their names in the type registry and converts between the two. The
 * registration block fills a table of names and numbers; LanguageCodeName searches it by number
 * and ParseLanguageCode walks it by text. Both directions share that table, so a name handed out
 * by the one is understood by the other. OmbrelLanguage takes its sheet folder and its stored
 * preference from these names.
 */
#include "foundation/text/LanguageCode.h"
#include "engine/core/InvariantText.h"

// A new enumerator needs an entry here as well as in the header. Without one its name comes back
// empty, so the language folder path would end at "Localization/" and its name could not be
// parsed. Changing a string here has a similar reach: the folder looked for changes with it, and a
// preference stored under the old spelling no longer matches.
QUORV_REGISTER_ENUM(LanguageCode, "LanguageCode")
{
    // The numbers come from the enumerators themselves, so renumbering the header needs no edit
    // here; ES_MX is registered with whatever value it has there, now 28.
    type.Add("N", LanguageCode::N).Add("AA", LanguageCode::AA).Add("AB", LanguageCode::AB)
        .Add("AF", LanguageCode::AF).Add("AM", LanguageCode::AM).Add("AR", LanguageCode::AR)
        .Add("AS", LanguageCode::AS).Add("AY", LanguageCode::AY).Add("AZ", LanguageCode::AZ)
        .Add("BA", LanguageCode::BA).Add("BE", LanguageCode::BE).Add("BG", LanguageCode::BG)
        .Add("BH", LanguageCode::BH).Add("BI", LanguageCode::BI).Add("BN", LanguageCode::BN)
        .Add("BO", LanguageCode::BO).Add("BR", LanguageCode::BR).Add("CA", LanguageCode::CA)
        .Add("CO", LanguageCode::CO).Add("CS", LanguageCode::CS).Add("CY", LanguageCode::CY)
        .Add("DA", LanguageCode::DA).Add("DE", LanguageCode::DE).Add("DZ", LanguageCode::DZ)
        .Add("EL", LanguageCode::EL).Add("EN", LanguageCode::EN).Add("EO", LanguageCode::EO)
        .Add("ES", LanguageCode::ES).Add("ES_MX", LanguageCode::ES_MX).Add("ET", LanguageCode::ET)
        .Add("EU", LanguageCode::EU).Add("FA", LanguageCode::FA).Add("FI", LanguageCode::FI)
        .Add("FJ", LanguageCode::FJ).Add("FO", LanguageCode::FO).Add("FR", LanguageCode::FR)
        .Add("FY", LanguageCode::FY).Add("GA", LanguageCode::GA).Add("GD", LanguageCode::GD)
        .Add("GL", LanguageCode::GL).Add("GN", LanguageCode::GN).Add("GU", LanguageCode::GU)
        .Add("HA", LanguageCode::HA).Add("HI", LanguageCode::HI).Add("HE", LanguageCode::HE)
        .Add("HR", LanguageCode::HR).Add("HU", LanguageCode::HU).Add("HY", LanguageCode::HY)
        .Add("IA", LanguageCode::IA).Add("ID", LanguageCode::ID).Add("IE", LanguageCode::IE)
        .Add("IK", LanguageCode::IK).Add("IN", LanguageCode::IN).Add("IS", LanguageCode::IS)
        .Add("IT", LanguageCode::IT).Add("IU", LanguageCode::IU).Add("IW", LanguageCode::IW)
        .Add("JA", LanguageCode::JA).Add("JI", LanguageCode::JI).Add("JW", LanguageCode::JW)
        .Add("KA", LanguageCode::KA).Add("KK", LanguageCode::KK).Add("KL", LanguageCode::KL)
        .Add("KM", LanguageCode::KM).Add("KN", LanguageCode::KN).Add("KO", LanguageCode::KO)
        .Add("KS", LanguageCode::KS).Add("KU", LanguageCode::KU).Add("KY", LanguageCode::KY)
        .Add("LA", LanguageCode::LA).Add("LN", LanguageCode::LN).Add("LO", LanguageCode::LO)
        .Add("LT", LanguageCode::LT).Add("LV", LanguageCode::LV).Add("MG", LanguageCode::MG)
        .Add("MI", LanguageCode::MI).Add("MK", LanguageCode::MK).Add("ML", LanguageCode::ML)
        .Add("MN", LanguageCode::MN).Add("MO", LanguageCode::MO).Add("MR", LanguageCode::MR)
        .Add("MS", LanguageCode::MS).Add("MT", LanguageCode::MT).Add("MY", LanguageCode::MY)
        .Add("NA", LanguageCode::NA).Add("NE", LanguageCode::NE).Add("NL", LanguageCode::NL)
        .Add("NO", LanguageCode::NO).Add("OC", LanguageCode::OC).Add("OM", LanguageCode::OM)
        .Add("OR", LanguageCode::OR).Add("PA", LanguageCode::PA).Add("PL", LanguageCode::PL)
        .Add("PS", LanguageCode::PS).Add("PT", LanguageCode::PT).Add("QU", LanguageCode::QU)
        .Add("RM", LanguageCode::RM).Add("RN", LanguageCode::RN).Add("RO", LanguageCode::RO)
        .Add("RU", LanguageCode::RU).Add("RW", LanguageCode::RW).Add("SA", LanguageCode::SA)
        .Add("SD", LanguageCode::SD).Add("SG", LanguageCode::SG).Add("SH", LanguageCode::SH)
        .Add("SI", LanguageCode::SI).Add("SK", LanguageCode::SK).Add("SL", LanguageCode::SL)
        .Add("SM", LanguageCode::SM).Add("SN", LanguageCode::SN).Add("SO", LanguageCode::SO)
        .Add("SQ", LanguageCode::SQ).Add("SR", LanguageCode::SR).Add("SS", LanguageCode::SS)
        .Add("ST", LanguageCode::ST).Add("SU", LanguageCode::SU).Add("SV", LanguageCode::SV)
        .Add("SW", LanguageCode::SW).Add("TA", LanguageCode::TA).Add("TE", LanguageCode::TE)
        .Add("TG", LanguageCode::TG).Add("TH", LanguageCode::TH).Add("TI", LanguageCode::TI)
        .Add("TK", LanguageCode::TK).Add("TL", LanguageCode::TL).Add("TN", LanguageCode::TN)
        .Add("TO", LanguageCode::TO).Add("TR", LanguageCode::TR).Add("TS", LanguageCode::TS)
        .Add("TT", LanguageCode::TT).Add("TW", LanguageCode::TW).Add("UG", LanguageCode::UG)
        .Add("UK", LanguageCode::UK).Add("UR", LanguageCode::UR).Add("UZ", LanguageCode::UZ)
        .Add("VI", LanguageCode::VI).Add("VO", LanguageCode::VO).Add("WO", LanguageCode::WO)
        .Add("XH", LanguageCode::XH).Add("YI", LanguageCode::YI).Add("YO", LanguageCode::YO)
        .Add("ZA", LanguageCode::ZA).Add("ZH", LanguageCode::ZH).Add("ZH_HANS", LanguageCode::ZH_HANS)
        .Add("ZU", LanguageCode::ZU);
}

namespace {

using QuorvEngine::EqualsIgnoreCase;

}  // namespace

// The view refers to the name held by the registry entry and is no copy, so the call builds no
// string. Code that needs its own text makes one, as TrySetLanguage does.
std::string_view LanguageCodeName(LanguageCode code)
{
    // The null pointer carries nothing but its type, which selects the type information of
    // LanguageCode. The code is widened to 64 bits for the search: EN goes in as 25 and finds the
    // entry "EN".
    const QuorvEngine::EnumEntry* entry = QuorvTypeOf(static_cast<LanguageCode*>(nullptr)).FindEnumEntry(static_cast<int64_t>(code));
    // A number with no entry, such as 145 or -1, gives an empty view. That differs from "no
    // language", whose name is "N".
    return entry == nullptr ? std::string_view() : std::string_view(entry->name);
}

// Compares whole names in registration order and returns the first match: "es_mx" gives ES_MX,
// while "ES_M" and "28" give nothing.
std::optional<LanguageCode> ParseLanguageCode(std::string_view name)
{
    // Names only, ignoring case: the registry's own parser also takes numbers, which a stored
    // preference must not be (the names are the durable form).
    for (const QuorvEngine::EnumEntry& entry : QuorvTypeOf(static_cast<LanguageCode*>(nullptr)).enumEntries)
        if (EqualsIgnoreCase(entry.name, name))
            return static_cast<LanguageCode>(entry.value);
    // No match is kept apart from LanguageCode::N: the text "N" parses successfully to N, so a
    // caller can tell "no language" from unknown text.
    return std::nullopt;
}
