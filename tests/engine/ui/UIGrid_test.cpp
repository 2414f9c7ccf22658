/*
 * Checks that UIGrid places children at whole multiples of the cell size in sibling order, with
 * new lines going downwards, and that each change of settings takes effect through Reposition.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIGrid.h"

using namespace QuorvEngine;

TEST(UIGridTest, PlacesActiveChildrenOnFixedCellsInSiblingOrderWhateverTheirSize)
{
    Engine engine;
    Entity* root = Entity::Create("Grid", engine.entryScene());
    auto* grid = root->AddComponent<UIGrid>();
    grid->cellWidth = 150.0f;
    grid->cellHeight = 40.0f;
    Entity* cells[5] = {};
    for (int32_t i = 0; i < 5; ++i)
    {
        cells[i] = Entity::Create("Cell", engine.entryScene());
        cells[i]->transform()->SetParent(root->transform(), false);
    }
    cells[1]->SetActive(false);
    grid->Reposition();
    EXPECT_FLOAT_EQ(cells[0]->transform()->localPosition().x, 0.0f);
    // With child 1 inactive, child 2 moves up to cell 1 (150) and child 4 to cell 3 (450).
    EXPECT_FLOAT_EQ(cells[2]->transform()->localPosition().x, 150.0f) << "an inactive child takes no cell";
    EXPECT_FLOAT_EQ(cells[4]->transform()->localPosition().x, 450.0f);
    EXPECT_EQ(grid->PlacedCount(), 4);

    grid->maxPerLine = 2;
    grid->Reposition();
    // The placed children are 0, 2, 3 and 4. At two per line, child 3 is the third and opens the
    // second line.
    EXPECT_FLOAT_EQ(cells[3]->transform()->localPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(cells[3]->transform()->localPosition().y, -40.0f);

    grid->arrangement = UIGrid::Arrangement::Vertical;
    // Zero means no limit per line. With inactive children counted again, child 4 has index 4 and
    // sits at -4 * 40 = -160.
    grid->maxPerLine = 0;
    grid->hideInactive = false;
    grid->Reposition();
    EXPECT_FLOAT_EQ(cells[4]->transform()->localPosition().y, -160.0f);
    EXPECT_FLOAT_EQ(cells[4]->transform()->localPosition().x, 0.0f);
}
