/*
 * Checks the static table that maps layer names to indices and back, from a reset so that earlier
 * renames in the same process cannot leak in.
 */
#include <gtest/gtest.h>

#include "engine/core/LayerMask.h"

using namespace QuorvEngine;

TEST(LayerMask, TheProjectsLayersAreNamedBeforeAnySceneAndLayer31StaysFree)
{
    LayerMask::Reset();
    const char* game[] = {"WorldInteraction", "CameraCollision", "Environment", "Character", "MainCharacter",
                          "EditorGizmo",      "UI3D",            "ObjectiveUI", "GroundRaycast", "CharacterEye"};
    int32_t seen = 0;
    for (const char* name : game)
    {
        const int32_t layer = LayerMask::NameToLayer(name);
        EXPECT_GE(layer, 8) << name << " sits after the engine's own layers";
        EXPECT_LT(layer, 31) << name;
        EXPECT_EQ(LayerMask::LayerToName(layer), name);
        // One bit per layer: if two names shared an index, fewer than ten bits would be set and
        // the count below would fail.
        seen |= 1 << layer;
    }
    EXPECT_EQ(__builtin_popcount(static_cast<unsigned>(seen)), 10) << "one layer each";
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::LayerToName(31), "");

    LayerMask::SetLayerName(16, "Renamed");
    LayerMask::Reset();
    EXPECT_EQ(LayerMask::LayerToName(16), "GroundRaycast") << "a reset goes back to the project's table";
    // Bits 11 and 12 give 2048 + 4096 = 6144, whichever name comes first.
    EXPECT_EQ(LayerMask::GetMask({"MainCharacter", "Character"}), (1 << 11) | (1 << 12));
}
