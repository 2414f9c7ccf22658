/*
 * Routes a named record to the part of the interface its group belongs to. Do turns away an empty
 * name with a warning, then switches on groupType: journal pages and biographies go to static tab
 * calls, opening the journal and message notifications go through the hub interface, and videos go
 * to PlayVideo. When the hub or the movie window is missing, the action that needs it is skipped.
 */
#include "story/FWShowCommand.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/output/Output.h"
#include "frontend/MovieWindow.h"
#include "game/master/GameMaster.h"
#include "screens/DiaryTabUI.h"
#include "screens/PeopleTabUI.h"
#include "ui/hub/BrimorUI.h"
#include "ui/windows/CWindowManager.h"

QUORV_REGISTER_ENUM(FWShowCommand::eStoryGroupType, "FWShowCommand+eStoryGroupType")
{
    type
        .Add("kOther", FWShowCommand::eStoryGroupType::kOther)
        .Add("kJournal", FWShowCommand::eStoryGroupType::kJournal)
        .Add("kOpenJournal", FWShowCommand::eStoryGroupType::kOpenJournal)
        .Add("kPoster", FWShowCommand::eStoryGroupType::kPoster)
        .Add("kSMS", FWShowCommand::eStoryGroupType::kSMS)
        .Add("kCharBio", FWShowCommand::eStoryGroupType::kCharBio)
        .Add("kVideo", FWShowCommand::eStoryGroupType::kVideo);
}

QUORV_REGISTER_TYPE(FWShowCommand, "FWShowCommand", FWExecutableCommand)
{
    type.Field("dataScriptName", &FWShowCommand::dataScriptName);
    type.Field("groupType", &FWShowCommand::groupType);
    type.Field("hideNotification", &FWShowCommand::hideNotification);
}

void FWShowCommand::Do(GameStateModel* /*model*/)
{
    if (dataScriptName.empty())
    {
        CommonTools::Output::WarningMsg("FWShowCommand.Do - Has no dataScriptName to fire off.");
        return;
    }
    GameMaster* master = GameMaster::Instance();
    // This may be null, so the branches that use it check it themselves; page and biography
    // unlocks do not need it and run regardless.
    BrimorUI* ui = master != nullptr ? master->m_brimorUI.get() : nullptr;
    switch (groupType)
    {
    case eStoryGroupType::kJournal: DiaryTabUI::JournalPageUnlocked(dataScriptName); break;
    case eStoryGroupType::kOpenJournal:
        if (ui != nullptr)
            ui->OpenJournal(dataScriptName);
        break;
    // Posters have no action here. Their own case keeps them out of the default branch, which
    // would raise a message notification.
    case eStoryGroupType::kPoster: break;
    case eStoryGroupType::kCharBio: PeopleTabUI::CharBioUnlocked(dataScriptName); break;
    case eStoryGroupType::kVideo: PlayVideo(); break;
    // Takes kSMS and kOther as well as numbers outside the enum, so a command left at its initial
    // group shows a message notification.
    default:
        if (ui != nullptr)
            ui->ShowSMSNotification(dataScriptName, hideNotification);
        break;
    }
}

// One movie that fades in and out of black over three seconds; it cannot be skipped, but the game may
// pause over it.
void FWShowCommand::PlayVideo() const
{
    // The window manager and the movie window may each be absent; either way the video is skipped
    // without a warning.
    CWindowManager* windows = CWindowManager::WindowManager();
    MovieWindow* window = windows != nullptr ? windows->GetWindow<MovieWindow>(MovieWindow::c_windowName) : nullptr;
    if (window == nullptr)
        return;
    ZaltMovieManager::MovieQueue queue;
    queue.emplace_back(dataScriptName, ZaltMovieManager::c_extrasFadeTime, ZaltMovieManager::c_extrasFadeTime, ZaltMovieManager::c_opaqueBlack,
                       ZaltMovieManager::c_opaqueBlack, ZaltAudioManager::ZaltPlayParams::DefaultPerams());
    window->PlayMovie(&queue, false, true);
}
