#include "screens/TutorialWindow.h"

#include "engine/reflect/TypeRegistry.h"
#include "ui/windows/CWindowManager.h"

QUORV_REGISTER_ENUM(TutorialWindow::eCurrentLesson, "TutorialWindow+eCurrentLesson")
{
    type
        .Add("kWalk", TutorialWindow::eCurrentLesson::kWalk)
        .Add("kCamera", TutorialWindow::eCurrentLesson::kCamera)
        .Add("kRun", TutorialWindow::eCurrentLesson::kRun)
        .Add("kInteract", TutorialWindow::eCurrentLesson::kInteract)
        .Add("kObjective", TutorialWindow::eCurrentLesson::kObjective)
        .Add("kCloseWindow", TutorialWindow::eCurrentLesson::kCloseWindow)
        .Add("kCustomizationCamera", TutorialWindow::eCurrentLesson::kCustomizationCamera)
        .Add("kCustomizationInteract", TutorialWindow::eCurrentLesson::kCustomizationInteract)
        .Add("kTelescope", TutorialWindow::eCurrentLesson::kTelescope);
}

QUORV_REGISTER_ENUM(TutorialWindow::eCurrentEpisode, "TutorialWindow+eCurrentEpisode")
{
    type
        .Add("kE1", TutorialWindow::eCurrentEpisode::kE1)
        .Add("kE2", TutorialWindow::eCurrentEpisode::kE2)
        .Add("kE3", TutorialWindow::eCurrentEpisode::kE3)
        .Add("kE4", TutorialWindow::eCurrentEpisode::kE4);
}

QUORV_REGISTER_TYPE(TutorialWindow, "TutorialWindow", COverlayWindow) {}


void TutorialWindow::SetInteracting(bool interacting, bool lookVerb)
{
    m_interacting = interacting;
    m_lookVerb = lookVerb;
}

void TutorialWindow::SetTutorial(eCurrentLesson lesson, eCurrentEpisode episode)
{
    m_currentEpisode = episode;
    m_currentLesson = lesson;
}
