#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace BrimorContent {

// One key and its text, as the sheet holds them (before the game turns its escapes).
struct SheetEntry
{
    std::string key;
    std::string text;
};

// The readable source of a localisation sheet: one UTF-8 text file per sheet and language, kept as
//     content/Localization/<LANGUAGE CODE>/<sheet name>.txt      e.g. content/Localization/DE/global.txt
// and built into StreamingAssets/Localization/<LANGUAGE CODE>/<sheet name lower-cased>.lsb.
//
// One entry a line, in sheet order:
//     GLOBAL_CODE_OKAY = Okay
// The key is what stands before the first "=", without surrounding blanks; the text is everything after
// it, less one space right after the "=". Blank lines, and lines whose first character is "#", are
// skipped. A key written twice keeps its last text, as in the game.
//
// Texts are stored as written, so the game's own escapes are written as the game reads them:
// \n (or \r, \N, \R) for a line break, "" for a double quote. The one escape of this form is \u{HEX},
// a character by its code point, for what a line cannot hold; the dump writes it for control
// characters, for trailing blanks and for a literal "\u{" (as \u{5C}u{), so a dump reads back to the
// same sheet.
bool ParseSheetSource(std::string_view source, std::vector<SheetEntry>& entries, std::string& error);
std::string FormatSheetSource(const std::vector<SheetEntry>& entries);

}  // namespace BrimorContent
