#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string_view>
#include <utility>

#include "foundation/output/IOutput.h"
#include "foundation/output/Output.h"
#include "foundation/util/CallRecorder.h"
#include "tests/game/master/GameMasterFixture.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/FreeRoamHUDScene.h"

namespace {

// The console as the game has it, minus the printing: the test's captured output keeps every line.
class SilentOutput : public CommonTools::IOutput
{
public:
    void ErrorMsg(std::string_view, bool) override {}
    void GreenMsg(std::string_view, bool) override {}
    void WarningMsg(std::string_view, bool) override {}
    void ErrorDialog(std::string_view, std::string_view) override {}
    void Msg(std::string_view, bool) override {}
    void FlushOutput() override {}
    void StatusMsg(std::string_view) override {}
    void InfoLabel(std::string_view) override {}
    void ClearText() override {}
};

class FreeRoamHUDFrameTest : public GameMasterFixture
{
};

}  // namespace

// Warm HUD frames over 40 hotspots with the camera turning and the verb menu moving on every 10
// frames allocate nothing.
TEST_F(FreeRoamHUDFrameTest, WarmFramesWithTheMenuMovingOnAllocateNothing)
{
    GameMaster* master = Boot();
    ASSERT_NE(master, nullptr);
    BrimorTest::FreeRoamHUDScene scene(m_engine->entryScene(), *master);
    Frames(1);
    ASSERT_EQ(FreeRoamWindow::registeredTriggers().size(), static_cast<size_t>(BrimorTest::FreeRoamHUDScene::c_count));
    // A first full turn warms every path: each hotspot has had the menu once.
    for (int32_t frame = 0; frame < 400; ++frame)
        scene.Advance();
    // The test's call log would take every recorded call into a string of its own.
    CallRecorder::Install(nullptr);
    std::unique_ptr<CommonTools::IOutput> captured = CommonTools::Output::SetInstance(std::make_unique<SilentOutput>());
    std::set<const FW_Hotspot*> chosen;
    int64_t allocations = 0;
    for (int32_t frame = 0; frame < 100; ++frame)
    {
        BrimorTest::AllocationCounter counter;
        scene.Advance();
        allocations += counter.count();
        chosen.insert(scene.m_hud->interactHotspot());
    }
    CommonTools::Output::SetInstance(std::move(captured));
    EXPECT_EQ(allocations, 0);
    EXPECT_GE(chosen.size(), 9u) << "the menu moved on about every 10 frames";
    EXPECT_EQ(chosen.count(nullptr), 0u);
}
