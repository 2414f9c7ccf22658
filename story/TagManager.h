#pragma once

// The table of linked tags by friendly name and the list of failed link-ups. A plain object owned by
// the game master; the tables fill once tagged story objects exist.
class TagManager
{
public:
    TagManager();
    // Empties both tables.
    void Initialize();
    void ClearTags();
};
