/*
 * Interprets a list of words as one story action. Do tests the keywords in a fixed order and stops
 * at the first match, so one run carries out at most one rule; the helpers then look for further
 * words or read them by position. When no keyword matches, the list is fired as a story event. A
 * missing manager, window or interface turns the action into a silent no-op. The model passed to
 * Do is not used: setflag writes to the game state manager's current model.
 */
#include "story/FWEvaluateCommand.h"

#include <algorithm>
#include <optional>

#include "engine/core/InvariantText.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/master/GameMaster.h"
#include "game/master/GameModeManager.h"
#include "screens/TutorialWindow.h"
#include "story/AmbientObject.h"
#include "story/FreeroamGraphObject.h"
#include "story/FreeroamObject.h"
#include "story/GameStateManager.h"
#include "story/GraphManager.h"
#include "story/ModeHeaderObject.h"
#include "story/OmbrelEventManager.h"
#include "story/TimeDelayObject.h"
#include "ui/hub/BrimorUI.h"
#include "ui/windows/CWindowManager.h"

QUORV_REGISTER_TYPE(FWEvaluateCommand, "FWEvaluateCommand", FWExecutableCommand)
{
    type.Field("flags", &FWEvaluateCommand::flags);
}

namespace {

// Ties one tutorial word to the lesson and episode handed to TutorialWindow::SetTutorial.
struct TutorialKeyword
{
    std::string_view keyword;
    TutorialWindow::eCurrentLesson lesson;
    TutorialWindow::eCurrentEpisode episode;
};

using Lesson = TutorialWindow::eCurrentLesson;
using Episode = TutorialWindow::eCurrentEpisode;

// Looked for in this order; the first one in the list decides.
constexpr TutorialKeyword c_tutorials[] = {
    {FWEvaluateCommand::c_tutorial1, Lesson::kCamera, Episode::kE1},
    {FWEvaluateCommand::c_tutorial2, Lesson::kObjective, Episode::kE1},
    {FWEvaluateCommand::c_tutorial3, Lesson::kCamera, Episode::kE2},
    {FWEvaluateCommand::c_tutorial4, Lesson::kWalk, Episode::kE2},
    {FWEvaluateCommand::c_tutorial5, Lesson::kObjective, Episode::kE2},
    {FWEvaluateCommand::c_tutorial6, Lesson::kWalk, Episode::kE3},
    {FWEvaluateCommand::c_tutorial7, Lesson::kObjective, Episode::kE3},
    {FWEvaluateCommand::c_tutorial8, Lesson::kRun, Episode::kE3},
    {FWEvaluateCommand::c_tutorial9, Lesson::kCustomizationCamera, Episode::kE1},
    {FWEvaluateCommand::c_tutorial10, Lesson::kCustomizationCamera, Episode::kE2},
    {FWEvaluateCommand::c_tutorial11, Lesson::kCustomizationCamera, Episode::kE3},
    {FWEvaluateCommand::c_tutorialTelescope, Lesson::kTelescope, Episode::kE4},
    {FWEvaluateCommand::c_tutorialClose, Lesson::kCloseWindow, Episode::kE4},
};

// The free-roam mode of the current graph node, when the node is a free-roam one.
PlotloomData::FreeroamObject* CurrentFreeroam()
{
    const GameMaster* master = GameMaster::Instance();
    if (master == nullptr || !master->m_graphManager)
        return nullptr;
    // Callers get null both when the node is not a free-roam one and when its mode object is of
    // another type.
    auto* node = QuorvEngine::AsRegistered<PlotloomData::GraphObjects::FreeroamGraphObject>(master->m_graphManager->CurrentGraphNode());
    return node != nullptr ? QuorvEngine::AsRegistered<PlotloomData::FreeroamObject>(node->modeObject) : nullptr;
}

// The pointer is borrowed from the game master, and callers must check it for null.
BrimorUI* UI()
{
    const GameMaster* master = GameMaster::Instance();
    return master != nullptr ? master->m_brimorUI.get() : nullptr;
}

// "true" or "false" in any letter case, blanks around ignored.
std::optional<bool> ReadTruth(std::string_view text)
{
    // " TRUE " is read as true, whereas "1" or "yes" gives an empty result, which the caller must
    // tell apart from false.
    const std::string word = QuorvEngine::ToLowerInvariant(QuorvEngine::TrimInvariant(text));
    if (word == "true")
        return true;
    if (word == "false")
        return false;
    return std::nullopt;
}

}  // namespace

bool FWEvaluateCommand::HasFlag(std::string_view keyword) const
{
    // A list that holds only "tutorial10" therefore does not match "tutorial1".
    return std::find(flags.begin(), flags.end(), keyword) != flags.end();
}

void FWEvaluateCommand::RequestModeHeader()
{
    // Shared by the modeheader keyword and by FWExecuteModeHeaderCommand's empty list. It only
    // records the request; the header is not run here.
    const GameMaster* master = GameMaster::Instance();
    if (master != nullptr && master->m_gameModeManager)
        master->m_gameModeManager->SetExecuteModeHeader(true);
}

// The first rule that matches decides.
void FWEvaluateCommand::Do(GameStateModel* /*model*/)
{
    // This test must stay first, because FireStoryEvent reads flags[0] and needs a non-empty list.
    // Subclasses give the empty command a meaning by overriding DoWithoutFlags.
    if (flags.empty())
    {
        DoWithoutFlags();
        return;
    }
    if (HasFlag(c_modeHeader))
    {
        RequestModeHeader();
        return;
    }
    if (HasFlag(c_newDialog))
    {
        std::string message = "New Dialog Unlocked";
        for (const std::string& flag : flags)
            if (flag != c_newDialog)
            {
                message += flag;
                message += ' ';
            }
        if (BrimorUI* ui = UI())
            ui->NewDialogAvailable(message);
        return;
    }
    if (HasFlag(c_refreshFreeroam))
    {
        if (PlotloomData::FreeroamObject* freeroam = CurrentFreeroam())
        {
            // With exactly two words the second is passed on as the hotspot to refresh, so the
            // keyword has to stand first. Any other length refreshes the current hotspots.
            if (flags.size() == 2)
                freeroam->RefreshSpecificHotspot(flags[1]);
            else
                freeroam->RefreshCurrentHotspots();
        }
        return;
    }
    if (HasFlag(c_triggerModeheader))
    {
        if (PlotloomData::FreeroamObject* freeroam = CurrentFreeroam())
            freeroam->EvaluateModeHeader();
        return;
    }
    if (HasFlag(c_open))
    {
        // The rule ends here even when OpenScreen recognises no further word, so a list containing
        // "open" never fires a story event.
        OpenScreen();
        return;
    }
    if (HasFlag(c_minorChoice))
    {
        if (BrimorUI* ui = UI())
            ui->MinorChoiceMade();
        return;
    }
    if (HasFlag(c_setFlag))
    {
        SetFlagFromList();
        return;
    }
    if (HasFlag(c_show))
    {
        // "show" needs "burner" beside it to have an effect; without it the rule still ends the
        // search.
        if (BrimorUI* ui = UI(); ui != nullptr && HasFlag(c_burnerSMS))
            ui->ShowBurnerNotification();
        return;
    }
    if (HasFlag(c_hide))
    {
        if (BrimorUI* ui = UI(); ui != nullptr && HasFlag(c_burnerSMS))
            ui->HideBurnerNotification();
        return;
    }
    if (HasFlag(c_resetHintTimer))
    {
        ResetHintTimer();
        return;
    }
    // Reached only when none of the keywords tested above is present. A list holding just
    // "journal", without "open", lands here and fires an event with the key "journal".
    FireStoryEvent();
}

void FWEvaluateCommand::OpenScreen() const
{
    BrimorUI* ui = UI();
    // The order matters when several words are present: the journal wins over the phone, and both
    // win over the tutorials.
    if (HasFlag(c_journal))
    {
        if (ui != nullptr)
            ui->OpenJournal({});
        return;
    }
    // "phone" and "sms" are interchangeable here; adding "burner" picks the burner messages
    // instead of the journal's.
    if (HasFlag(c_phone) || HasFlag(c_sms))
    {
        if (ui == nullptr)
            return;
        if (HasFlag(c_burnerSMS))
            ui->OpenBurnerSMS();
        else
            ui->OpenJournalToSMS();
        return;
    }
    for (const TutorialKeyword& tutorial : c_tutorials)
    {
        if (!HasFlag(tutorial.keyword))
            continue;
        CWindowManager* windows = CWindowManager::WindowManager();
        if (windows == nullptr)
            return;
        // The window is opened before it is fetched to receive its lesson. If it cannot be
        // fetched, no lesson is set.
        windows->OpenWindow(TutorialWindow::c_windowName, true);
        if (TutorialWindow* window = windows->GetWindow<TutorialWindow>(TutorialWindow::c_windowName))
            window->SetTutorial(tutorial.lesson, tutorial.episode);
        return;
    }
}

// "setflag", the flag's name, then its value.
void FWEvaluateCommand::SetFlagFromList() const
{
    const GameMaster* master = GameMaster::Instance();
    // CurrentModelExists is asked first because the result of GetCurrentModel is dereferenced
    // below without a check.
    if (master == nullptr || !master->m_gameStateManager || !master->m_gameStateManager->CurrentModelExists())
        return;
    // Name and value are counted from the keyword's position, so other words may stand before it.
    // For "setflag", "doorOpen", "true", at is 0 and 0 + 2 is below the size 3, so doorOpen is set
    // to true. Without the value the size is 2, and the method returns before reading past the
    // end.
    const size_t at = static_cast<size_t>(std::find(flags.begin(), flags.end(), c_setFlag) - flags.begin());
    if (at + 2 >= flags.size())
        return;
    // A value that reads as neither true nor false leaves the flag untouched.
    if (const std::optional<bool> value = ReadTruth(flags[at + 2]))
        master->m_gameStateManager->GetCurrentModel()->SetFlag(flags[at + 1], *value);
}

// The hint ambient waits at least its step's shortest time again.
void FWEvaluateCommand::ResetHintTimer() const
{
    PlotloomData::AmbientObject* hint = PlotloomData::ModeHeaderObject::CurrentHintAmbient();
    if (hint == nullptr || hint->isPaused() || hint->Finished())
        return;
    // Only a hint whose current step is a time delay is affected; a hint on another kind of step
    // is left to carry on.
    if (auto* delay = QuorvEngine::AsRegistered<PlotloomData::TimeDelayObject>(hint->CurrentTriggerable()))
        delay->Resume();
}

void FWEvaluateCommand::FireStoryEvent() const
{
    const GameMaster* master = GameMaster::Instance();
    if (master == nullptr || !master->m_eventManager)
        return;
    std::string parameter;
    // Index 0 is the event's key, so joining starts at 1, with a blank before each word after the
    // first joined one. "alarm", "east", "wing" fires "alarm" with the parameter "east wing"; a
    // single word fires with an empty parameter.
    for (size_t i = 1; i < flags.size(); ++i)
    {
        if (i > 1)
            parameter += ' ';
        parameter += flags[i];
    }
    master->m_eventManager->FireCallbacks(flags[0], parameter);
}
