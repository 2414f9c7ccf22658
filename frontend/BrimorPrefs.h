#pragma once

// The game's preference groups and their defaults.
class BrimorPrefs
{
public:
    // Records the default preferences while applying every settings group, then re-applies them
    // whenever preferences load.
    static void InitDefaults();
};
