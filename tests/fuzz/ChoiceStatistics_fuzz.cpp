// The two analytics replies the game reads: a choice-statistics reply, applied to a window with one
// panel of two tagged rows, and a news-ticker reply, shown and cached; any body under a success status.
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "frontend/ChoicesWindow.h"
#include "online/BrimorOmbrelytics.h"
#include "online/client/ResponseContext.h"
#include "tests/fuzz/FuzzSupport.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/widgets/ChoiceUI.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuietFuzzLogs();
    QuorvEngine::Engine engine;
    using QuorvEngine::Entity;
    auto* window = Entity::Create("ChoicesWindow", engine.entryScene())->AddComponent<ChoicesWindow>();
    auto* panel = Entity::Create("Panel", engine.entryScene())->AddComponent<ChoicesResultsUI>();
    auto* block = Entity::Create("Block", engine.entryScene())->AddComponent<ChoiceResultsUI>();
    for (const char* tag : {"E1_HARBOUR_ASKED_PELL", "E1_HARBOUR_WAVED_BACK"})
    {
        auto* row = Entity::Create("Row", engine.entryScene())->AddComponent<ChoiceOptionUI>();
        row->m_tag = tag;
        row->m_percent = Entity::Create("Percent", engine.entryScene())->AddComponent<OmbrelUiLabel>();
        block->m_options.emplace_back(row);
    }
    panel->m_choices.emplace_back(block);
    window->m_majorChoices.emplace_back(panel);

    auto response = std::make_shared<Kelvane::ResponseContext>();
    response->StatusCode = 200;
    response->SetBodyRaw(std::string(AsText(data, size)));
    // Every retry finds the same body; the attempts run out and start again.
    for (int i = 0; i < 5; ++i)
        window->OnGetWorldChoices(response);
    window->OnGetFriendChoices(response);
    BrimorOmbrelytics::ScrollTextResponse(response);
    BrimorOmbrelytics::CacheScrollText(response);
    return 0;
}
