/*
 * Drives contact rows and a link widget on hand-built entities, with a fresh engine for each test.
 * Row() wires a ContactUI to its labels and sprites, so Setup and Highlight can be called directly
 * and their effects read from the children's texts, alpha and active flags. A highlight can also
 * pass the row's index on to the tab or window that owns it. The link test clicks by hand and
 * reads the list of URLs the application was asked to open.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/platform/Application.h"
#include "engine/ui/UISprite.h"
#include "foundation/text/OmbrelLanguage.h"
#include "screens/BurnerSMSWindow.h"
#include "screens/SMSTabUI.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/widgets/ClickableURL.h"
#include "ui/widgets/ContactUI.h"

using namespace QuorvEngine;

namespace {

class ContactRowsTest : public ::testing::Test
{
protected:
    void SetUp() override { m_engine = std::make_unique<Engine>(); }
    void TearDown() override { m_engine.reset(); }

    template <class W>
    Ref<W> Child(Entity* parent, const char* name)
    {
        Entity* e = Entity::Create(name);
        e->transform()->SetParent(parent->transform(), false);
        return e->AddComponent<W>();
    }

    // The row comes back with no owner: a test sets m_tab or m_special and m_index itself when it
    // needs the highlight to reach a list.
    ContactUI* Row()
    {
        Entity* e = Entity::Create("Contact");
        auto* row = e->AddComponent<ContactUI>();
        row->m_name = Child<OmbrelUiLabel>(e, "Name");
        row->m_highlightedName = Child<OmbrelUiLabel>(e, "NameHi");
        row->m_newMessage = Child<OmbrelUiLabel>(e, "Count");
        row->m_highlightedNewMessage = Child<OmbrelUiLabel>(e, "CountHi");
        row->m_envelope = Child<UISprite>(e, "Envelope");
        row->m_notification = Child<UISprite>(e, "Marker");
        return row;
    }

    std::unique_ptr<Engine> m_engine;
};

}  // namespace

TEST_F(ContactRowsTest, TheCountReadsSingularOrPluralAndNothingNewDimsTheEnvelope)
{
    ContactUI* row = Row();
    row->Setup("CONTACT_MARA", 1);
    EXPECT_EQ(row->m_name->text(), "CONTACT_MARA") << "a key with no localised text shows as given";
    EXPECT_TRUE(row->m_showNew);
    EXPECT_EQ(row->m_newMessage->text(), "1 " + OmbrelLanguage::Get("JOURNAL_CODE_NEW_MESSAGE", "global"));
    EXPECT_TRUE(row->m_newMessage->entity()->activeSelf());
    EXPECT_FALSE(row->m_highlightedNewMessage->entity()->activeSelf());
    EXPECT_EQ(row->m_envelope->alpha(), 1.0f);

    // The text is read from the highlighted label although nothing is highlighted, so Setup has to
    // fill both labels and not leave this one to Highlight.
    row->Setup("CONTACT_MARA", 5);
    EXPECT_EQ(row->m_highlightedNewMessage->text(), "5 " + OmbrelLanguage::Get("JOURNAL_CODE_NEW_MESSAGES", "global"));

    row->Setup("CONTACT_MARA", 0);
    EXPECT_FALSE(row->m_showNew);
    EXPECT_FALSE(row->m_newMessage->entity()->activeSelf());
    EXPECT_FALSE(row->m_highlightedNewMessage->entity()->activeSelf());
    EXPECT_FALSE(row->m_notification->entity()->activeSelf());
    EXPECT_FLOAT_EQ(row->m_envelope->alpha(), 0.75f);
}

TEST_F(ContactRowsTest, OnlyAKeyOrPadHighlightScrollsTheOwningList)
{
    SMSTabUI& tab = *Entity::Create("SMSTab")->AddComponent<SMSTabUI>();
    ContactUI* row = Row();
    row->m_tab = &tab;
    row->m_index = 3;
    row->Setup("CONTACT_MARA", 2);
    // The second argument says that the mouse caused the highlight. With true the labels still
    // swap but the tab keeps its -1; with false the tab takes the row's index, 3.
    row->Highlight(true, true);
    EXPECT_EQ(tab.m_highlightedContact, -1) << "the mouse did it";
    EXPECT_FALSE(row->m_name->entity()->activeSelf());
    EXPECT_TRUE(row->m_highlightedNewMessage->entity()->activeSelf());
    row->Highlight(true, false);
    EXPECT_EQ(tab.m_highlightedContact, 3);
    row->Highlight(false, false);
    EXPECT_TRUE(row->m_name->entity()->activeSelf());
    EXPECT_TRUE(row->m_newMessage->entity()->activeSelf());

    Entity* phone = Entity::Create("Phone");
    auto* window = phone->AddComponent<BurnerSMSWindow>();
    // This row has neither a tab nor a Setup call, so Highlight must cope with both being absent
    // and report 7 through m_special alone.
    ContactUI* burnerRow = Row();
    burnerRow->m_special = window;
    burnerRow->m_index = 7;
    burnerRow->Highlight(true, false);
    EXPECT_EQ(window->m_highlightedContact, 7);
}

TEST_F(ContactRowsTest, ALinkComponentWithoutALabelDisablesItselfAndOpensNothing)
{
    Entity* e = Entity::Create("Link");
    auto* link = e->AddComponent<ClickableURL>();
    EXPECT_FALSE(link->enabled());
    link->OnClick();
    EXPECT_TRUE(Application::openedURLs().empty());

    // The label is added before the ClickableURL because the link's enabled state and label
    // reference are read straight after AddComponent, with no frame in between.
    Entity* labelled = Entity::Create("Labelled");
    labelled->AddComponent<OmbrelUiLabel>()->SetText("[url=broken");
    auto* found = labelled->AddComponent<ClickableURL>();
    EXPECT_TRUE(found->enabled());
    EXPECT_TRUE(found->m_ombrelLabel);
    found->OnClick();
    EXPECT_TRUE(Application::openedURLs().empty()) << "malformed link markup opens nothing";
}
