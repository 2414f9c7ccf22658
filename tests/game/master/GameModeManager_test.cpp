/*
 * Drives a standalone GameModeManager through mode changes and checks return values, the current
 * and previous modes, and which listeners hear what, in which order. Where listeners matter, a
 * test registers them first and then calls SetMode, which notifies them before it returns; they
 * append to a vector or bump a counter that the test compares afterwards. Two kinds of
 * notification are kept apart: a change carries the new and the previous mode, a re-entry carries
 * one mode. The last two tests alter the listener list from inside a running notification.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/master/GameModeManager.h"

namespace {

std::string Name(eGameMode mode)
{
    // The null pointer only passes the enum type to the registry lookup. The value is widened to
    // int64_t so that it can be matched to its registered name.
    return QuorvTypeOf(static_cast<eGameMode*>(nullptr)).EnumName(static_cast<int64_t>(mode));
}

// A listener that writes what it hears into a shared log.
struct Listener
{
    // Borrowed from the test and used unchecked by both methods, so it must be set before the
    // first notification.
    std::vector<std::string>* log = nullptr;
    std::string name;

    void Changed(eGameMode newMode, eGameMode previousMode)
    {
        log->push_back(name + " changed " + Name(newMode) + " from " + Name(previousMode));
    }
    void ReEntered(eGameMode mode) { log->push_back(name + " re-entered " + Name(mode)); }
};

}  // namespace

TEST(GameModeManagerTest, ModeNamesComeFromTheTypeRegistry)
{
    EXPECT_EQ(Name(eGameMode::kFreeRoam), "kFreeRoam");
    EXPECT_EQ(Name(eGameMode::kNone), "kNone");
}

TEST(GameModeManagerTest, ANewManagerIsInNoModeAndSettingNoneReEntersIt)
{
    GameModeManager modes;
    EXPECT_EQ(modes.CurrentMode(), eGameMode::kNone);
    EXPECT_EQ(modes.PreviousMode(), eGameMode::kNone);
    EXPECT_TRUE(modes.ShouldExecuteModeHeader());

    std::vector<std::string> log;
    Listener a{&log, "a"};
    modes.RegisterOnModeChanged(&a, &Listener::Changed);
    modes.RegisterOnModeReEnter(&a, &Listener::ReEntered);
    // False means that the mode did not change; kNone to kNone counts as a re-entry even on a
    // manager that was never set.
    EXPECT_FALSE(modes.SetMode(eGameMode::kNone));
    EXPECT_EQ(log, std::vector<std::string>{"a re-entered kNone"});
}

TEST(GameModeManagerTest, SettingTheCurrentModeAgainNotifiesOnlyReEnterAndMakesItThePreviousMode)
{
    GameModeManager modes;
    std::vector<std::string> log;
    Listener a{&log, "a"};
    modes.RegisterOnModeChanged(&a, &Listener::Changed);
    modes.RegisterOnModeReEnter(&a, &Listener::ReEntered);

    EXPECT_TRUE(modes.SetMode(eGameMode::kDialog));
    EXPECT_TRUE(modes.SetMode(eGameMode::kFreeRoam));
    EXPECT_EQ(modes.PreviousMode(), eGameMode::kDialog);
    // Takes current and previous from (kFreeRoam, kDialog) to (kFreeRoam, kFreeRoam).
    EXPECT_FALSE(modes.SetMode(eGameMode::kFreeRoam));
    EXPECT_EQ(modes.CurrentMode(), eGameMode::kFreeRoam);
    EXPECT_EQ(modes.PreviousMode(), eGameMode::kFreeRoam);
    // The dialogue mode is forgotten: going back re-enters free roam.
    EXPECT_FALSE(modes.SetModeToPrevious());

    // One entry for each of the four calls: two changes, the repeated SetMode, and
    // SetModeToPrevious.
    const std::vector<std::string> expected = {
        "a changed kDialog from kNone",
        "a changed kFreeRoam from kDialog",
        "a re-entered kFreeRoam",
        "a re-entered kFreeRoam",
    };
    EXPECT_EQ(log, expected);
}

TEST(GameModeManagerTest, SetModeToPreviousReturnsAfterAChange)
{
    GameModeManager modes;
    modes.SetMode(eGameMode::kCutscene);
    modes.SetMode(eGameMode::kVideo);
    EXPECT_TRUE(modes.SetModeToPrevious());
    EXPECT_EQ(modes.CurrentMode(), eGameMode::kCutscene);
    EXPECT_EQ(modes.PreviousMode(), eGameMode::kVideo);
}

TEST(GameModeManagerTest, EveryChangeOrReEntryLiftsTheInputBlock)
{
    GameModeManager modes;
    // kDialog comes twice so that the second pass is a re-entry, while the first and third are
    // changes.
    for (eGameMode mode : {eGameMode::kDialog, eGameMode::kDialog, eGameMode::kMainMenu})
    {
        // Set again on each pass, so that every call has to clear the flag itself.
        modes.blockInput = true;
        modes.SetMode(mode);
        EXPECT_FALSE(modes.blockInput) << "after setting " << Name(mode);
    }
}

TEST(GameModeManagerTest, EachListenerIsListedOnceAndCanBeRemoved)
{
    GameModeManager modes;
    std::vector<std::string> log;
    Listener a{&log, "a"};
    modes.RegisterOnModeChanged(&a, &Listener::Changed);
    // The same object and method a second time must add nothing, hence the single log entry below.
    modes.RegisterOnModeChanged(&a, &Listener::Changed);
    int32_t keyed = 0;
    modes.RegisterOnModeChanged(&keyed, [&keyed](eGameMode, eGameMode) { ++keyed; });
    // The first callback of a key stays. Had this one replaced it or run beside it, keyed would be
    // 100 or 101 instead of 1.
    modes.RegisterOnModeChanged(&keyed, [&keyed](eGameMode, eGameMode) { keyed += 100; });
    modes.RegisterOnModeChanged(&log, GameModeManager::ModeChangedCallback());  // no callback: ignored
    // Must be dropped at registration; if kept, the next SetMode would call Changed on a null
    // object.
    modes.RegisterOnModeChanged(static_cast<Listener*>(nullptr), &Listener::Changed);

    modes.SetMode(eGameMode::kLoading);
    EXPECT_EQ(log, std::vector<std::string>{"a changed kLoading from kNone"});
    EXPECT_EQ(keyed, 1);

    // Removal takes what registration took: object and method for a member function, the key alone
    // for a lambda.
    modes.UnregisterOnModeChanged(&a, &Listener::Changed);
    modes.UnregisterOnModeChanged(&keyed);
    modes.SetMode(eGameMode::kMainMenu);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(keyed, 1);
}

TEST(GameModeManagerTest, AListenerRemovingItselfDuringANotificationNeitherSkipsNorRepeatsAnother)
{
    for (bool reEnter : {false, true})
    {
        SCOPED_TRACE(reEnter ? "re-enter" : "change");
        GameModeManager modes;
        std::vector<std::string> log;
        const char* names[] = {"first", "second", "third"};
        for (const char* name : names)
        {
            // Copied into the registered callback and run after this loop pass has ended, so name
            // and reEnter are captured by value; modes and log outlive the loop and go by
            // reference.
            auto note = [&modes, &log, name, reEnter]() {
                log.push_back(name);
                if (std::string(name) == "first" || std::string(name) == "second")
                {
                    if (reEnter)
                        modes.UnregisterOnModeReEnter(name);
                    else
                        modes.UnregisterOnModeChanged(name);
                }
            };
            if (reEnter)
                modes.RegisterOnModeReEnter(name, [note](eGameMode) { note(); });
            else
                modes.RegisterOnModeChanged(name, [note](eGameMode, eGameMode) { note(); });
        }

        // A new manager is in kNone, so setting kNone re-enters and setting kDialog changes.
        modes.SetMode(reEnter ? eGameMode::kNone : eGameMode::kDialog);
        EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "third"}));
        log.clear();
        // The change case needs a mode other than kDialog here, or it would turn into a re-entry
        // and reach no change listener.
        modes.SetMode(reEnter ? eGameMode::kNone : eGameMode::kCutscene);
        EXPECT_EQ(log, std::vector<std::string>{"third"});
    }
}

TEST(GameModeManagerTest, AListenerRemovingALaterOneDuringANotificationSkipsOnlyThatOne)
{
    GameModeManager modes;
    std::vector<std::string> log;
    // Only the addresses matter, as three distinct listener keys.
    int32_t keys[3] = {};
    modes.RegisterOnModeChanged(&keys[0], [&](eGameMode, eGameMode) {
        log.push_back("first");
        // The second listener has not run yet when it is removed, so the notification under way
        // must already leave it out and still reach the third.
        modes.UnregisterOnModeChanged(&keys[1]);
    });
    modes.RegisterOnModeChanged(&keys[1], [&](eGameMode, eGameMode) { log.push_back("second"); });
    modes.RegisterOnModeChanged(&keys[2], [&](eGameMode, eGameMode) { log.push_back("third"); });
    modes.SetMode(eGameMode::kFreeRoam);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "third"}));
}
