#pragma once

// The game's preferences: the start-up defaults of every player option and their re-apply.
class BrimorPrefs
{
public:
    // Once at start-up, before any saved preferences load: records the default of every option
    // (the render options excepted) while applying it, then re-applies the options whenever the
    // preferences load.
    static void InitDefaults();
    // The stored values are in place (again): screen scale, brightness, audio, subtitles, controls
    // and key bindings re-apply them.
    static void CalledOnPrefsChange();
    // A first run needs nothing beyond the defaults; nothing calls it.
    static void InitFirstTimeRun() {}
};
