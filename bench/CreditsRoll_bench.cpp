#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/BootGameMaster.h"
#include "bench/QuietOutput.h"
#include "bench/SideBySide.h"
#include "bench/WarmFrameAllocations.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UITable.h"
#include "foundation/output/Output.h"
#include "frontend/CreditsUI.h"
#include "game/master/GameMaster.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/widgets/CreditsObject.h"
#include "ui/windows/CWindowManager.h"

namespace {

using namespace QuorvEngine;

// The window and its rows with their frame steps in reach of the benchmark.
class BenchCredits : public CreditsUI
{
    QUORV_TYPE(BenchCredits, CreditsUI)

public:
    using CreditsUI::Update;
};

class BenchRow : public CreditsObject
{
    QUORV_TYPE(BenchRow, CreditsObject)

public:
    using CreditsObject::Update;
};

QUORV_REGISTER_TYPE(BenchCredits, "BenchCredits", CreditsUI) {}
QUORV_REGISTER_TYPE(BenchRow, "BenchRow", CreditsObject) {}

BenchRow* MakeRow(Scene* scene, Transform* queue, int32_t index)
{
    Entity* e = Entity::Create("Credits" + std::to_string(index), scene);
    e->SetActive(false);
    e->transform()->SetParent(queue, false);
    Entity* table = Entity::Create("Table", scene);
    table->transform()->SetParent(e->transform(), false);
    table->AddComponent<UITable>();
    auto* row = e->AddComponent<BenchRow>();
    for (auto* label : {&row->m_Header, &row->m_SubHeader, &row->m_Title, &row->m_Body})
    {
        Entity* l = Entity::Create("Line", scene);
        l->transform()->SetParent(table->transform(), false);
        *label = l->AddComponent<OmbrelUiLabel>();
    }
    e->SetActive(true);
    return row;
}

// A credits frame with 20 rows on screen and none leaving: the window's step (the exit input checks,
// the next-block check and the oldest row's end against the top) and the 20 rows' moves, against the
// 20 moves alone. vs_rows_alone is the frame's time over the moves', from the fastest of each;
// allocations_per_frame counts the frame's heap allocations.
void BM_CreditsRollFrameWithTwentyRows(benchmark::State& state)
{
    std::unique_ptr<CommonTools::IOutput> previousOutput = CommonTools::Output::SetInstance(std::make_unique<BrimorBench::QuietOutput>());
    Input::Reset();
    UICamera::ResetState();
    auto engine = std::make_unique<Engine>();
    BrimorBench::BootGameMaster(*engine);
    Scene* scene = engine->entryScene();
    if (CWindowManager::Singleton() == nullptr)
        Entity::Create("WindowManager", scene)->AddComponent<CWindowManager>();
    auto* credits = Entity::Create(std::string(CreditsUI::c_windowName), scene)->AddComponent<BenchCredits>();
    engine->Step(1.0f / 30.0f);
    credits->m_UIQueue->transform()->SetLocalPosition(Vector3(0.0f, 1.0e6f, 0.0f));
    credits->m_creditSpeed = 1.0e-6f;
    std::vector<BenchRow*> rows;
    for (int32_t i = 0; i < 20; ++i)
    {
        rows.push_back(MakeRow(scene, credits->m_UIQueue->transform(), i));
        credits->m_creditObjectPrefabsPool.push_back(rows.back());
    }
    for (int32_t i = 0; i < 20; ++i)
        credits->m_Credits.push_back(CreditsUI::Credit{"", "", "Name " + std::to_string(i), "", nullptr});
    credits->m_dataLoaded = true;
    credits->m_creditsRolling = true;
    credits->OpenWindow(false);
    // One block joins per frame: after these every row is on screen.
    for (int32_t i = 0; i < 22; ++i)
        engine->Step(1.0f / 30.0f);

    const auto moves = [&] {
        for (BenchRow* row : rows)
            row->Update();
    };
    const auto frame = [&] {
        credits->Update();
        moves();
    };
    state.counters["allocations_per_frame"] = BrimorBench::WarmFrameAllocations(frame);
    BrimorBench::SideBySide sideBySide;
    for (auto _ : state)
        sideBySide.Run(state, moves, frame);
    state.counters["vs_rows_alone"] = sideBySide.fastestOurs() / sideBySide.fastestTheirs();
    state.counters["rows_on_screen"] = static_cast<double>(credits->m_activeCreditObjectPrefabs.size());
    engine.reset();
    CommonTools::Output::SetInstance(std::move(previousOutput));
}
BENCHMARK(BM_CreditsRollFrameWithTwentyRows)->UseManualTime();

}  // namespace
