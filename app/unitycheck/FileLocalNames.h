#pragma once

// The functions a source file defines for itself alone, found in its text.

#include <string>
#include <vector>

namespace UnityCheck {

struct FileLocalFunction {
    std::string scope;  // the named namespaces around it, "A::B"; empty at the top
    std::string name;
    int line = 0;
};

// Every function the text defines in an unnamed namespace, or declares static at namespace scope, in
// the order of the text (an overloaded helper once per definition). The text is read as tokens, not
// compiled: comments, literals and preprocessor lines are passed over, class and function bodies are
// not looked into, and what looks like a macro's use (a name in capitals before its parentheses, as in
// TEST_F) is no function.
std::vector<FileLocalFunction> FindFileLocalFunctions(const std::string& text);

}  // namespace UnityCheck
