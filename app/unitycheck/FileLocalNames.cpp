/*
 * Turns source text into tokens that carry their line numbers, then walks them once, keeping a
 * stack of the open scopes and the tokens seen since the last boundary at namespace scope. At each
 * "{" there that opens no namespace, those tokens go to ParseFunctionHead, which judges them from
 * the right by pattern alone, with no knowledge of types. The stack is only as good as the braces
 * it is fed, which is why the tokenizer has to drop those inside literals, comments and directives
 * before the walk begins.
 */
#include "app/unitycheck/FileLocalNames.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <string_view>

namespace UnityCheck {

namespace {

struct Token {
    std::string text;
    int line = 0;
    bool identifier = false;
};

bool IsIdentifierStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '_'; }
bool IsIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// The text as tokens, without comments, string and character literals and preprocessor lines.
class Tokenizer {
public:
    explicit Tokenizer(const std::string& text) : m_text(text) {}

    // Can be called once per object: it moves the tokens out and leaves the position at the end of
    // the text.
    std::vector<Token> Run()
    {
        while (m_pos < m_text.size()) {
            const char c = m_text[m_pos];
            if (c == '\n') {
                ++m_line;
                ++m_pos;
                // Spaces and comments leave this flag set, so an indented "#" still starts a
                // directive; a token or a literal clears it.
                m_lineStart = true;
            } else if (std::isspace(static_cast<unsigned char>(c)) != 0) {
                ++m_pos;
            } else if (c == '#' && m_lineStart) {
                SkipDirective();
            } else if (Starts("//")) {
                // Stops on the newline rather than past it, so that the branch above counts the
                // line and marks the next line's start.
                SkipTo("\n", false);
            } else if (Starts("/*")) {
                m_pos += 2;
                SkipTo("*/", true);
            } else if (c == '"') {
                SkipString();
            } else if (c == '\'') {
                SkipCharacter();
            } else if (std::isdigit(static_cast<unsigned char>(c)) != 0) {
                SkipNumber();
            } else if (IsIdentifierStart(c)) {
                ReadIdentifier();
            } else {
                // Only these two pairs matter to ParseFunctionHead. Joining "->" also keeps its
                // ">" from counting as a closing angle bracket. Everything else comes as single
                // characters, so "&&" is two "&" tokens and ">>" two ">".
                const bool pair = Starts("::") || Starts("->");
                Add(m_text.substr(m_pos, pair ? 2 : 1), false);
                m_pos += pair ? 2 : 1;
            }
        }
        return std::move(m_tokens);
    }

private:
    // Needs m_pos to be no greater than the text's size, since compare throws beyond it; near the
    // end it compares the shorter remainder and yields false.
    bool Starts(std::string_view what) const { return m_text.compare(m_pos, what.size(), what) == 0; }

    void Add(std::string text, bool identifier)
    {
        m_tokens.push_back({std::move(text), m_line, identifier});
        m_lineStart = false;
    }

    void Advance(std::size_t end)
    {
        // Counts the newlines it jumps over, so a comment or raw string of several lines keeps the
        // later tokens' line numbers right.
        end = std::min(end, m_text.size());
        m_line += static_cast<int>(std::count(m_text.begin() + static_cast<std::ptrdiff_t>(m_pos),
                                              m_text.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
        m_pos = end;
    }

    // Up to what (past it when past is set, else onto it).
    void SkipTo(std::string_view what, bool past)
    {
        const std::size_t found = m_text.find(what, m_pos);
        Advance(found == std::string::npos ? m_text.size() : found + (past ? what.size() : 0));
    }

    // A preprocessor line with its continuations.
    void SkipDirective()
    {
        while (m_pos < m_text.size() && m_text[m_pos] != '\n') {
            // Steps past the backslash here and past the newline at the bottom of the loop, so the
            // newline does not end the directive.
            if (m_text[m_pos] == '\\' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '\n') {
                ++m_line;
                ++m_pos;
            } else if (Starts("/*")) {
                m_pos += 2;
                SkipTo("*/", true);
                // SkipTo already stands past the comment, which may have spanned lines; the step
                // below would lose a character.
                continue;
            }
            ++m_pos;
        }
    }

    void SkipQuoted(char quote)
    {
        ++m_pos;
        // A backslash takes the next character with it, so the escaped quote in "a\"b" does not
        // end the literal.
        while (m_pos < m_text.size() && m_text[m_pos] != quote && m_text[m_pos] != '\n')
            m_pos += m_text[m_pos] == '\\' ? 2 : 1;
        ++m_pos;
        m_lineStart = false;
    }

    void SkipString() { SkipQuoted('"'); }
    void SkipCharacter() { SkipQuoted('\''); }

    // R"delimiter( ... )delimiter"
    void SkipRawString()
    {
        const std::size_t open = m_text.find('(', m_pos);
        if (open == std::string::npos) {
            Advance(m_text.size());
            return;
        }
        // m_pos is on the quote. For R"x(a)x" the text between quote and parenthesis is "x", so
        // the closer sought is )x" and a plain quote or parenthesis inside the string ends
        // nothing.
        const std::string close = ")" + m_text.substr(m_pos + 1, open - m_pos - 1) + "\"";
        m_pos = open + 1;
        SkipTo(close, true);
        m_lineStart = false;
    }

    // Digits, letters, dots, digit separators and exponent signs.
    void SkipNumber()
    {
        while (m_pos < m_text.size()) {
            const char c = m_text[m_pos];
            const char previous = m_text[m_pos - 1];
            // The separator in 1'000 must be taken here, or it would open a character literal and
            // swallow the code after it. A sign belongs to the number only after an exponent
            // letter, as in 1e-5.
            if (IsIdentifierChar(c) || c == '.' ||
                (c == '\'' && m_pos + 1 < m_text.size() && IsIdentifierChar(m_text[m_pos + 1])) ||
                ((c == '+' || c == '-') && (previous == 'e' || previous == 'E' || previous == 'p' || previous == 'P')))
                ++m_pos;
            else
                break;
        }
        m_lineStart = false;
    }

    // A name, or the prefix of a literal (u8"", L'', R"()").
    void ReadIdentifier()
    {
        const std::size_t start = m_pos;
        while (m_pos < m_text.size() && IsIdentifierChar(m_text[m_pos]))
            ++m_pos;
        const std::string word = m_text.substr(start, m_pos - start);
        const bool prefix = word == "u8" || word == "u" || word == "U" || word == "L" || word == "R" || word == "u8R" ||
                            word == "uR" || word == "UR" || word == "LR";
        // Without a quote directly behind it, the word is an ordinary name, such as a variable
        // called L.
        if (prefix && m_pos < m_text.size() && (m_text[m_pos] == '"' || m_text[m_pos] == '\'')) {
            if (word.back() == 'R' && m_text[m_pos] == '"')
                SkipRawString();
            else
                SkipQuoted(m_text[m_pos]);
            return;
        }
        Add(word, true);
    }

    // Held by reference, so the text must outlive the tokenizer; the tokens own their copies.
    const std::string& m_text;
    std::size_t m_pos = 0;
    int m_line = 1;
    bool m_lineStart = true;
    std::vector<Token> m_tokens;
};

// Words that may stand before a parenthesis without naming a function. This is not the language's
// whole list: "class" and "const", for example, are absent.
bool IsKeyword(std::string_view word)
{
    static constexpr std::string_view c_keywords[] = {
        "alignas", "alignof", "catch", "co_await", "co_return", "co_yield", "decltype", "delete", "for", "if",
        "new", "noexcept", "operator", "requires", "return", "sizeof", "static_assert", "switch", "throw", "typeid",
        "while", "__attribute__", "__declspec", "void", "bool", "char", "int", "long", "short", "float", "double",
        "unsigned", "signed", "auto"};
    return std::find(std::begin(c_keywords), std::end(c_keywords), word) != std::end(c_keywords);
}

// A macro's name by convention: capitals, digits and underscores only (four or more of them: TEST is
// one, a helper called M is not).
bool LooksLikeMacro(std::string_view word)
{
    return word.size() >= 4 &&
           std::none_of(word.begin(), word.end(), [](char c) { return std::islower(static_cast<unsigned char>(c)) != 0; });
}

// The index of the bracket matching the closing one at close, looking back; npos when there is none.
std::size_t MatchingOpen(const std::vector<Token>& tokens, std::size_t close, std::string_view open, std::string_view closing)
{
    int depth = 0;
    // Starts on the closing bracket itself, which brings depth to 1. For "( a ( ) )" with close at
    // 4, depth goes 1, 2, 1, 0 and the result is 0. The decrement inside the condition lets the
    // unsigned index reach 0 without wrapping.
    for (std::size_t i = close + 1; i-- > 0;) {
        if (tokens[i].text == closing)
            ++depth;
        else if (tokens[i].text == open && --depth == 0)
            return i;
    }
    return std::string::npos;
}

// The name is an index into the tokens given to ParseFunctionHead, so it is valid only until that
// head is cleared.
struct FunctionHead {
    std::size_t name = 0;
    bool isStatic = false;
};

// Whether the tokens before a "{" at namespace scope head a function definition whose name is its
// own (not A::f), and where its name is.
bool ParseFunctionHead(const std::vector<Token>& head, FunctionHead& result)
{
    // A trailing return type ends the head: "auto f() -> T".
    std::size_t end = head.size();
    int depth = 0;
    for (std::size_t i = 0; i < head.size(); ++i) {
        const std::string& t = head[i].text;
        depth += t == "(" ? 1 : t == ")" ? -1 : 0;
        // An arrow inside parentheses belongs to an argument and must not cut the head short.
        if (depth == 0 && t == "->") {
            end = i;
            break;
        }
    }
    // Past what may follow the parameters: qualifiers, noexcept (...), attributes.
    std::size_t i = end;
    while (i > 0) {
        const std::string& t = head[i - 1].text;
        if (t == "const" || t == "volatile" || t == "noexcept" || t == "override" || t == "final" || t == "mutable" || t == "&" ||
            t == "try") {
            --i;
        } else if (t == "]") {
            const std::size_t open = MatchingOpen(head, i - 1, "[", "]");
            if (open == std::string::npos)
                return false;
            i = open;
        } else if (t == ")") {
            const std::size_t open = MatchingOpen(head, i - 1, "(", ")");
            if (open == std::string::npos || open == 0)
                return false;
            const std::string& before = head[open - 1].text;
            // Any other word before the "(" means this is the parameter list, so i stays just past
            // its ")".
            if (before != "noexcept" && before != "throw" && before != "__attribute__")
                break;
            i = open - 1;
        } else {
            // Ends here for heads such as "struct A" or "int x[] =", which have no parameter list
            // at their right end.
            return false;
        }
    }
    if (i == 0 || head[i - 1].text != ")")
        return false;
    // For "static int f ( int a ) const", i has gone from 8 to 7, the ")" is at 6 and open is 3,
    // which makes token 2, "f", the name and token 1, "int", the one before it.
    const std::size_t open = MatchingOpen(head, i - 1, "(", ")");
    if (open == std::string::npos || open < 2)  // a return type comes first
        return false;
    const Token& name = head[open - 1];
    if (!name.identifier || IsKeyword(name.text) || LooksLikeMacro(name.text))
        return false;
    const std::string& before = head[open - 2].text;
    if (before == "::" || before == "~")  // a member's or another namespace's, a destructor
        return false;
    depth = 0;
    bool isStatic = false;
    // Looks only at the tokens before the name, and outside template and other brackets.
    for (std::size_t k = 0; k + 1 < open; ++k) {
        const std::string& t = head[k].text;
        depth += t == "(" || t == "<" ? 1 : t == ")" || t == ">" ? -1 : 0;
        isStatic = isStatic || (depth == 0 && t == "static");
    }
    result.name = open - 1;
    result.isStatic = isStatic;
    return true;
}

}  // namespace

std::vector<FileLocalFunction> FindFileLocalFunctions(const std::string& text)
{
    enum class Kind { kNamespace, kUnnamed, kOther };
    struct Scope {
        Kind kind;
        std::string name;
    };
    const std::vector<Token> tokens = Tokenizer(text).Run();
    std::vector<Scope> scopes;
    std::vector<Token> head;  // since the last ";", "{" or "}" at namespace scope
    int parentheses = 0;      // braces inside them (a default argument's "{}") open no scope
    std::vector<FileLocalFunction> found;

    const auto atNamespaceScope = [&scopes] { return scopes.empty() || scopes.back().kind != Kind::kOther; };
    // Looks at the whole stack, because a named namespace nested in an unnamed one is still local
    // to the file.
    const auto inUnnamed = [&scopes] {
        return std::any_of(scopes.begin(), scopes.end(), [](const Scope& s) { return s.kind == Kind::kUnnamed; });
    };
    // Unnamed namespaces add nothing: B inside an unnamed namespace inside A gives "A::B".
    const auto scopeName = [&scopes] {
        std::string name;
        for (const Scope& s : scopes)
            if (s.kind == Kind::kNamespace)
                name += (name.empty() ? "" : "::") + s.name;
        return name;
    };

    for (const Token& token : tokens) {
        // Has to come before the parentheses are counted: those in a body must alter neither the
        // count nor the head.
        if (!atNamespaceScope()) {
            // Inside a class or a function: only the braces count, to find its end.
            if (token.text == "{")
                scopes.push_back({Kind::kOther, {}});
            else if (token.text == "}")
                scopes.pop_back();
            continue;
        }
        if (token.text == "(" || token.text == ")") {
            parentheses += token.text == "(" ? 1 : -1;
            head.push_back(token);
            continue;
        }
        // Commas, names and also a ";" or brace within parentheses stay part of the head.
        if (parentheses > 0 || (token.text != "{" && token.text != "}" && token.text != ";")) {
            head.push_back(token);
            continue;
        }
        if (token.text == "{") {
            // A "using namespace" line never gets here as a head, since its ";" has cleared it.
            const auto keyword = std::find_if(head.begin(), head.end(), [](const Token& t) { return t.text == "namespace"; });
            FunctionHead function;
            if (keyword != head.end()) {
                // The tokens after the keyword are joined, so "namespace A::B" becomes a single
                // scope named "A::B", closed by a single brace.
                std::string name;
                for (auto it = keyword + 1; it != head.end(); ++it)
                    name += it->text;
                scopes.push_back({name.empty() ? Kind::kUnnamed : Kind::kNamespace, name});
            } else {
                // A function's body, or a class's, an enumeration's, an initialiser's: none is looked into.
                if (ParseFunctionHead(head, function) && (inUnnamed() || function.isStatic))
                    found.push_back({scopeName(), head[function.name].text, head[function.name].line});
                // Pushed whether or not a function was found, so that the matching "}" pops this
                // scope and not the namespace around it.
                scopes.push_back({Kind::kOther, {}});
            }
        } else if (token.text == "}" && !scopes.empty()) {
            scopes.pop_back();
        }
        head.clear();
    }
    return found;
}

}  // namespace UnityCheck
