#pragma once

#include <string_view>

// The journal's diary tab. So far only what story commands ask of it; the tab itself comes with the
// journal screens, and until then the request is only recorded.
class DiaryTabUI
{
public:
    // Marks the journal entry of that node name (letter case ignored) as shown.
    static void JournalPageUnlocked(std::string_view dataScriptName);
    // Pages were added to the journal: the diary re-sorts its journal and dream pages.
    static void PagesAdded();
    // Turns the diary to the page of that node name (letter case ignored).
    static void SetCurrentPageFromDataScriptName(std::string_view dataScriptName);
};
