/*
 * Sets up a booted game with the journal open on a long text thread, then times the held up arrow
 * against a plain pan of the same scroll view. The tab's widgets are built and wired by hand, the
 * thread is entered in the tab's static store, and the window is opened and stepped once before
 * anything is measured. Output, the announce flag and the thread store are static state, so the
 * end of the run resets them in a fixed order.
 */
#include <memory>
#include <string>
#include <utility>

#include <benchmark/benchmark.h>

#include "bench/BootGameMaster.h"
#include "bench/QuietOutput.h"
#include "bench/SideBySide.h"
#include "bench/WarmFrameAllocations.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "foundation/output/Output.h"
#include "game/master/GameMaster.h"
#include "screens/JournalWindow.h"
#include "screens/SMSTabUI.h"
#include "screens/TextMessageUI.h"
#include "story/SMSObject.h"
#include "story/SMSTextObject.h"
#include "ui/hub/BrimorUI.h"
#include "ui/widgets/ContactUI.h"
#include "ui/windows/CUIEventReceiver.h"
#include "ui/windows/CWindowManager.h"

namespace {

using namespace QuorvEngine;

Entity* Child(const char* name, Transform* parent)
{
    Entity* e = Entity::Create(name);
    e->transform()->SetParent(parent, false);
    return e;
}

// An open journal on a conversation of 40 messages with the up arrow held: the arrow's per-frame
// step (the pan through the tab and the arrows set from the view) against the scroll view's pan
// alone. vs_scroll_pan is the step's time over the pan's, from the fastest of each;
// allocations_per_step counts the step's heap allocations.
void BM_ConversationWithAnArrowHeld(benchmark::State& state)
{
    std::unique_ptr<CommonTools::IOutput> previousOutput = CommonTools::Output::SetInstance(std::make_unique<BrimorBench::QuietOutput>());
    Input::Reset();
    UICamera::ResetState();
    // A static that outlives this engine: switched off before the boot and any step, and set to
    // true again at the end.
    BrimorUI::s_announceUIOnFirstStep = false;
    auto engine = std::make_unique<Engine>();
    BrimorBench::BootGameMaster(*engine);
    CWindowManager* windows = CWindowManager::Singleton();
    // Uses the window manager that is already there after the boot, and creates one only if there
    // is none.
    if (windows == nullptr)
        windows = Entity::Create("WindowManager", engine->entryScene())->AddComponent<CWindowManager>();
    auto* journal = Entity::Create(std::string(JournalWindow::c_windowName), engine->entryScene())->AddComponent<JournalWindow>();
    SMSTabUI* tab = journal->SMSTab();

    Entity* conversation = Child("Conversation", tab->transform());
    auto* view = conversation->AddComponent<UIScrollView>();
    view->movement = UIScrollView::Movement::Vertical;
    view->viewHeight = 560.0f;
    Entity* table = Child("Table", conversation->transform());
    tab->m_messageTable = table->AddComponent<UITable>();
    Entity* bubble = Child("Bubble", table->transform());
    auto* message = bubble->AddComponent<TextMessageUI>();
    message->m_background = Child("Box", bubble->transform())->AddComponent<UISprite>();
    tab->m_message = message;
    tab->m_messageScrollView = view;
    tab->m_specific = conversation;
    tab->m_arrowUp = Child("Up", tab->transform())->AddComponent<CUIEventReceiver>();
    tab->m_arrowDown = Child("Down", tab->transform())->AddComponent<CUIEventReceiver>();
    // Called once the table, message, scroll view and arrows above have been assigned to the tab.
    tab->InitThreadView(1);

    // A stack object that others point to: each message keeps it as parent, and the static store
    // below holds its address. The store must therefore be cleared before this function returns.
    PlotloomData::SMSObject thread;
    thread.nodeName = "Long";
    thread.contact = "SMS_CHARACTER_FERRYMAN";
    thread.unlockedAtStart = true;
    for (int32_t i = 0; i < 40; ++i) {
        auto text = std::make_unique<PlotloomData::SMSTextObject>();
        text->parent = &thread;
        text->sender = "SMS_CHARACTER_FERRYMAN";
        text->content = "Message " + std::to_string(i);
        thread.AddChild(std::move(text));
    }
    // The keys are the contact and node name in lower case, and the selection below has to use the
    // same spelling. try_emplace would leave an existing "long" entry as it was.
    SMSTabUI::s_smsByContact["sms_character_ferryman"].try_emplace("long", &thread);
    tab->m_currentSelection = "sms_character_ferryman";
    journal->SetCurrentTab(JournalWindow::eJournalTab::kSMS);
    windows->OpenWindow(std::string(JournalWindow::c_windowName), false);
    // One frame for the opened window, with almost no time passing in it.
    engine->Step(1e-6f);
    CUIEventReceiver* up = tab->m_arrowUp.get();
    // From the bottom of the conversation, with room to pan back for every step measured.
    view->SetContentHeight(1.0e9f);
    view->ResetPosition(true);

    // Counted ahead of the timing loop, on the same call that the loop times.
    state.counters["allocations_per_step"] = BrimorBench::WarmFrameAllocations([&] { tab->UpArrowPressed(up); });

    BrimorBench::SideBySide sideBySide;
    for (auto _ : state)
    {
        // Both sides move the same view, so every iteration pans it twice; the huge content height
        // above leaves room for that. The bare pan comes first, as theirs, and the arrow's step
        // second, as ours.
        sideBySide.Run(
            state, [&] { view->Pan(tab->s_scrollAmt.y * SMSThreadView::c_scrollSpeed); }, [&] { tab->UpArrowPressed(up); });
    }
    // A step of 3 us at best against a pan of 2 us gives 1.5; the part above 1 is what the tab
    // adds.
    state.counters["vs_scroll_pan"] = sideBySide.fastestOurs() / sideBySide.fastestTheirs();
    windows->CloseWindow(std::string(JournalWindow::c_windowName));
    // Drops the pointer to the local thread before the thread itself goes. The engine follows
    // while the quiet sink is still installed, so nothing its teardown reports through the output
    // is printed.
    SMSTabUI::ClearStore();
    engine.reset();
    BrimorUI::s_announceUIOnFirstStep = true;
    CommonTools::Output::SetInstance(std::move(previousOutput));
}
BENCHMARK(BM_ConversationWithAnArrowHeld)->UseManualTime();

}  // namespace
