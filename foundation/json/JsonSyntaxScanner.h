#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace DataEditor {

// A plain walk over JSON text that finds where it stops being one JSON value, for messages a person
// can act on: the fast parser only says what went wrong, not where. It also hands out the members
// whose value is a string, with where each value starts, so that a checker can point at a bad name.
// Nothing is built; the text is only read.
class JsonSyntaxScanner
{
public:
    static constexpr size_t c_whole = static_cast<size_t>(-1);

    // Called for each "key": "value" member met, with the value's text as it stands (escapes kept)
    // and the offset of its opening quotation mark.
    using StringMemberVisitor = std::function<void(std::string_view key, std::string_view value, size_t offset)>;

    // The offset of the first byte at which the text stops being one JSON value (the text's length
    // when it ends too early), or c_whole when it is whole. Nesting deeper than maxDepth is a fault at
    // the bracket that goes too deep.
    static size_t FirstFault(std::string_view text, size_t maxDepth, const StringMemberVisitor& visitor = {});

    // "offset N, line L, column C" of a byte of the text; lines and columns count from 1, columns in
    // bytes.
    static std::string Place(std::string_view text, size_t offset);

    // "not valid JSON at offset N, line L, column C" for a text that is not one JSON value, or empty
    // when it is whole: what a checker says of a file whose reader only knows that it failed.
    static std::string SyntaxFinding(std::string_view text, size_t maxDepth);
};

}  // namespace DataEditor
