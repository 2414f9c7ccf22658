/*
 * Files a loading-screen hint with the loading window, whichever of the two is there first. The
 * late load registers at once when the window can be found and otherwise subscribes to the
 * UI-scene event. Both ways end in RegisterHint, which looks the window up again.
 */
#include "storydata/HintObject.h"

#include <utility>

#include "engine/reflect/TypeRegistry.h"
#include "ui/windows/CWindowManager.h"
#include "ui/windows/LoadingWindow.h"

namespace BrimorData {

QUORV_REGISTER_TYPE(HintObject, "BrimorData.HintObject", PlotloomData::GameDataObject)
{
    type.Property("hintkey", &HintObject::hintkey, &HintObject::SetHintkey);
    type.Field("HintText", &HintObject::HintText);
    type.Field("localizedKey", &HintObject::localizedKey);
}

void HintObject::SetHintkey(std::string key)
{
    // Invariant upper-casing: hint keys are level names, plain ASCII.
    for (char& c : key)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    m_hintKey = std::move(key);
}

namespace {

LoadingWindow* FindLoadingWindow()
{
    CWindowManager* windows = CWindowManager::WindowManager();
    return windows != nullptr ? windows->GetWindow<LoadingWindow>(LoadingWindow::c_windowName) : nullptr;
}

}  // namespace

void HintObject::PostLoadLate()
{
    PlotloomData::GameDataObject::PostLoadLate();
    if (FindLoadingWindow() != nullptr)
    {
        RegisterHint();
        return;
    }
    // A hint unloaded before the UI scene arrives is not called.
    CWindowManager::s_uiSceneLoaded.Subscribe(QuorvEngine::SubscriptionKey::Member(this, &HintObject::RegisterHint), [this] { RegisterHint(); },
                                              {LifeToken(), &Destroying, true});
}

void HintObject::RegisterHint()
{
    // The key is built exactly as when subscribing, so this ends that wait and a later UI scene
    // does not file the hint twice.
    CWindowManager::s_uiSceneLoaded.Unsubscribe(QuorvEngine::SubscriptionKey::Member(this, &HintObject::RegisterHint));
    // A key loaded as "global" was stored as "GLOBAL" and is filed under "0"; "e1_s01" is filed
    // under "E1_S01".
    if (LoadingWindow* window = FindLoadingWindow())
        window->AddHint(m_hintKey == GLOBAL_HINT ? std::string_view(GLOBAL_ALIAS) : std::string_view(m_hintKey), this);
}

}  // namespace BrimorData
