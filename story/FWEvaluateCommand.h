#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "story/FWExecutableCommand.h"

// The keyword command: a list of words that opens a screen, starts a tutorial, requests the mode
// header, sets a flag or, when no keyword matches, fires a named story event with the first word as
// its key and the rest as its parameter.
class FWEvaluateCommand : public FWExecutableCommand
{
    QUORV_TYPE(FWEvaluateCommand, FWExecutableCommand)

public:
    static constexpr std::string_view c_modeHeader = "modeheader";
    static constexpr std::string_view c_triggerModeheader = "triggermodeheader";
    static constexpr std::string_view c_newDialog = "dialogunlocked";
    static constexpr std::string_view c_refreshFreeroam = "refreshfreeroam";
    static constexpr std::string_view c_journal = "journal";
    static constexpr std::string_view c_sms = "sms";
    static constexpr std::string_view c_open = "open";
    static constexpr std::string_view c_phone = "phone";
    static constexpr std::string_view c_show = "show";
    static constexpr std::string_view c_hide = "hide";
    static constexpr std::string_view c_burnerSMS = "burner";
    static constexpr std::string_view c_tutorial1 = "tutorial1";
    static constexpr std::string_view c_tutorial2 = "tutorial2";
    static constexpr std::string_view c_tutorial3 = "tutorial3";
    static constexpr std::string_view c_tutorial4 = "tutorial4";
    static constexpr std::string_view c_tutorial5 = "tutorial5";
    static constexpr std::string_view c_tutorial6 = "tutorial6";
    static constexpr std::string_view c_tutorial7 = "tutorial7";
    static constexpr std::string_view c_tutorial8 = "tutorial8";
    static constexpr std::string_view c_tutorial9 = "tutorial9";
    static constexpr std::string_view c_tutorial10 = "tutorial10";
    static constexpr std::string_view c_tutorial11 = "tutorial11";
    static constexpr std::string_view c_tutorialTelescope = "tutorial_telescope";
    static constexpr std::string_view c_tutorialClose = "tutorial_close";
    static constexpr std::string_view c_minorChoice = "minorchoice";
    static constexpr std::string_view c_setFlag = "setflag";
    static constexpr std::string_view c_resetHintTimer = "resethinttimer";

    // The stored form cannot tell an absent list from an empty one; both count as absent.
    std::vector<std::string> flags;

    void Do(GameStateModel* model) override;
    // Whether the list holds that word as a whole element (exact letter case).
    bool HasFlag(std::string_view keyword) const;

protected:
    // What a command without keywords does: nothing here.
    virtual void DoWithoutFlags() {}
    // Sets the game mode manager's request, so the next mode header plays its voice line.
    static void RequestModeHeader();

private:
    void OpenScreen() const;
    void SetFlagFromList() const;
    void ResetHintTimer() const;
    void FireStoryEvent() const;
};
