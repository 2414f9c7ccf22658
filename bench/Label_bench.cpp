/*
 * Times an engine frame in which one label of a hundred gets new text, paired with a direct layout
 * of that same label. Setup builds the labels under one root and steps a frame before timing
 * starts. Each iteration then picks the next label in turn and runs both sides on it back to back.
 */
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/SideBySide.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "tests/ui/text/TextTestFont.h"
#include "ui/text/OmbrelUiLabel.h"

namespace {

using namespace QuorvEngine;

// A screen of 100 labels in which one text changes a frame, against laying that one label out alone:
// vs_one_layout near 1 says the frame costs the changed label, not the screen.
void BM_HundredLabelsOneChanging(benchmark::State& state)
{
    BrimorTest::TextTestFont font;
    auto engine = std::make_unique<Engine>();
    Entity* root = Entity::Create("Screen");
    std::vector<OmbrelUiLabel*> labels;
    for (int i = 0; i < 100; ++i)
    {
        Entity* e = Entity::Create("Label " + std::to_string(i));
        e->transform()->SetParent(root->transform());
        auto* label = e->AddComponent<OmbrelUiLabel>();
        label->SetBitmapFont(const_cast<UIFont*>(font.font()));
        label->SetDimensions(300, 40);
        label->SetText("entry number " + std::to_string(i));
        labels.push_back(label);
    }
    // This frame runs untimed, so whatever the new labels do in their first frame stays out of the
    // results.
    engine->Step(0.016f);
    const std::string texts[2] = {"the tide turned early", "the lantern keeper waits"};
    BrimorBench::SideBySide sideBySide;
    size_t frame = 0;
    for (auto _ : state)
    {
        OmbrelUiLabel* changing = labels[frame % labels.size()];
        sideBySide.Run(
            state,
            [&] {
                // The label is marked again each time, and the text laid out here is the one it
                // already holds.
                changing->SetShouldBeProcessed(true);
                changing->ProcessText();
            },
            [&] {
                // Frames 0 to 99 give every label texts[0] and frames 100 to 199 texts[1], so a
                // label never gets the text it already shows.
                changing->SetText(texts[(frame / labels.size()) & 1]);
                engine->Step(0.016f);
            });
        ++frame;
    }
    state.counters["vs_one_layout"] = sideBySide.fastestOurs() / sideBySide.fastestTheirs();
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    // The engine is destroyed by hand so that it is gone before the static text state is reset.
    engine.reset();
    OmbrelWdgtText::ResetForTests();
}
BENCHMARK(BM_HundredLabelsOneChanging)->UseManualTime();

}  // namespace
