// Floating labels and verb menus kept on the screen and clear of the HUD's controls: the fit itself
// over elements placed all around and beyond the screen, and the anchor that applies it, over camera
// turns and hotspot places, as the free roam places them.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIRawImage.h"
#include "ui/windows/CUI3DAnchor.h"
#include "ui/windows/UIScreenFit.h"

using namespace QuorvEngine;

namespace {

constexpr float c_fitEpsilon = 1e-2f;

bool FitsInside(const Rect& rect, const Rect& screen)
{
    return rect.xMin() >= screen.xMin() - c_fitEpsilon && rect.xMax() <= screen.xMax() + c_fitEpsilon && rect.yMin() >= screen.yMin() - c_fitEpsilon &&
           rect.yMax() <= screen.yMax() + c_fitEpsilon;
}

// A corner button at the top right and a move stick at the bottom left, as the touch HUD has them.
const Rect c_fitScreen = Rect::MinMaxRect(-952, -532, 952, 532);
const std::vector<Rect> c_fitHUD = {Rect::MinMaxRect(836, 416, 952, 532), Rect::MinMaxRect(-820, -440, -590, -210)};

TEST(UIScreenFitTest, AnElementAnywhereEndsInsideTheScreenAndClearOfTheHUD)
{
    for (const Vector2 size : {Vector2(300, 66), Vector2(120, 200), Vector2(40, 40)})
        for (float x = -2400; x <= 2400; x += 60)
            for (float y = -1500; y <= 1500; y += 60)
            {
                const Rect bounds(x, y, size.x, size.y);
                const Vector2 shift = UIScreenFit::Fit(bounds, c_fitScreen, c_fitHUD);
                const Rect placed(x + shift.x, y + shift.y, size.x, size.y);
                ASSERT_TRUE(FitsInside(placed, c_fitScreen)) << "from (" << x << ", " << y << ") size " << size.x << " x " << size.y;
                for (const Rect& box : c_fitHUD)
                    ASSERT_FALSE(placed.Overlaps(box)) << "from (" << x << ", " << y << ") size " << size.x << " x " << size.y;
                // Already in place: it stays.
                bool clear = FitsInside(bounds, c_fitScreen);
                for (const Rect& box : c_fitHUD)
                    clear = clear && !bounds.Overlaps(box);
                if (clear)
                {
                    ASSERT_EQ(shift, Vector2()) << "from (" << x << ", " << y << ")";
                }
            }
}

TEST(UIScreenFitTest, TheShortestWayOffABoxIsTaken)
{
    // Just under the corner button, a little into it: down, not all the way left.
    const Vector2 shift = UIScreenFit::Fit(Rect(700, 400, 200, 50), c_fitScreen, c_fitHUD);
    EXPECT_NEAR(shift.x, 0.0f, c_fitEpsilon);
    EXPECT_NEAR(shift.y, -34.5f, c_fitEpsilon);
}

TEST(UIScreenFitTest, AnElementTooBigForTheScreenKeepsItsLeftAndTop)
{
    const Vector2 shift = UIScreenFit::Fit(Rect(-1500, -900, 3000, 1800), c_fitScreen, {});
    EXPECT_NEAR(-1500 + shift.x, c_fitScreen.xMin(), c_fitEpsilon);
    EXPECT_NEAR(900 + shift.y, c_fitScreen.yMax(), c_fitEpsilon);
}

TEST(UIScreenFitTest, BoundsThatAreNotNumbersAreLeftAlone)
{
    EXPECT_EQ(UIScreenFit::Fit(Rect(std::nanf(""), 0, 10, 10), c_fitScreen, c_fitHUD), Vector2());
    EXPECT_EQ(UIScreenFit::Fit(Rect(0, 0, INFINITY, 10), c_fitScreen, c_fitHUD), Vector2());
}

// A UI camera where one world unit is one pixel of the 1920 by 1080 screen, centred; a perspective
// world camera at the origin; an anchored element drawn as one plate (an image) beside its point, and the HUD's
// corner button marked to be kept clear.
class AnchorKeepsOnScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Screen::Reset();
        UICamera::ResetState();
        Entity* uiCamera = Entity::Create("UICam");
        uiCamera->transform()->SetPosition(Vector3(0, 0, -100));
        auto* camera = uiCamera->AddComponent<Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 540.0f;
        m_ui = uiCamera->AddComponent<UICamera>();
        Entity* world = Entity::Create("Main");
        world->SetTag("MainCamera");
        m_world = world->AddComponent<Camera>();
        m_target = Entity::Create("Hotspot");

        Entity* corner = Entity::Create("CornerButton");
        corner->transform()->SetPosition(Vector3(896, 476, 0));
        corner->AddComponent<UIRawImage>()->SetDimensions(112, 112);
        corner->AddComponent<UIKeepClear>();

        Entity* element = Entity::Create("VerbMenu");
        element->SetActive(false);
        m_anchor = element->AddComponent<CUI3DAnchor>();
        m_anchor->m_anchorObj = m_target;
        m_anchor->m_keepOnScreen = true;
        Entity* plate = Entity::Create("Plate");
        plate->transform()->SetParent(element->transform(), false);
        plate->transform()->SetLocalPosition(Vector3(150, 80, 0));
        m_plate = plate->AddComponent<UIRawImage>();
        m_plate->SetDimensions(300, 66);
        element->SetActive(true);
        m_engine.Step(0.02f);
    }
    void TearDown() override { UICamera::ResetState(); }

    Rect PlateRect() const
    {
        const auto corners = m_plate->worldCorners();
        return Rect::MinMaxRect(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
    }

    Engine m_engine;
    UICamera* m_ui = nullptr;
    Camera* m_world = nullptr;
    Entity* m_target = nullptr;
    CUI3DAnchor* m_anchor = nullptr;
    UIRawImage* m_plate = nullptr;
};

TEST_F(AnchorKeepsOnScreenTest, ThePlateOfEveryHotspotInViewStaysOnTheScreenAndOffTheCornerButtonAtEveryTurn)
{
    const Rect screen = Rect::MinMaxRect(-960 + m_anchor->m_screenMargin, -540 + m_anchor->m_screenMargin, 960 - m_anchor->m_screenMargin,
                                         540 - m_anchor->m_screenMargin);
    // The corner button and the margin around it.
    const Rect corner = Rect::MinMaxRect(840 - m_anchor->m_screenMargin, 420 - m_anchor->m_screenMargin, 960, 540);
    int32_t seen = 0, moved = 0;
    for (float yaw = 0; yaw < 360; yaw += 15)
        for (float pitch : {-30.0f, 0.0f, 25.0f})
        {
            m_world->transform()->SetRotation(Quaternion::Euler(pitch, yaw, 0));
            for (float around = 0; around < 360; around += 10)
                for (float up : {-3.0f, 0.0f, 2.0f, 6.0f})
                    for (float distance : {2.0f, 6.0f, 20.0f})
                    {
                        const float radians = around * Mathf::Deg2Rad;
                        const Vector3 point(distance * std::cos(radians), up, distance * std::sin(radians));
                        const Vector3 viewport = m_world->WorldToViewportPoint(point);
                        if (viewport.z <= 0 || viewport.x <= 0 || viewport.x >= 1 || viewport.y <= 0 || viewport.y >= 1)
                            continue;  // out of view: the menu and the label are not shown
                        m_target->transform()->SetPosition(point);
                        m_anchor->UpdatePosition();
                        ++seen;
                        const Rect plate = PlateRect();
                        const Vector3 unclamped = UICamera::WorldToOverlayPosition(m_world, m_ui->cachedCamera(), point);
                        moved += std::fabs(m_anchor->transform()->position().x - unclamped.x) > 0.5f ? 1 : 0;
                        ASSERT_TRUE(FitsInside(plate, screen)) << "yaw " << yaw << " pitch " << pitch << " at (" << point.x << ", " << point.y << ", "
                                                           << point.z << "): plate " << plate.xMin() << ".." << plate.xMax() << " x "
                                                           << plate.yMin() << ".." << plate.yMax();
                        ASSERT_FALSE(plate.Overlaps(corner)) << "yaw " << yaw << " pitch " << pitch << ": the plate is on the corner button, ";
                    }
        }
    // The sweep reaches the edges, where the plate is moved.
    EXPECT_GT(seen, 500);
    EXPECT_GT(moved, 50);
}

TEST_F(AnchorKeepsOnScreenTest, WithoutTheFlagThePlateFollowsItsPointOffTheScreen)
{
    m_anchor->m_keepOnScreen = false;
    m_target->transform()->SetPosition(Vector3(1.9f, 0.5f, 2.0f));
    m_anchor->UpdatePosition();
    EXPECT_GT(PlateRect().xMax(), 960.0f);
}

}  // namespace
