/*
 * Takes one TransitionWindow through opening, a back key press and three closing values, checking
 * the window manager's open state and the fade sprite's colour along the way.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UISprite.h"
#include "support/ResetGameStatics.h"
#include "ui/windows/CWindowManager.h"
#include "ui/windows/TransitionWindow.h"

using namespace QuorvEngine;

namespace {

TEST(TransitionWindowTest, AFadeAboveZeroOpensTheWindowAndZeroClosesItAfterSettingTheColour)
{
    BrimorTest::ResetGameStatics();
    UICamera::ResetState();
    {
        Engine engine;
        auto* windows = Entity::Create("WindowManager", engine.entryScene())->AddComponent<CWindowManager>();
        Entity* node = Entity::Create("TransitionWindow", engine.entryScene());
        // The node stays inactive until m_fade is assigned, so the window already has its sprite
        // when it is activated and stepped.
        node->SetActive(false);
        Entity* fadeNode = Entity::Create("Fade");
        fadeNode->transform()->SetParent(node->transform(), false);
        auto* fade = fadeNode->AddComponent<UISprite>();
        // Opaque white differs from the transparent black expected below, so that check passes
        // only if the window itself recoloured the sprite.
        fade->SetColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
        auto* window = node->AddComponent<TransitionWindow>();
        window->m_fade = fade;
        node->SetActive(true);
        engine.Step(1.0f / 30.0f);
        EXPECT_EQ(fade->color(), Color(0.0f, 0.0f, 0.0f, 0.0f));
        EXPECT_FALSE(window->DarkenBackground());

        window->UpdateFade(0.5f, Color(0.2f, 0.4f, 0.6f, 1.0f));
        EXPECT_TRUE(windows->IsWindowOpen(TransitionWindow::c_windowName));
        EXPECT_EQ(fade->color(), Color(0.2f, 0.4f, 0.6f, 0.5f));
        window->Back();
        EXPECT_TRUE(windows->IsWindowOpen(TransitionWindow::c_windowName)) << "the back key cannot leave a fade";

        for (float closing : {0.0f, -1.0f, std::nanf("")}) {
            // Reopening each round gives every closing value an open window and a non-zero red to
            // overwrite.
            window->UpdateFade(0.5f, Color(0.2f, 0.4f, 0.6f, 1.0f));
            window->UpdateFade(closing, Color(0.0f, 0.0f, 0.0f, 1.0f));
            EXPECT_FALSE(windows->IsWindowOpen(TransitionWindow::c_windowName)) << closing;
            EXPECT_EQ(fade->color().r, 0.0f);
            // Written as a negation because NaN fails every ordered comparison: alpha <= 0 would
            // reject it.
            EXPECT_TRUE(!(fade->alpha() > 0.0f)) << closing;
        }
    }
    UICamera::ResetState();
    BrimorTest::ResetGameStatics();
}

}  // namespace
