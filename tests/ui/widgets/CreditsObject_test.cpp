/*
 * Builds credits rows by hand and checks their height, line widths, image scaling, stacking and
 * upward motion. Row() makes a row in the pool, activate places it under the scroll object with
 * its texts, its picture and the row before it, and deactivate hands it back to a pool. Rows share
 * static settings for offset and speed and also read the screen's width, so the fixture resets
 * these between tests.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/AssetObjects.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRawImage.h"
#include "engine/ui/UITable.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/widgets/CreditsObject.h"

using namespace QuorvEngine;

namespace {

class CreditsObjectTest : public ::testing::Test
{
protected:
    // The rows' statics are reset here as well as in TearDown, so a test does not depend on what
    // ran before it. Scroll and pool both hang under the panel, whose width of 1000 gives the 800
    // wide lines expected below.
    void SetUp() override
    {
        m_engine = std::make_unique<Engine>();
        CreditsObject::ResetForTests();
        Entity* panel = Entity::Create("Panel");
        m_panel = panel->AddComponent<UIPanel>();
        m_panel->baseClipRegion = Vector4(0, 0, 1000, 800);
        m_scroll = Entity::Create("Scroll");
        m_scroll->transform()->SetParent(panel->transform(), false);
        m_pool = Entity::Create("Pool");
        m_pool->transform()->SetParent(panel->transform(), false);
    }
    // The engine goes before the statics are reset, so anything its teardown still writes to them
    // is cleared as well.
    void TearDown() override
    {
        m_engine.reset();
        CreditsObject::ResetForTests();
        Screen::Reset();
    }

    CreditsObject* Row()
    {
        // Built inactive so that the row wakes with its children in place, as a template's copy does.
        Entity* e = Entity::Create("CreditsObject");
        e->SetActive(false);
        e->transform()->SetParent(m_pool->transform(), false);
        Entity* table = Entity::Create("Table");
        table->transform()->SetParent(e->transform(), false);
        // The vertical padding of 2 accounts for the 20 units in an empty row's height: 2 * 10.
        table->AddComponent<UITable>()->padding = Vector2(0, 2);
        auto* row = e->AddComponent<CreditsObject>();
        auto line = [&](const char* name) {
            Entity* l = Entity::Create(name);
            l->transform()->SetParent(table->transform(), false);
            return l->AddComponent<OmbrelUiLabel>();
        };
        row->m_Header = line("Header");
        row->m_SubHeader = line("SubHeader");
        row->m_Title = line("Title");
        row->m_Body = line("Body");
        Entity* image = Entity::Create("Image");
        image->transform()->SetParent(table->transform(), false);
        row->m_Texture = image->AddComponent<UIRawImage>();
        e->SetActive(true);
        return row;
    }

    std::unique_ptr<Engine> m_engine;
    UIPanel* m_panel = nullptr;
    Entity* m_scroll = nullptr;
    Entity* m_pool = nullptr;
};

}  // namespace

TEST_F(CreditsObjectTest, RowsWithoutAnImageCountOneForItAndWideImagesAreScaledToTheScreen)
{
    Screen::width = 1920;
    CreditsObject* row = Row();
    // Row() creates no entity named End, so the row has to supply this marker itself by the time
    // it has woken. Later rows are placed by it.
    ASSERT_NE(row->getEnd(), nullptr);
    EXPECT_EQ(row->getEnd()->name(), "End");
    row->activate(m_scroll->transform(), "", "", "", "", nullptr, nullptr);
    EXPECT_TRUE(row->isActive());
    // An empty text switches its line off, so the four lines add nothing and the height is 20 + 1
    // = 21.
    EXPECT_FALSE(row->m_Header->enabled());
    EXPECT_FLOAT_EQ(row->getSize(), 2 * 10 + 1) << "padding times ten plus the hidden image's height of 1";

    Texture2D wide;
    wide.width = 3000;
    wide.height = 1500;
    CreditsObject* pictured = Row();
    pictured->activate(m_scroll->transform(), "Cast", "", "", "", &wide, row->entity());
    // On a screen 1920 wide the limit comes to 1152, which is 0.6 of the width. The 3000 by 1500
    // picture is scaled by 1152 / 3000 = 0.384, and 1500 * 0.384 gives the height of 576.
    EXPECT_EQ(CreditsObject::MaxImageSize(), 1152);
    EXPECT_EQ(pictured->m_Texture->width(), 1152);
    EXPECT_EQ(pictured->m_Texture->height(), 576) << "the aspect ratio is kept";
    EXPECT_TRUE(pictured->m_Header->enabled());
    EXPECT_EQ(pictured->m_Header->width(), 800) << "0.8 of the panel's width";
    EXPECT_EQ(pictured->m_Header->fontSize(), 56);
}

TEST_F(CreditsObjectTest, LaterRowsStartAtThePreviousEndMarkerPlusTheOffsetAndRise)
{
    CreditsObject::s_offset = -30.0f;
    CreditsObject* first = Row();
    first->activate(m_scroll->transform(), "Head", "", "", "", nullptr, nullptr);
    // Without a previous row the offset of -30 is not applied: the first row sits at the scroll
    // object's origin.
    EXPECT_EQ(first->transform()->localPosition(), Vector3());
    // The marker is moved by hand so that the second row's place depends on the marker and not on
    // the height the first row's texts happen to give.
    first->getEnd()->transform()->SetLocalPosition(Vector3(0, -100, 0));
    CreditsObject* second = Row();
    second->activate(m_scroll->transform(), "Next", "", "", "", nullptr, first->entity());
    // The marker's world position is converted into the scroll object's space, the one the second
    // row's local position is measured in. An end at y -100, for example, puts the next row at
    // -130.
    const Vector3 end = m_scroll->transform()->InverseTransformPoint(first->getEnd()->transform()->position());
    EXPECT_FLOAT_EQ(second->transform()->localPosition().y, end.y - 30.0f);
    EXPECT_EQ(second->m_offsetObject.get(), first);

    CreditsObject::s_CreditsSpeed = 10.0f;
    const float y = first->transform()->position().y;
    // The speed is in units per second, so half a second at 10 lifts the row by 5.
    m_engine->Step(0.5f);
    EXPECT_FLOAT_EQ(first->transform()->position().y, y + 5.0f);

    first->deactivate(m_pool->transform());
    EXPECT_FALSE(first->isActive());
    EXPECT_FALSE(first->entity()->activeSelf());
    EXPECT_EQ(first->m_Header->text(), "");
    first->deactivate(nullptr);  // nothing without a parent
}

// A window's panel is set from its bottom-left corner, and the layout's lines resize freely until a row
// sets them: either way a line is 0.8 of the panel wide, so the table lines up full-width lines and the
// text sits centred.
TEST_F(CreditsObjectTest, ALineIsFourFifthsOfThePanelWideWhereverThePanelsRectangleStarts)
{
    struct Case
    {
        const char* name;
        bool fromCorner;
    };
    for (const Case& c : {Case{"centred", false}, Case{"from the bottom-left corner", true}})
    {
        // Both branches give a panel 1000 wide and differ only in where its rectangle starts, so
        // the expected 0.8 * 1000 = 800 must not depend on the origin.
        if (c.fromCorner)
            m_panel->SetRect(0, 0, 1000, 800);
        else
            m_panel->baseClipRegion = Vector4(0, 0, 1000, 800);
        CreditsObject* row = Row();
        // A label left to resize freely would take its width from the text, so activate must
        // change the overflow method as well as set the width.
        row->m_Title->SetOverflowMethod(OmbrelLabelBase::Overflow::ResizeFreely);
        row->activate(m_scroll->transform(), "", "", "Harbour Master", "", nullptr, nullptr);
        EXPECT_EQ(row->m_Title->width(), 800) << c.name;
        EXPECT_EQ(row->m_Title->overflowMethod(), OmbrelLabelBase::Overflow::ResizeHeight) << c.name;
    }
}
