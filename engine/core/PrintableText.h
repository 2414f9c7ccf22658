#pragma once

#include <string>
#include <string_view>

namespace QuorvEngine {

// Outside text made safe for one log line: a backslash and a double quote are escaped, line breaks,
// tabs and backspaces read as \n, \r, \t and \b, and every other control character (C1 ones too),
// DEL and any byte that is not part of well-formed UTF-8 as \xHH. Well-formed UTF-8 letters stay as
// they are. Every log line that shows text from a file, a server or a script goes through this, so no
// byte of it can move the terminal's cursor, recolour it or forge a line of its own.
std::string PrintableText(std::string_view text);

// The same, with the characters that print as nothing or as a plain space escaped as \uXXXX (or
// \UXXXXXXXX) too: no-break and other wide spaces, zero-width characters, direction marks and
// embeddings, the byte-order mark, variation selectors and tags. For a value refused for what it
// holds (a version, a path), which must not print like a valid one.
std::string PrintableExactText(std::string_view text);

// The same, between double quotes.
std::string QuotedPrintable(std::string_view text);

}  // namespace QuorvEngine
