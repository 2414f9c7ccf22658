#pragma once

#include <string_view>

// The journal's people tab. So far only what story commands ask of it; the tab itself comes with the
// journal screens, and until then the request is only recorded.
class PeopleTabUI
{
public:
    // Marks the character biography of that node name (letter case ignored) as shown.
    static void CharBioUnlocked(std::string_view dataScriptName);
};
