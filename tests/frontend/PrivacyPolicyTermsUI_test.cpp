/*
 * Puts a hand-built terms form inside the shared popup and checks when its accept button may close
 * it. Ticks on the two boxes change the button's label, and an accepted press writes a preference,
 * saves it and closes the popup. The tests tell a written preference from a saved one by reading
 * the value on one side and counting a log line on the other. The fixture shows the form before
 * each test begins, so a test starts with both boxes unticked and the popup open.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/ui/UICamera.h"
#include "foundation/text/OmbrelLanguage.h"
#include "foundation/util/SingletonManager.h"
#include "frontend/MainMenuWindow.h"
#include "frontend/PrivacyPolicyTermsUI.h"
#include "save/OmbrelPrefs.h"
#include "support/ResetGameStatics.h"
#include "support/TestPopup.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/widgets/ButtonTweener.h"
#include "ui/widgets/UICheckBox.h"
#include "ui/windows/CUIManager.h"
#include "ui/windows/CWindowManager.h"
#include "ui/windows/ModalPopup.h"

using namespace QuorvEngine;

namespace {

constexpr float c_dt = 1.0f / 30.0f;

// The shared popup with a terms form of two boxes and three labelled buttons.
class PrivacyPolicyTermsUITest : public ::testing::Test
{
protected:
    // The order matters: statics are cleared before the engine exists, the popup is there before
    // the form is hung under it, and the form has all its parts before it is shown.
    void SetUp() override
    {
        BrimorTest::ResetGameStatics();
        UICamera::ResetState();
        m_engine = std::make_unique<Engine>();
        CUIManager::Create(true);
        m_popup = BrimorTest::MakePopup(m_engine->entryScene());
        // The first lookup makes the texts load, so it comes before the test's own two entries are
        // added.
        OmbrelLanguage::Get("LOADS_THE_SHEETS");
        OmbrelLanguage::AddEntry("global", PrivacyPolicyTermsUI::c_acceptKey, "Accept");
        OmbrelLanguage::AddEntry("global", PrivacyPolicyTermsUI::c_confirmKey, "Confirm");
        Entity* node = Entity::Create("Terms", m_engine->entryScene());
        node->transform()->SetParent(m_popup->transform(), false);
        // Kept inactive while the buttons and boxes are filled in, so the form is first switched
        // on when it is complete.
        node->SetActive(false);
        m_terms = node->AddComponent<PrivacyPolicyTermsUI>();
        m_terms->m_acceptButton = Button("Accept");
        m_terms->m_privacyPolicyButton = Button("Privacy");
        m_terms->m_termsOfServiceButton = Button("TermsOfService");
        m_terms->m_privacyPolicyCheckBox = Child("PrivacyBox")->AddComponent<UICheckBox>();
        m_terms->m_termsOfServiceCheckBox = Child("TermsBox")->AddComponent<UICheckBox>();
        m_popup->m_privacyPolicyTermsPopup = m_terms;
        m_engine->Step(c_dt);
        // Without a save system a save attempt says so: that line tells a save from a write.
        Debug::SetSink([this](LogType, std::string_view message) {
            if (message.find("OmbrelPrefs can't save") != std::string_view::npos)
                ++m_saves;
        });
        CUIManager::Instance()->EnablePrivacyPolicyTermsUI();
        m_engine->Step(c_dt);
    }
    // The log sink goes first because it holds a pointer to this fixture and counts into it. The
    // engine is destroyed before the singletons are shut down, and the statics are reset last for
    // the next test.
    void TearDown() override
    {
        Debug::SetSink({});
        m_engine.reset();
        SingletonManager::Shutdown();
        UICamera::ResetState();
        BrimorTest::ResetGameStatics();
    }

    Entity* Child(const char* name)
    {
        Entity* child = Entity::Create(name, m_engine->entryScene());
        child->transform()->SetParent(m_terms->transform(), false);
        return child;
    }
    ButtonTweener* Button(const char* name)
    {
        auto* button = Child(name)->AddComponent<ButtonTweener>();
        // The label sits at the scene root and is reached through the button's field, not through
        // the hierarchy.
        button->m_label = Entity::Create("Label", m_engine->entryScene())->AddComponent<OmbrelUiLabel>();
        return button;
    }
    std::string AcceptText() const { return m_terms->m_acceptButton->m_label->text(); }
    bool PopupOpen() const { return CWindowManager::Singleton()->IsWindowOpen(ModalPopup::c_windowName); }

    std::unique_ptr<Engine> m_engine;
    ModalPopup* m_popup = nullptr;
    PrivacyPolicyTermsUI* m_terms = nullptr;
    // Counts the log lines of attempted saves, not successful ones; there is no save system here
    // to complete them.
    int m_saves = 0;
};

TEST_F(PrivacyPolicyTermsUITest, BothBoxesTurnAcceptIntoConfirmAndOnlyThenAcceptCloses)
{
    ASSERT_TRUE(PopupOpen());
    EXPECT_EQ(AcceptText(), "Accept");
    m_terms->m_privacyPolicyCheckBox->OnClick();
    EXPECT_EQ(AcceptText(), "Accept");
    m_terms->ClosePressed();
    m_engine->Step(c_dt);
    EXPECT_TRUE(PopupOpen()) << "one box ticked: accept does nothing";
    // The fallback of 0 comes back when nothing is stored, so this shows that the refused press
    // wrote nothing.
    EXPECT_EQ(OmbrelPrefs::ReadNumber(MainMenuWindow::c_metricsPopupShownPrefString, 0.0f), 0.0f);
    EXPECT_EQ(m_saves, 0);

    // The second box is ticked, unticked and ticked again. The label has to follow to Confirm,
    // Accept and Confirm, which shows that it depends on the present state of both boxes and not
    // on a click having happened.
    m_terms->m_termsOfServiceCheckBox->OnClick();
    EXPECT_EQ(AcceptText(), "Confirm");
    m_terms->m_termsOfServiceCheckBox->OnClick();
    EXPECT_EQ(AcceptText(), "Accept") << "unticking turns it back";
    m_terms->m_termsOfServiceCheckBox->OnClick();
    m_terms->ClosePressed();
    m_engine->Step(c_dt);
    EXPECT_FALSE(PopupOpen());
    EXPECT_EQ(OmbrelPrefs::ReadNumber(MainMenuWindow::c_metricsPopupShownPrefString, 0.0f), 1.0f);
    EXPECT_EQ(m_saves, 1) << "the answer is saved at once";
}

TEST_F(PrivacyPolicyTermsUITest, TheBoxesNotifyOnlyWhileTheFormShows)
{
    // The boxes still take clicks while the form is hidden, so both end up ticked although the
    // label does not follow.
    m_terms->entity()->SetActive(false);
    m_terms->m_privacyPolicyCheckBox->OnClick();
    m_terms->m_termsOfServiceCheckBox->OnClick();
    EXPECT_EQ(AcceptText(), "Accept") << "a hidden form follows no clicks";
    m_terms->entity()->SetActive(true);
    // Both boxes are ticked at this point, so the first click unticks the terms box and the second
    // ticks it again. That notifies the form, which then finds both ticked and shows Confirm.
    m_terms->m_termsOfServiceCheckBox->OnClick();
    m_terms->m_termsOfServiceCheckBox->OnClick();
    EXPECT_EQ(AcceptText(), "Confirm") << "one subscription per box, however often the form showed";
}

TEST_F(PrivacyPolicyTermsUITest, ALinkRecordsTheAnswerInMemoryAndOpensItsPage)
{
    // Compared with the count from before, so pages opened earlier do not matter.
    const size_t before = Application::openedURLs().size();
    m_terms->PrivacyPolicyLinkPressed();
    ASSERT_EQ(Application::openedURLs().size(), before + 1);
    EXPECT_EQ(Application::openedURLs().back(), PrivacyPolicyTermsUI::s_privacyPolicyURL);
    // Following a link stores the same value as accepting does, but the form stays open and no
    // save is attempted.
    EXPECT_EQ(OmbrelPrefs::ReadNumber(MainMenuWindow::c_metricsPopupShownPrefString, 0.0f), 1.0f);
    EXPECT_EQ(m_saves, 0) << "written, not saved";
    m_terms->TermsOfServiceLinkPressed();
    EXPECT_EQ(Application::openedURLs().back(), PrivacyPolicyTermsUI::s_termsOfServiceURL);
    EXPECT_TRUE(PopupOpen()) << "a link does not close the form";
}

}  // namespace
