/*
 * Walks JSON text by recursive descent and answers the byte offset where it stops being one value,
 * or turns an offset into a line and column for messages. Each parsing method of Scan tests the
 * byte at the shared cursor m_at, moves past what it accepts and answers whether its piece was
 * well formed. On false the cursor is left at the fault and callers pass the false up without
 * touching it, so Run can return m_at as it is. Members whose value is a string go to the visitor
 * during the walk.
 */
#include "foundation/json/JsonSyntaxScanner.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace DataEditor {

namespace {

class Scan
{
public:
    Scan(std::string_view text, size_t maxDepth, const JsonSyntaxScanner::StringMemberVisitor& visitor)
        : m_text(text), m_maxDepth(maxDepth), m_visitor(visitor)
    {
    }

    size_t Run()
    {
        SkipSpace();
        if (!Value(0))
            return m_at;
        // A good value followed by more text is a fault too: "1 2" gives 2, and "01" gives 1,
        // since a number ends after a leading zero.
        SkipSpace();
        return m_at == m_text.size() ? JsonSyntaxScanner::c_whole : m_at;
    }

private:
    bool AtEnd() const { return m_at >= m_text.size(); }
    // Answers 0 past the end, as a zero byte in the text would too; AtEnd tells the two apart.
    unsigned char Peek() const { return AtEnd() ? 0 : static_cast<unsigned char>(m_text[m_at]); }

    void SkipSpace()
    {
        while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r'))
            ++m_at;
    }

    bool Expect(char c)
    {
        if (Peek() != static_cast<unsigned char>(c) || AtEnd())
            return false;
        ++m_at;
        return true;
    }

    bool Value(size_t depth)
    {
        switch (Peek())
        {
        case '{': return Object(depth + 1);
        case '[': return Array(depth + 1);
        case '"': return String();
        case 't': return Word("true");
        case 'f': return Word("false");
        case 'n': return Word("null");
        // Whatever starts no other value is tried as a number, which fails without moving when it
        // is neither a sign nor a digit.
        default: return Number();
        }
    }

    bool Word(std::string_view word)
    {
        for (char c : word)
            if (!Expect(c))
                return false;
        return true;
    }

    bool Digits()
    {
        const size_t start = m_at;
        while (Peek() >= '0' && Peek() <= '9' && !AtEnd())
            ++m_at;
        return m_at > start;
    }

    bool Number()
    {
        // The sign is optional, so the answer is not looked at.
        Expect('-');
        if (Peek() == '0' && !AtEnd())
            ++m_at;
        else if (!Digits())
            return false;
        if (Expect('.') && !Digits())
            return false;
        if (Peek() == 'e' || Peek() == 'E')
        {
            ++m_at;
            if (Peek() == '+' || Peek() == '-')
                ++m_at;
            if (!Digits())
                return false;
        }
        return true;
    }

    static bool Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

    // One UTF-8 sequence of two to four bytes starting at m_at, no overlong forms or surrogates.
    bool Utf8Sequence()
    {
        const unsigned char lead = Peek();
        size_t length = 0;
        uint32_t low = 0;
        if (lead >= 0xC2 && lead <= 0xDF)
            length = 2, low = 0x80;
        else if (lead >= 0xE0 && lead <= 0xEF)
            length = 3, low = 0x800;
        else if (lead >= 0xF0 && lead <= 0xF4)
            length = 4, low = 0x10000;
        else
            return false;
        // The cursor moves only once the whole sequence has passed, so a bad one is reported at
        // its lead byte.
        if (m_text.size() - m_at < length)
            return false;
        // Keeps the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for four.
        uint32_t code = lead & (0x7F >> length);
        for (size_t i = 1; i < length; ++i)
        {
            const auto c = static_cast<unsigned char>(m_text[m_at + i]);
            if (!Continuation(c))
                return false;
            code = (code << 6) | (c & 0x3F);
        }
        if (code < low || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        m_at += length;
        return true;
    }

    bool String()
    {
        ++m_at;  // the opening quotation mark
        while (!AtEnd())
        {
            const unsigned char c = Peek();
            if (c == '"')
            {
                ++m_at;
                return true;
            }
            if (c < 0x20)
                return false;
            if (c >= 0x80)
            {
                if (!Utf8Sequence())
                    return false;
                continue;
            }
            ++m_at;
            if (c != '\\')
                continue;
            const unsigned char escaped = Peek();
            // The cursor is already past the backslash, so the fault falls on the character after
            // it.
            if (AtEnd() || std::string_view("\"\\/bfnrtu").find(static_cast<char>(escaped)) == std::string_view::npos)
                return false;
            ++m_at;
            if (escaped == 'u')
                for (int i = 0; i < 4; ++i, ++m_at)
                    if (AtEnd() || !std::isxdigit(Peek()))
                        return false;
        }
        return false;
    }

    bool Object(size_t depth)
    {
        // Tested before the bracket is passed, so the fault is the bracket itself: with a limit of
        // 1, "[[1]]" gives 1. The limit also bounds the recursion.
        if (depth > m_maxDepth)
            return false;
        ++m_at;
        SkipSpace();
        if (Expect('}'))
            return true;
        while (true)
        {
            const size_t keyStart = m_at;
            if (Peek() != '"' || AtEnd() || !String())
                return false;
            // Leaves out both quotation marks: for "ab" with its opening mark at 0, m_at is 4 and
            // the length 4 - 0 - 2 = 2.
            const std::string_view key = m_text.substr(keyStart + 1, m_at - keyStart - 2);
            SkipSpace();
            if (!Expect(':'))
                return false;
            SkipSpace();
            const size_t valueStart = m_at;
            const bool isString = Peek() == '"' && !AtEnd();
            if (!Value(depth))
                return false;
            // Runs before the rest of the text is checked, so a visitor may have been handed
            // members of a text that then proves faulty. Members of nested objects arrive in text
            // order.
            if (isString && m_visitor)
                m_visitor(key, m_text.substr(valueStart + 1, m_at - valueStart - 2), valueStart);
            SkipSpace();
            if (Expect('}'))
                return true;
            if (!Expect(','))
                return false;
            // After a comma the loop demands another key, so {"a":1,} fails at offset 7, the
            // closing brace.
            SkipSpace();
        }
    }

    bool Array(size_t depth)
    {
        if (depth > m_maxDepth)
            return false;
        ++m_at;
        SkipSpace();
        if (Expect(']'))
            return true;
        while (true)
        {
            // An element has to follow each comma here as well: "[1,]" fails at offset 3.
            if (!Value(depth))
                return false;
            SkipSpace();
            if (Expect(']'))
                return true;
            if (!Expect(','))
                return false;
            SkipSpace();
        }
    }

    std::string_view m_text;
    size_t m_maxDepth;
    // Held by reference, so the visitor has to outlive the Scan; FirstFault uses its Scan within a
    // single expression.
    const JsonSyntaxScanner::StringMemberVisitor& m_visitor;
    size_t m_at = 0;
};

}  // namespace

size_t JsonSyntaxScanner::FirstFault(std::string_view text, size_t maxDepth, const StringMemberVisitor& visitor)
{
    return Scan(text, maxDepth, visitor).Run();
}

std::string JsonSyntaxScanner::SyntaxFinding(std::string_view text, size_t maxDepth)
{
    const size_t fault = FirstFault(text, maxDepth);
    return fault == c_whole ? std::string() : "not valid JSON at " + Place(text, fault);
}

std::string JsonSyntaxScanner::Place(std::string_view text, size_t offset)
{
    offset = std::min(offset, text.size());
    const std::string_view before = text.substr(0, offset);
    const size_t line = 1 + static_cast<size_t>(std::count(before.begin(), before.end(), '\n'));
    const size_t lineStart = before.rfind('\n');
    // For "a\nbc" and offset 3 the last line break before it is at 1, so the line starts at 2 and
    // the column is 1 + 3 - 2 = 2.
    const size_t column = 1 + offset - (lineStart == std::string_view::npos ? 0 : lineStart + 1);
    return "offset " + std::to_string(offset) + ", line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace DataEditor
