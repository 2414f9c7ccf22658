#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "screens/SubtitleWindow.h"
#include "support/ResetGameStatics.h"
#include "tests/support/TestWindows.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/windows/CWindowManager.h"

using namespace QuorvEngine;

namespace {

TEST(SubtitleWindowTest, AForcedLineShowsAndOpensTheWindowTheSameLineChangesNothingAndEmptyClosesIt)
{
    BrimorTest::ResetGameStatics();
    {
        Engine engine;
        auto* windows = Entity::Create("WindowManager", engine.entryScene())->AddComponent<CWindowManager>();
        auto* window = BrimorTest::MakeWindow<SubtitleWindow>(engine.entryScene());
        Entity* speech = Entity::Create("Speech", engine.entryScene());
        speech->transform()->SetParent(window->transform(), false);
        window->m_speech = speech->AddComponent<OmbrelUiLabel>();
        engine.Step(1.0f / 30.0f);

        window->ForceOverrideSubtitle("Quenna: Hold the rope.");
        EXPECT_TRUE(windows->IsWindowOpen(SubtitleWindow::c_windowName));
        EXPECT_EQ(window->m_speech->text(), "Quenna: Hold the rope.");

        window->m_speech->SetText("changed elsewhere");
        window->ForceOverrideSubtitle("Quenna: Hold the rope.");
        EXPECT_EQ(window->m_speech->text(), "changed elsewhere") << "the same line again is not set again";

        window->ForceOverrideSubtitle("");
        EXPECT_FALSE(windows->IsWindowOpen(SubtitleWindow::c_windowName));
        EXPECT_EQ(window->m_speech->text(), "");
        EXPECT_EQ(window->forcedSubtitle(), "");

        // Without a label the window still opens and closes.
        window->m_speech = nullptr;
        window->ForceOverrideSubtitle("Harbourmaster: Fog again.");
        EXPECT_TRUE(windows->IsWindowOpen(SubtitleWindow::c_windowName));
    }
    BrimorTest::ResetGameStatics();
}

}  // namespace
