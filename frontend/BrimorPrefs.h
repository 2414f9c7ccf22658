#pragma once

// The game's preference groups and their defaults.
class BrimorPrefs
{
public:
    // Records the default preferences while applying every settings group, then re-applies them
    // whenever the preferences load. So far the only group is the current save slot.
    static void InitDefaults();
    // The stored values are in place (again): every settings group applies them.
    static void CalledOnPrefsChange();
};
