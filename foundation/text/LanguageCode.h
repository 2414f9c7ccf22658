#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/reflect/TypeBuilder.h"

// The languages a text can be in. The member names, not the numbers, are the durable form: they are
// what the language preference stores and what names the language folders of the packaged data.
// N is "no language".
enum class LanguageCode : int32_t
{
    N = 0, AA = 1, AB = 2, AF = 3, AM = 4, AR = 5, AS = 6, AY = 7, AZ = 8, BA = 9, BE = 10, BG = 11, BH = 12,
    BI = 13, BN = 14, BO = 15, BR = 16, CA = 17, CO = 18, CS = 19, CY = 20, DA = 21, DE = 22, DZ = 23,
    EL = 24, EN = 25, EO = 26, ES = 27, ES_MX = 28, ET = 29, EU = 30, FA = 31, FI = 32, FJ = 33, FO = 34,
    FR = 35, FY = 36, GA = 37, GD = 38, GL = 39, GN = 40, GU = 41, HA = 42, HI = 43, HE = 44, HR = 45,
    HU = 46, HY = 47, IA = 48, ID = 49, IE = 50, IK = 51, IN = 52, IS = 53, IT = 54, IU = 55, IW = 56,
    JA = 57, JI = 58, JW = 59, KA = 60, KK = 61, KL = 62, KM = 63, KN = 64, KO = 65, KS = 66, KU = 67,
    KY = 68, LA = 69, LN = 70, LO = 71, LT = 72, LV = 73, MG = 74, MI = 75, MK = 76, ML = 77, MN = 78,
    MO = 79, MR = 80, MS = 81, MT = 82, MY = 83, NA = 84, NE = 85, NL = 86, NO = 87, OC = 88, OM = 89,
    OR = 90, PA = 91, PL = 92, PS = 93, PT = 94, QU = 95, RM = 96, RN = 97, RO = 98, RU = 99, RW = 100,
    SA = 101, SD = 102, SG = 103, SH = 104, SI = 105, SK = 106, SL = 107, SM = 108, SN = 109, SO = 110,
    SQ = 111, SR = 112, SS = 113, ST = 114, SU = 115, SV = 116, SW = 117, TA = 118, TE = 119, TG = 120,
    TH = 121, TI = 122, TK = 123, TL = 124, TN = 125, TO = 126, TR = 127, TS = 128, TT = 129, TW = 130,
    UG = 131, UK = 132, UR = 133, UZ = 134, VI = 135, VO = 136, WO = 137, XH = 138, YI = 139, YO = 140,
    ZA = 141, ZH = 142, ZH_HANS = 143, ZU = 144,
};
QUORV_DECLARE_TYPE(LanguageCode)

constexpr int32_t c_languageCodeCount = 145;

// The member name ("EN", "ES_MX") from the type registry; empty for a value outside the enumeration.
std::string_view LanguageCodeName(LanguageCode code);

// The member whose name equals the text, ignoring case; nothing for any other text (numbers included:
// a stored number would not survive a reordering of the list).
std::optional<LanguageCode> ParseLanguageCode(std::string_view name);
