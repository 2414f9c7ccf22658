#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/ui/UIRawImage.h"
#include "engine/ui/UITable.h"
#include "support/AllocationCounter.h"

using namespace QuorvEngine;

namespace {

class UITableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_table = Entity::Create("Table")->AddComponent<UITable>();
        m_table->padding = Vector2(10, 10);
        for (int i = 0; i < 3; ++i)
        {
            Entity* row = Entity::Create("Row");
            row->transform()->SetParent(m_table->transform(), false);
            row->transform()->SetLocalPosition(Vector3(500, 500, 0));
            auto* image = row->AddComponent<UIRawImage>();
            image->SetDimensions(100, 20 + 10 * i);
            m_rows.push_back(row->transform());
        }
    }
    float Top(int i) const { return m_rows[i]->localPosition().y + 10.0f + 5.0f * static_cast<float>(i); }

    Engine engine;
    UITable* m_table = nullptr;
    std::vector<Transform*> m_rows;
};

}  // namespace

TEST_F(UITableTest, LaysChildrenOutOneUnderAnotherWithPadding)
{
    engine.Step(0.1f);
    EXPECT_FLOAT_EQ(Top(0), -10.0f);
    EXPECT_FLOAT_EQ(Top(1), -50.0f) << "20 high plus padding above and below";
    EXPECT_FLOAT_EQ(Top(2), -100.0f);
    EXPECT_FLOAT_EQ(m_rows[1]->localPosition().x, 60.0f) << "left edges at the padding";

    // Inactive children leave no gap.
    m_rows[1]->entity()->SetActive(false);
    m_table->Reposition();
    EXPECT_FLOAT_EQ(Top(2), -50.0f);

    const Bounds bounds = UIWidget::CalculateRelativeWidgetBounds(m_table->transform(), m_table->transform());
    EXPECT_FLOAT_EQ(bounds.max().y, -10.0f);
    EXPECT_FLOAT_EQ(bounds.min().y, -90.0f);
    EXPECT_EQ(UIWidget::CalculateRelativeWidgetBounds(m_table->transform(), m_rows[1]).size(), Vector3::zero) << "no active widget";
}

TEST_F(UITableTest, SwitchedOffItWaitsUntilAskedAndRepositionNowActsNextUpdate)
{
    m_table->SetEnabled(false);
    engine.Step(0.1f);
    EXPECT_FLOAT_EQ(m_rows[0]->localPosition().y, 500.0f) << "a table switched off lays nothing out";
    m_table->repositionNow = true;
    engine.Step(0.1f);
    EXPECT_FLOAT_EQ(m_rows[0]->localPosition().y, 500.0f);
    m_table->Reposition();
    EXPECT_FLOAT_EQ(Top(0), -10.0f);

    m_table->SetEnabled(true);
    engine.Step(0.1f);
    m_rows[0]->entity()->GetComponent<UIRawImage>()->SetHeight(60);
    m_table->repositionNow = true;
    EXPECT_FLOAT_EQ(Top(1), -50.0f) << "not before the update";
    engine.Step(0.1f);
    EXPECT_FLOAT_EQ(Top(1), -90.0f);
    EXPECT_FALSE(m_table->repositionNow);

    // A table without children lays out nothing and does not fail.
    Entity::Create("Empty")->AddComponent<UITable>()->Reposition();
}

// Sorted by name, the rows follow their names, not their places among the siblings: "Row10" comes
// before "Row9", and rows with the same name keep their sibling order.
TEST_F(UITableTest, AlphabeticSortingOrdersTheRowsByTheirNames)
{
    const char* names[] = {"Song001", "SelectedSong000", "Song001"};
    for (int i = 0; i < 3; ++i)
        m_rows[i]->entity()->SetName(names[i]);
    m_table->sorting = UITable::Sorting::Alphabetic;
    m_table->Reposition();
    EXPECT_EQ(m_table->GetChildList(), (std::vector<Transform*>{m_rows[1], m_rows[0], m_rows[2]}));
    EXPECT_FLOAT_EQ(Top(1), -10.0f);
    EXPECT_FLOAT_EQ(Top(0), -60.0f) << "under the 30 high row";
    EXPECT_FLOAT_EQ(Top(2), -100.0f);

    m_rows[0]->entity()->SetName("Row10");
    m_rows[1]->entity()->SetName("Row9");
    m_rows[2]->entity()->SetActive(false);
    EXPECT_EQ(m_table->GetChildList(), (std::vector<Transform*>{m_rows[0], m_rows[1]}));

    // Left at its default, the table keeps the sibling order whatever the names.
    m_table->sorting = UITable::Sorting::None;
    m_rows[2]->entity()->SetActive(true);
    EXPECT_EQ(m_table->GetChildList(), m_rows);
}

// A table laid out again (the HUD refits its table at every game-mode change) lists its rows and their
// widgets into lists it keeps, sorted or not: once warm, a layout allocates nothing and places the
// rows as before.
TEST_F(UITableTest, LayingAWarmTableOutAgainAllocatesNothing)
{
    const char* names[] = {"Row2", "Row0", "Row1"};
    for (int i = 0; i < 3; ++i)
        m_rows[i]->entity()->SetName(names[i]);
    for (const UITable::Sorting sorting : {UITable::Sorting::None, UITable::Sorting::Alphabetic})
    {
        m_table->sorting = sorting;
        m_table->Reposition();
        std::vector<float> tops;
        for (int i = 0; i < 3; ++i)
            tops.push_back(Top(i));
        int64_t allocations = 0;
        for (int pass = 0; pass < 3; ++pass)
        {
            BrimorTest::AllocationCounter counter;
            m_table->Reposition();
            allocations += counter.count();
        }
        EXPECT_EQ(allocations, 0) << "sorting " << static_cast<int>(sorting);
        for (int i = 0; i < 3; ++i)
            EXPECT_FLOAT_EQ(Top(i), tops[static_cast<size_t>(i)]) << "row " << i;
    }
    EXPECT_FLOAT_EQ(Top(1), -10.0f) << "by name, Row0 comes first";
}
