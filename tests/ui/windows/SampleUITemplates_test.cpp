/*
 * Builds the UI from the sample content and checks that the root, the window manager and the
 * window templates come with their references connected and working. Each test makes an Engine
 * first and then calls CUIManager::Create(false), which supplies the root, cameras and window
 * manager that the rest hangs on. Windows placed in the scene afterwards are reached through the
 * window manager by name. Each test ends by requiring m_log to be empty, so a message logged along
 * the way fails it even when the other checks pass.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "audio/ZaltMoviePlayerManager.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Debug.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIFont.h"
#include "engine/ui/UIRawImage.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "foundation/util/SingletonManager.h"
#include "frontend/MovieWindow.h"
#include "frontend/PrivacyPolicyTermsUI.h"
#include "save/ConfirmPostUI.h"
#include "support/ResetGameStatics.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/widgets/ButtonMessagePassthru.h"
#include "ui/widgets/ButtonTweener.h"
#include "ui/widgets/CButtonSound.h"
#include "ui/widgets/CFollowMouse.h"
#include "ui/windows/CUIManager.h"
#include "ui/windows/CWindowManager.h"
#include "ui/windows/LoadingWindow.h"
#include "ui/windows/ModalPopup.h"
#include "ui/windows/TransitionWindow.h"
#include "ui/windows/UI3DCamera.h"
#include "tests/support/SampleUIFixture.h"
#include "support/BuildPaths.h"

using namespace QuorvEngine;

namespace {

// The sample content's built-in UI resources and the window templates of its "otherui" bundle.
class SampleUITemplatesTest : public BrimorTest::SampleUIFixture
{
};

TEST_F(SampleUITemplatesTest, TheUIRootServiceMakesTheRootCamerasAndWindowManagerFromTheResources)
{
    Engine engine;
    // Nothing was put in the scene beforehand: with false the manager makes the root itself.
    CUIManager::Create(false);
    const CUIManager& ui = *CUIManager::Instance();
    // The checks on pointers that are dereferenced next are ASSERTs, so a missing piece ends the
    // test with a message and not a crash.
    ASSERT_NE(ui.m_root.get(), nullptr);
    EXPECT_EQ(ui.m_root->name(), "UIRoot");
    EXPECT_EQ(ui.ActiveHeight(), 768);
    ASSERT_NE(CUIManager::s_uiCamera.get(), nullptr);
    EXPECT_EQ(CUIManager::s_uiCamera->entity()->name(), "Camera");
    ASSERT_NE(CUIManager::CameraComponent(), nullptr);
    EXPECT_TRUE(CUIManager::CameraComponent()->orthographic);
    ASSERT_NE(CUIManager::s_ui3DCamera.get(), nullptr);
    EXPECT_NE(CUIManager::s_ui3DUICamera.get(), nullptr);
    EXPECT_NE(CUIManager::s_uiCamera3D.get(), nullptr);
    engine.Step(1.0f / 30.0f);
    EXPECT_TRUE(CUIManager::s_ui3DCamera->m_zOnlyMaterial) << "the depth-only shader comes with the built-in resources";
    CWindowManager* windows = CWindowManager::Singleton();
    ASSERT_NE(windows, nullptr);
    EXPECT_TRUE(windows->m_darkenedBackground);
    EXPECT_TRUE(windows->m_fallthroughCollider);
    EXPECT_TRUE(windows->m_screenwideDragPanel);
    EXPECT_TRUE(windows->m_mouseCursor);
    EXPECT_EQ(windows->transform()->parent(), ui.m_root->transform()) << "the window manager rides under the UI root";

    // ToggleUI takes the 3D UI's toolkit camera along.
    CUIManager::Instance()->ToggleUI();
    // This camera is switched by its component's enabled flag, so it is checked apart from the
    // root, which ToggleUI switches as an entity.
    EXPECT_FALSE(CUIManager::s_ui3DUICamera->enabled());
    CUIManager::Instance()->ToggleUI();
    EXPECT_TRUE(CUIManager::s_ui3DUICamera->enabled());
    // The condition keeps front() from being called on an empty list, since the message is built
    // only after the check has failed but must still be valid to read.
    EXPECT_TRUE(m_log.empty()) << (m_log.empty() ? std::string() : m_log.front());
}

// The window manager's click-catcher: a tap on the darkened background behind a modal window that
// closes on such a click closes it, with the click's sound on; one that does not ask stays open.
TEST_F(SampleUITemplatesTest, ATapOnTheDarkenedBackgroundClosesAModalWindowThatAsksForIt)
{
    Engine engine;
    CUIManager::Create(false);
    CWindowManager* windows = CWindowManager::Singleton();
    ASSERT_NE(windows, nullptr);
    ASSERT_TRUE(windows->m_buttonSound && windows->m_passThru && windows->m_loading);
    // The handler is named by a string, which the compiler cannot check against the method.
    // Renaming one without the other would break the background click.
    EXPECT_EQ(windows->m_passThru->functionName, "ColliderClicked");
    EXPECT_LT(windows->m_baseZDepth, 0.0f) << "overlays and modals stand nearer the camera than the base windows";
    // The entity's name is the name the window is opened and closed by below.
    Entity* notice = Entity::Create("Notice", engine.entryScene());
    notice->transform()->SetParent(CUIManager::Instance()->m_root->transform(), false);
    auto* modal = notice->AddComponent<CModalWindow>();
    engine.Step(1.0f / 30.0f);
    // Press and release fall in separate frames, so the UI sees the finger go down and then come
    // up, both with finger id 0. The window has no collider of its own, so the tap reaches the
    // background.
    auto tap = [&engine] {
        Input::script().TouchBegan(0, 40.0f, 40.0f);
        engine.Step(1.0f / 30.0f);
        Input::script().TouchEnded(0);
        engine.Step(1.0f / 30.0f);
    };
    for (const bool asks : {false, true})
    {
        // Set before the window opens, because the sound's state checked below has to reflect it
        // by then.
        modal->m_closeOnBGClicked = asks;
        windows->OpenWindow("Notice", false);
        engine.Step(1.0f / 30.0f);
        ASSERT_TRUE(windows->IsWindowOpen("Notice"));
        // The catcher is on in both passes: a modal window holds back clicks on what lies behind
        // it whether or not such a click closes it. Only the sound depends on the flag.
        EXPECT_TRUE(windows->m_fallthroughCollider->enabled());
        EXPECT_EQ(windows->m_buttonSound->enabled(), asks);
        tap();
        // With false the tap is swallowed and the window stays open; with true the same tap closes
        // it.
        EXPECT_EQ(windows->IsWindowOpen("Notice"), !asks) << (asks ? "asked to close on a background tap" : "not asked");
        // Needed by the first pass, where the tap left the window open. In the second it is
        // already closed and the call changes nothing.
        windows->CloseWindow("Notice");
        engine.Step(1.0f / 30.0f);
    }
    EXPECT_FALSE(windows->m_fallthroughCollider->enabled()) << "nothing modal is open";
    EXPECT_TRUE(m_log.empty()) << (m_log.empty() ? std::string() : m_log.front());
}

TEST_F(SampleUITemplatesTest, TheOtherUIBundlesWindowsComeWired)
{
    Engine engine;
    CUIManager::Create(false);
    // The screens' fonts and sprites come from the atlas bundle, loaded first as the hub loads it.
    const std::string folder = std::string(BRIMOR_BINARY_DIR) + "/content/StreamingAssets/Bundles/UI/";
    // Has to come before the other bundle, whose windows refer to fonts and sprites in this one.
    AssetBundle* atlases = AssetBundle::LoadFromFile(folder + "uiatlases.bytes");
    ASSERT_NE(atlases, nullptr);
    AssetBundle* bundle = AssetBundle::LoadFromFile(folder + "otherui.bytes");
    ASSERT_NE(bundle, nullptr);
    for (std::string_view name : {"ModalPopup", "LoadingWindow", "TransitionWindow", "MovieWindow"})
    {
        // The loaded asset is only the template; Instantiate makes the live copy that the window
        // manager can then find.
        const auto* original = bundle->LoadAsset<Entity>(name);
        ASSERT_NE(original, nullptr) << name;
        Instantiate(original);
    }
    CWindowManager* windows = CWindowManager::Singleton();
    ModalPopup* popup = windows->GetWindow<ModalPopup>(ModalPopup::c_windowName);
    ASSERT_NE(popup, nullptr);
    // No call here hands the popup to the manager: instantiating the template is enough to connect
    // the two.
    EXPECT_EQ(CUIManager::Instance()->m_popup.get(), popup);
    // Loading, message, spinner, waiting and the terms form: showing any one hides the others.
    EXPECT_EQ(popup->m_popups.size(), 5u);
    EXPECT_EQ(popup->m_buttons.size(), 2u);
    EXPECT_TRUE(popup->m_buttonTable && popup->m_backButton && popup->m_popupTitle && popup->m_popupText);
    EXPECT_TRUE(popup->m_confirmPostPopup && popup->m_privacyPolicyTermsPopup);
    auto* titleFont = atlases->LoadAsset<UIFont>("DuduMenu");
    auto* bodyFont = atlases->LoadAsset<UIFont>("HelvetiBody");
    ASSERT_TRUE(titleFont != nullptr && bodyFont != nullptr);
    // Compared by address: the label has to use the very font object of the atlas bundle, not
    // another one that looks the same.
    EXPECT_EQ(popup->m_popupTitle->font(), titleFont);
    EXPECT_EQ(popup->m_popupText->font(), bodyFont);
    for (ButtonTweener* button : {popup->m_buttons[0].get(), popup->m_buttons[1].get(), popup->m_backButton.get()})
        EXPECT_EQ(button->m_label->font(), titleFont) << button->entity()->name();
    // Index 1 is the message panel, going by the order of the panels given above.
    const auto* panel = popup->m_popups[1]->GetComponent<UISprite>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->atlas(), atlases->LoadAsset<UIAtlas>("MenuSprites"));

    // The template's buttons are bound to the popup's handlers.
    bool pressed = false;
    CUIManager::Instance()->EnablePopup("Title", "Message", "Okay", [&pressed] { pressed = true; }, eGameInput::kMenuSelect);
    ASSERT_TRUE(windows->IsWindowOpen(ModalPopup::c_windowName));
    // While it asks, the pause and journal keys are held as well: nothing opens under it in a level.
    EXPECT_TRUE(windows->PauseBlocked());
    // The buttons come up a frame after the request, so one is stepped before the first is used.
    engine.Step(1.0f / 30.0f);
    // Runs the handler bound in the template, the path a real click takes, and not the popup's
    // method directly. True means a handler was bound; that it was the right one shows in pressed
    // being set and the popup closing.
    EXPECT_TRUE(popup->m_buttons[0]->m_callback.Execute());
    EXPECT_TRUE(pressed);
    EXPECT_FALSE(windows->IsWindowOpen(ModalPopup::c_windowName));
    // The hold on the pause keys ends with the popup. If it stayed, the game could not be paused
    // after a notice was answered.
    EXPECT_FALSE(windows->PauseBlocked());

    const auto* loading = windows->GetWindow<LoadingWindow>(LoadingWindow::c_windowName);
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->m_episodeObjects.size(), 2u);
    ASSERT_TRUE(loading->m_hintLabel);
    EXPECT_EQ(loading->m_hintLabel->font(), bodyFont);
    const auto* fade = windows->GetWindow<TransitionWindow>(TransitionWindow::c_windowName);
    ASSERT_NE(fade, nullptr);
    EXPECT_TRUE(fade->m_fade);

    // The movie window hands the movie player pool what its managers show movies with.
    const auto* movies = windows->GetWindow<MovieWindow>(MovieWindow::c_windowName);
    ASSERT_NE(movies, nullptr);
    ASSERT_TRUE(movies->m_movieMaterial && movies->m_movieRenderer && movies->m_fadeOverlay && movies->m_movieParent);
    // The player manager keeps these as statics, filled in once the movie window exists. The
    // addresses are compared because both sides must work on the same objects: a separate material
    // or renderer would leave the movie playing where nobody sees it.
    EXPECT_EQ(ZaltMoviePlayerManager::s_movieMaterial.get(), movies->m_movieMaterial.get());
    EXPECT_EQ(ZaltMoviePlayerManager::s_renderer.get(), movies->m_movieRenderer.get());
    EXPECT_EQ(ZaltMoviePlayerManager::s_foregroundTween.get(), movies->m_fadeOverlay.get());
    EXPECT_EQ(ZaltMoviePlayerManager::s_moviePlayerParent.get(), movies->m_movieParent.get());
    // The renderer must draw with this same material, not a copy, or what the player sets on it
    // would not reach the screen.
    EXPECT_EQ(movies->m_movieRenderer->sharedMaterial(), movies->m_movieMaterial.get());
    EXPECT_FALSE(movies->m_fadeOverlay->enabled());
    EXPECT_TRUE(m_log.empty()) << (m_log.empty() ? std::string() : m_log.front());
}

}  // namespace
