/*
 * Checks boxes, rays, planes and rectangles against values worked out by hand. Rays feed the box
 * and plane tables, and because a ray normalises its direction, the distances there are true
 * lengths whatever the length of the vector passed in. Box faces count as inside, while the max
 * edges of a rectangle do not.
 */
#include "engine/math/Bounds.h"

#include <gtest/gtest.h>

#include "MathTestHelpers.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"

namespace {

using namespace QuorvEngine;
using MathTest::Near;

TEST(Bounds, ContainmentIsInclusiveAndEncapsulateGrows) {
    // The second argument is the full size, so the extents are half of it: on x, 1 - 1 = 0 and 1 +
    // 1 = 2.
    Bounds b(Vector3(1, 0, 0), Vector3(2, 4, 6));
    EXPECT_EQ(b.extents, Vector3(1, 2, 3));
    EXPECT_EQ(b.min(), Vector3(0, -2, -3));
    EXPECT_EQ(b.max(), Vector3(2, 2, 3));
    EXPECT_TRUE(b.Contains(Vector3(2, 2, 3)));
    EXPECT_TRUE(b.Contains(Vector3(1, 0, 0)));
    EXPECT_FALSE(b.Contains(Vector3(2.01f, 0, 0)));

    b.Encapsulate(Vector3(5, 0, 0));
    EXPECT_EQ(b.min(), Vector3(0, -2, -3));
    EXPECT_EQ(b.max(), Vector3(5, 2, 3));
    // The added box spans 9 to 11 on y, so the top rises from 2 to 11 while the x and z maxima
    // already reach further.
    b.Encapsulate(Bounds(Vector3(0, 10, 0), Vector3(2, 2, 2)));
    EXPECT_EQ(b.max(), Vector3(5, 11, 3));
    b.SetMinMax(Vector3(-1, -1, -1), Vector3(1, 1, 1));
    EXPECT_EQ(b.center, Vector3::zero);
    EXPECT_EQ(b.size(), Vector3(2, 2, 2));
    // Expand adds to the full size and not to both sides: 2 + 2 = 4, so a face moves out by 1.
    b.Expand(2.0f);
    EXPECT_EQ(b.size(), Vector3(4, 4, 4));

    const Bounds unit(Vector3::zero, Vector3(2, 2, 2));
    EXPECT_TRUE(unit.Intersects(Bounds(Vector3(2, 0, 0), Vector3(2, 2, 2))));  // touching faces
    EXPECT_FALSE(unit.Intersects(Bounds(Vector3(2.5f, 0, 0), Vector3(2, 2, 2))));
}

TEST(Bounds, IntersectRay) {
    const Bounds box(Vector3::zero, Vector3(2, 2, 2));
    // The distance is compared on a miss as well, so a miss has to write 0. In the diagonal row
    // the ray enters at (-1, -1, 0), which is 4 * sqrt(2) = 5.657 from its origin.
    struct Case {
        Vector3 origin, direction;
        bool hit;
        float distance;
    };
    const Case cases[] = {
        {{-5, 0, 0}, {1, 0, 0}, true, 4},
        {{-5, 0.5f, 0}, {2, 0, 0}, true, 4},  // direction is normalised
        {{-5, -5, 0}, {1, 1, 0}, true, 5.6568542f},
        {{0, 0, 0}, {1, 0, 0}, true, -1},  // from inside: the entry lies behind
        {{-5, 0, 0}, {-1, 0, 0}, false, 0},  // pointing away
        {{-5, 3, 0}, {1, 0, 0}, false, 0},   // parallel, outside the slab
        {{-5, 1, 0}, {1, 0, 0}, true, 4},    // grazing the top face
        {{0, 0, 0}, {0, 0, 0}, false, 0},    // no direction
    };
    for (const Case& c : cases) {
        // Starts at a value that no row expects, so a call that leaves the output untouched is
        // caught.
        float distance = 123.0f;
        EXPECT_EQ(box.IntersectRay(Ray(c.origin, c.direction), distance), c.hit) << MathTest::Str(c.origin);
        EXPECT_NEAR(distance, c.distance, 1e-4f) << MathTest::Str(c.origin);
        EXPECT_EQ(box.IntersectRay(Ray(c.origin, c.direction)), c.hit);
    }
}

TEST(Ray, DirectionIsNormalised) {
    Ray ray(Vector3(1, 0, 0), Vector3(0, 0, 10));
    EXPECT_EQ(ray.direction(), Vector3::forward);
    EXPECT_TRUE(Near(ray.GetPoint(2.5f), Vector3(1, 0, 2.5f)));
    ray.SetDirection(Vector3(0, -3, 0));
    EXPECT_EQ(ray.direction(), Vector3::down);
}

TEST(Plane, DistancesSidesAndRaycast) {
    // The point comes first, then the normal. The stored distance is minus the dot product of the
    // two, here -1, so the signed distance of a point is dot(normal, point) + distance: 5 - 1 = 4
    // for a height of 5.
    const Plane ground(Vector3::up * 3.0f, Vector3(0, 1, 0));
    EXPECT_EQ(ground.normal, Vector3::up);
    EXPECT_EQ(ground.distance, -1.0f);
    EXPECT_NEAR(ground.GetDistanceToPoint(Vector3(4, 5, 4)), 4.0f, 1e-6f);
    EXPECT_NEAR(ground.GetDistanceToPoint(Vector3(4, -1, 4)), -2.0f, 1e-6f);
    EXPECT_TRUE(ground.GetSide(Vector3(0, 2, 0)));
    EXPECT_FALSE(ground.GetSide(Vector3(0, 0, 0)));
    EXPECT_TRUE(Near(ground.ClosestPointOnPlane(Vector3(7, -4, 2)), Vector3(7, 1, 2)));
    EXPECT_TRUE(Near(ground.flipped().normal, Vector3::down));

    // Winding a, b, c gives the normal Cross(b - a, c - a).
    const Plane winding(Vector3::zero, Vector3::forward, Vector3::right);
    EXPECT_TRUE(Near(winding.normal, Vector3::up));
    EXPECT_NEAR(winding.distance, 0.0f, 1e-6f);

    struct Case {
        Vector3 origin, direction;
        bool hit;
        float enter;
    };
    // A plane behind the ray gives false but still reports the negative distance, unlike the
    // parallel case, which reports 0. The last row drops from height 4 to 1 on a diagonal, so it
    // travels 3 * sqrt(2) = 4.243.
    const Case cases[] = {
        {{0, 6, 0}, {0, -1, 0}, true, 5},
        {{0, 6, 0}, {0, 1, 0}, false, -5},  // pointing away
        {{0, 6, 0}, {1, 0, 0}, false, 0},   // parallel
        {{-3, 4, 0}, {3, -3, 0}, true, 4.2426407f},
    };
    for (const Case& c : cases) {
        float enter = 123.0f;
        EXPECT_EQ(ground.Raycast(Ray(c.origin, c.direction), enter), c.hit) << MathTest::Str(c.direction);
        EXPECT_NEAR(enter, c.enter, 1e-4f) << MathTest::Str(c.direction);
    }
}

TEST(Rect, EdgesContainmentAndOverlap) {
    Rect r(10, 20, 30, 40);
    EXPECT_EQ(r.xMax(), 40.0f);
    EXPECT_EQ(r.yMax(), 60.0f);
    EXPECT_EQ(r.center(), Vector2(25, 40));
    EXPECT_TRUE(r.Contains(Vector2(10, 20)));   // min edges are inside
    EXPECT_FALSE(r.Contains(Vector2(40, 30)));  // max edges are not
    EXPECT_TRUE(r.Contains(Vector3(39.9f, 59.9f, 100)));  // z is ignored

    EXPECT_FALSE(r.Overlaps(Rect(40, 20, 10, 10)));  // touching
    EXPECT_TRUE(r.Overlaps(Rect(39, 59, 10, 10)));
    const Rect inverted(50, 70, -20, -20);  // covers 30..50 x 50..70
    EXPECT_FALSE(r.Overlaps(inverted));
    // The flag puts the edges in order first, after which 30..50 x 50..70 meets 10..40 x 20..60.
    EXPECT_TRUE(r.Overlaps(inverted, true));

    // Moving one edge keeps the opposite one in place and changes the size. Moving the centre
    // keeps the size, so 40 x 10 around the origin starts at (-20, -5).
    r.SetXMin(0);
    EXPECT_EQ(r.xMax(), 40.0f);
    EXPECT_EQ(r.width, 40.0f);
    r.SetYMax(30);
    EXPECT_EQ(r.height, 10.0f);
    r.SetCenter(Vector2::zero);
    EXPECT_EQ(r, Rect(-20, -5, 40, 10));
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 8), Rect(1, 2, 3, 6));
}

}  // namespace
