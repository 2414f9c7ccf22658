/*
 * Keeps the UI windows by name and runs them as a stack of sets, the last of which is the current
 * one. A request by name finds the window in the registry or loads its template, and
 * ActivateWindow then puts it into the current set or a new one. Opening a window, closing one or
 * changing the order goes through ActiveWindowsChanged, which derives background, click-catcher,
 * cursor, input and pause state from the current set. Window hooks can open, close or destroy
 * windows in the middle of these steps, so the code walks copies, holds Refs and finds sets again
 * by serial.
 */
#include "ui/windows/CWindowManager.h"

#include <algorithm>
#include <fmt/format.h>
#include <utility>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/InvariantText.h"
#include "engine/core/ScratchList.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIRawImage.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "foundation/util/CallRecorder.h"
#include "game/assets/CAssetLoader.h"
#include "game/assets/CLoadedAsset.h"
#include "game/master/GameMaster.h"
#include "ui/widgets/ButtonMessagePassthru.h"
#include "ui/widgets/ButtonTweener.h"
#include "ui/widgets/CButtonSound.h"
#include "ui/widgets/CFollowMouse.h"
#include "ui/widgets/WidgetInput.h"
#include "ui/windows/CUIManager.h"

using namespace QuorvEngine;

QUORV_REGISTER_TYPE(CWindowManager, "CWindowManager", Component)
{
    type.Field("m_baseZDepth", &CWindowManager::m_baseZDepth);
    type.Field("m_darkenedBackground", &CWindowManager::m_darkenedBackground);
    type.Field("m_fallthroughCollider", &CWindowManager::m_fallthroughCollider);
    type.Field("m_buttonSound", &CWindowManager::m_buttonSound);
    type.Field("m_passThru", &CWindowManager::m_passThru);
    type.Field("m_screenwideDragPanel", &CWindowManager::m_screenwideDragPanel);
    type.Field("m_loading", &CWindowManager::m_loading);
    type.Field("m_mouseCursor", &CWindowManager::m_mouseCursor);
    // The click-catcher's click, wired in the template.
    type.Message("ColliderClicked", &CWindowManager::ColliderClicked);
}

namespace {

constexpr std::string_view c_cloneSuffix = "(Clone)";

bool IsBase(const CWindow* window) { return window->WindowType() == eWindowType::kBase; }

// Null unless the window both reports kModal and derives from CModalWindow. A window that only
// reports the kind still blocks input below it, because SetupInputForActiveWindows reads
// WindowType alone, but it gets no collider.
CModalWindow* AsModal(CWindow* window)
{
    return window != nullptr && window->WindowType() == eWindowType::kModal ? dynamic_cast<CModalWindow*>(window) : nullptr;
}

// Looks at the entity's own flag, not at its parents, so hiding the whole UI root does not make
// the windows count as closed.
bool IsActive(const CWindow* window) { return window != nullptr && window->entity()->activeSelf(); }

// The scheme the soft cursor follows: the input service's, which is the toolkit camera's.
UICamera::ControlScheme CurrentScheme() { return WidgetInput::CurrentScheme(); }

// A copy of a window set to walk while the windows' hooks may open and close others, in a kept list
// (opening or closing a window, as each subtitle line does, copies into room it already has). It holds
// no window between walks, and outlives any manager a hook destroys.
class SetCopy : public QuorvEngine::ScratchList<Ref<CWindow>>
{
public:
    explicit SetCopy(const CWindowManager::WindowSet& set) { (**this).assign(set.begin(), set.end()); }
};

}  // namespace

CWindowManager::CWindowManager() = default;

// Removes each occurrence, searching from the start again after each erase: "Shop(Clone)(Clone)"
// becomes "Shop". AddWindow and the load callback both rely on the cleaned name as the registry
// key.
std::string CWindowManager::WithoutClone(std::string_view name)
{
    std::string result(name);
    for (size_t at = result.find(c_cloneSuffix); at != std::string::npos; at = result.find(c_cloneSuffix))
        result.erase(at, c_cloneSuffix.size());
    return result;
}

// ------------------------------------------------------------------------------------- lifecycle

void CWindowManager::Awake()
{
    // The first manager keeps the role. A second one destroys its own entity and returns before it
    // subscribes to anything or moves its root.
    if (s_windowManager != nullptr && s_windowManager != this)
    {
        Destroy(entity());
        return;
    }
    s_windowManager = this;
    UICamera::onSchemeChange.SubscribeOnce(this, &CWindowManager::SetControlType);
    // Climbs to the topmost parent, so that the whole tree the manager sits in is moved rather
    // than a child of it.
    Entity* root = entity();
    while (root->parent() != nullptr)
        root = root->parent();
    GameMaster::MoveObjectToEntryScene(root, false);
    if (CFollowMouse* cursor = m_mouseCursor.get())
    {
        // The cursor starts hidden; ShowMouse turns it on once a window asks for it and the mouse
        // is the active control scheme.
        cursor->entity()->SetActive(false);
        m_mouseSprite = cursor->entity()->GetComponentInChildren<UISprite>(true);
    }
    // Done after the move to the entry scene, so the manager ends up under the UI root. Position
    // and scale are then set to neutral values, whatever the template had.
    if (CUIManager* ui = CUIManager::Instance(); ui != nullptr && ui->m_root)
    {
        transform()->SetParent(ui->m_root->transform(), false);
        transform()->SetLocalPosition(Vector3::zero);
        transform()->SetLocalScale(Vector3::one);
    }
}

void CWindowManager::OnDestroy()
{
    UICamera::onSchemeChange.Unsubscribe(this, &CWindowManager::SetControlType);
    // A duplicate destroyed by Awake also comes through here, and the check keeps it from clearing
    // the pointer to the manager that is in use.
    if (s_windowManager == this)
        s_windowManager = nullptr;
}

// -------------------------------------------------------------------------------------- registry

void CWindowManager::AddWindow(CWindow* window)
{
    if (window == nullptr)
        return;
    const std::string& name = window->WindowName();
    auto found = m_allWindows.find(name);
    if (found != m_allWindows.end() && found->second)
        return;  // the first window of a name keeps it
    if (found != m_allWindows.end())
        found->second = window;  // the earlier one was destroyed
    else
        m_allWindows.emplace(name, window);
    window->entity()->SetActive(false);
    ParentWindow(window);
}

void CWindowManager::ParentWindow(CWindow* window)
{
    UICamera* camera = CUIManager::s_uiCamera.get();
    if (window == nullptr || camera == nullptr)
        return;
    Transform* parent = camera->transform();
    Transform* own = window->transform();
    // A window already under the camera keeps its transform. Resetting it here would wipe the z
    // that SetWindowDepth gave it.
    if (own->parent() == parent)
        return;
    own->SetParent(parent, false);
    own->SetLocalPosition(Vector3::zero);
    own->SetLocalRotation(Quaternion::identity);
    own->SetLocalScale(Vector3::one);
}

// Null has two meanings that callers treat alike: the name was never registered, or its window has
// been destroyed and the Ref is empty. ActivateWindow answers both by loading the template.
CWindow* CWindowManager::GetWindow(std::string_view windowName) const
{
    auto found = m_allWindows.find(windowName);
    return found != m_allWindows.end() ? found->second.get() : nullptr;
}

// Gives the index at which the window belongs, without inserting it. With [A, B, P], where P is
// active and keeps the top, a normal window gets 2 and ends up as [A, B, window, P]; with P
// inactive it gets 3. A window that itself keeps the top goes to the very end, above an earlier
// one of its kind.
size_t CWindowManager::PlaceFor(const WindowSet& set, const CWindow* window)
{
    size_t at = set.size();
    if (window->KeepsTopOfSet())
        return at;
    while (at > 0 && IsActive(set[at - 1].get()) && set[at - 1]->KeepsTopOfSet())
        --at;
    return at;
}

// Hooks can push and erase sets, which moves the others in memory, so a set is remembered by its
// serial and looked up again after a hook. The returned pointer is good only until the stack
// changes.
CWindowManager::StackedSet* CWindowManager::FindSet(uint64_t serial)
{
    for (StackedSet& set : m_windowStack)
        if (set.serial == serial)
            return &set;
    return nullptr;
}

void CWindowManager::PushSet()
{
    m_windowStack.emplace_back();
    // Serials only grow and new sets go on the back, so the stack stays sorted by serial.
    // ClearWindowStack depends on that to tell older sets from newer ones.
    m_windowStack.back().serial = ++m_lastSetSerial;
}

// Null is never contained, although a set may hold empty Refs left by destroyed windows; without
// the first test those would match.
bool CWindowManager::Contains(const WindowSet& set, const CWindow* window)
{
    return window != nullptr && std::any_of(set.begin(), set.end(), [window](const Ref<CWindow>& w) { return w.get() == window; });
}

// Hands out a shared empty set when the stack is empty, so callers can loop without a check. The
// reference points into the stack otherwise, and must not be kept across a hook.
const CWindowManager::WindowSet& CWindowManager::CurrentSet() const
{
    static const WindowSet s_empty;
    const WindowSet* set = CurrentSetPtr();
    return set != nullptr ? *set : s_empty;
}

// Open means listed in the current set. A window waiting in a set further down counts as not open,
// while one that CloseSetWindows has hidden still counts as open until it leaves the set.
bool CWindowManager::IsWindowOpen(const CWindow* window) const
{
    const WindowSet* set = CurrentSetPtr();
    return set != nullptr && Contains(*set, window);
}

bool CWindowManager::IsWindowOpen(std::string_view windowName) const
{
    const WindowSet* set = CurrentSetPtr();
    if (set == nullptr)
        return false;
    return std::any_of(set->begin(), set->end(), [windowName](const Ref<CWindow>& w) { return w && w->WindowName() == windowName; });
}

// The last entry of the current set. It is null for an empty set and also when that last window
// has been destroyed; the entries below are not tried.
CWindow* CWindowManager::CurrentWindow() const
{
    const WindowSet* set = CurrentSetPtr();
    return set != nullptr && !set->empty() ? set->back().get() : nullptr;
}

// Counts places in the current set, including those of windows that have been destroyed or hidden.
int32_t CWindowManager::NumWindowsOpen() const
{
    const WindowSet* set = CurrentSetPtr();
    return set != nullptr ? static_cast<int32_t>(set->size()) : 0;
}

// One step above the top window's actual depth, not the set size times the step, so a top window
// that refuses depth changes still gets the next one above it.
int32_t CWindowManager::NextDepth() const
{
    const CWindow* current = CurrentWindow();
    return current != nullptr ? current->DisplayDepth() + c_depthPerWindow : 0;
}

// Matches what RecalcZDepth gives a non-base window at index size(), so appending a window needs
// no respacing of the others.
float CWindowManager::NextZDepth() const
{
    const WindowSet* set = CurrentSetPtr();
    if (set == nullptr || set->empty())
        return 0.0f;
    return m_baseZDepth + c_zDepthPerWindow * static_cast<float>(set->size());
}

void CWindowManager::SetMainWindow(CWindow* window)
{
    m_mainWindow = window;
    SetMainWindowDepth();
}

void CWindowManager::MainWindow(std::string_view windowName)
{
    if (CallRecorder::IsRecording())
        CallRecorder::Record("CWindowManager.MainWindow " + std::string(windowName));
    SetMainWindow(GetWindow(windowName));
}

eAspectRatioMode CWindowManager::AspectRatioOf(float ratio)
{
    if (ratio < 1.4f)
        return eAspectRatioMode::kFourByThree;
    if (ratio <= 1.9f)
        return eAspectRatioMode::kSixteenByNine;
    return eAspectRatioMode::kTwentyOneByNine;
}

eAspectRatioMode CWindowManager::GetCurrentAspectRatio() const
{
    // A height of zero yields ratio 0 instead of a division by zero, and so is reported as
    // kFourByThree.
    const float ratio = Screen::height != 0 ? static_cast<float>(Screen::width) / static_cast<float>(Screen::height) : 0.0f;
    Debug::Log("Screen aspect ratio: " + fmt::format("{}", ratio));
    return AspectRatioOf(ratio);
}

// ---------------------------------------------------------------------------- loading by name

void CWindowManager::OpenWindow(std::string_view windowName, bool reopen)
{
    // A request for a window that is already open, without reopen, changes nothing and is
    // therefore not recorded.
    if (CallRecorder::IsRecording() && (reopen || !IsWindowOpen(windowName)))
        CallRecorder::Record("CWindowManager.OpenWindow " + std::string(windowName) + (reopen ? " reopen" : ""));
    ActivateWindow(windowName, reopen);
}

void CWindowManager::OpenWindow(CWindow* window, bool reopen)
{
    // Goes on by name, so what opens is the window registered under that name, which can be
    // another instance than the one passed in. Unlike the overload by name, an unregistered window
    // is ignored rather than loaded.
    if (window == nullptr || GetWindow(window->WindowName()) == nullptr)
        return;
    OpenWindow(window->WindowName(), reopen);
}

// Loads the template ahead of use and leaves it hidden, so that a later OpenWindow finds it
// registered and can show it at once. A window already registered is not loaded again.
void CWindowManager::CacheWindow(std::string_view windowName)
{
    if (GetWindow(windowName) == nullptr)
        LoadWindow(windowName, false);
}

void CWindowManager::LoadWindow(std::string_view windowName, bool activate)
{
    CAssetLoader* loader = CAssetLoader::Singleton();
    if (loader == nullptr)
        return;
    // The callback can run after this manager has been destroyed, so it holds a Ref and not the
    // bare this pointer.
    Ref<CWindowManager> self(this);
    loader->LoadAsset(
        "/UI/" + std::string(windowName),
        [self](CLoadedAsset* loaded, const std::any& cbParam) {
            // The pointer form of any_cast gives null on a type mismatch instead of throwing, and
            // that case is treated as not activating.
            const bool* activate = std::any_cast<bool>(&cbParam);
            if (CWindowManager* manager = self.get())
                return manager->AssetLoadedCallback(loaded, activate != nullptr && *activate);
            // The manager went with its scene: the template is not kept.
            if (loaded != nullptr && CAssetLoader::Singleton() != nullptr)
                CAssetLoader::Singleton()->Unload(loaded);
            return true;
        },
        std::any(activate), activate, false, true);
}

// Takes over a finished load: keeps the asset for a later Unload, registers the window under its
// cleaned name and opens it when asked. An asset without an instance is released at once.
bool CWindowManager::AssetLoadedCallback(CLoadedAsset* loadedAsset, bool activate)
{
    if (loadedAsset == nullptr)
    {
        Debug::LogWarning("Window not loaded.");
        return true;
    }
    Entity* instance = loadedAsset->InstantiatedGO();
    if (instance == nullptr)
    {
        Debug::LogWarning(loadedAsset->m_assetPathStr + " not loaded.");
        if (CAssetLoader* loader = CAssetLoader::Singleton())
            loader->Unload(loadedAsset);
        return true;
    }
    // Stored before the search for a window, so an asset whose instance holds none is still
    // released by Unload; its instance is only hidden.
    m_loadedAssets.push_back(loadedAsset);
    m_loadedAssetsExist = true;
    CWindow* window = instance->GetComponentInChildren<CWindow>(true);
    if (window == nullptr)
    {
        instance->SetActive(false);
        return true;
    }
    ParentWindow(window);
    window->entity()->SetName(WithoutClone(window->entity()->name()));
    // A copy of the name, because WindowName returns a reference to the entity's own string and
    // the activation below can run hooks.
    const std::string name = window->WindowName();
    m_allWindows[name] = window;  // a window loaded by name replaces the entry of its name
    instance->SetActive(activate);
    // Reopen is true so that a window already listed in the current set is taken out and placed
    // again, rather than skipped.
    if (activate)
        ActivateWindow(name, true);
    return true;
}

// ------------------------------------------------------------------------------------- opening

void CWindowManager::ActivateWindow(std::string_view windowName, bool reopen)
{
    CWindow* window = GetWindow(windowName);
    if (window == nullptr)
    {
        // Unregistered, or registered and destroyed since: loaded again and opened when it arrives.
        LoadWindow(windowName, true);
        return;
    }
    if (IsWindowOpen(window))
    {
        if (!reopen)
            return;
        // Taken out before any depth is computed; otherwise the window would be placed one step
        // above its own old position.
        RemoveWindow(window);
    }
    const bool isBase = IsBase(window);
    // The windows are hidden but their set stays on the stack, which is what lets
    // OpenPrevWindowSet bring them back when the new base closes.
    if (isBase)
        CloseSetWindows();
    float z = NextZDepth();
    // An empty stack gets a new set even for an overlay or modal window. The first window of a set
    // has z 0, so the value computed from the old set is replaced.
    if (m_windowStack.empty() || isBase)
    {
        PushSet();
        z = 0.0f;
    }
    // Activation and OnOpen run the window's own code, which may destroy it. This Ref is tested
    // after each of the two before the pointer is used again.
    Ref<CWindow> alive(window);
    WindowSet& set = m_windowStack.back().windows;
    const size_t at = PlaceFor(set, window);
    if (at == set.size())
    {
        SetWindowDepth(window, NextDepth(), z);
        // The set is reached through the stack again because SetWindowDepth runs the
        // OnDepthChanged hook, which may change the stack and leave the earlier reference
        // dangling.
        m_windowStack.back().windows.emplace_back(window);
    }
    else
    {
        // Under the popup that is asking the player something: the whole set is spaced again.
        set.insert(set.begin() + static_cast<std::ptrdiff_t>(at), Ref<CWindow>(window));
        RecalcZDepth();
    }
    ActiveWindowsChanged();
    window->entity()->SetActive(true);
    if (!alive)
        return;
    window->OnOpen();
    if (!alive)
        return;
    // Keeps the screen-wide drag panel one step above the window now on top.
    if (UIPanel* drag = m_screenwideDragPanel.get())
        drag->SetDepth(NextDepth());
    const eWindowType kind = window->WindowType();
    // An overlay leaves background, collider and button sound to the windows below it, as
    // ActiveWindowsChanged has just arranged them.
    if (kind == eWindowType::kOverlay)
        return;
    // The click sound of the background plays only where a click on it does something, that is,
    // closes the modal window.
    if (CModalWindow* modal = AsModal(window); modal != nullptr && m_buttonSound)
        m_buttonSound->SetEnabled(modal->m_closeOnBGClicked);
    const bool alone = NumWindowsOpen() == 1;
    if (!SetupDarkenedBG(window) && alone && m_darkenedBackground)
        m_darkenedBackground->SetEnabled(false);
    if (!SetupCollider(window) && alone && m_fallthroughCollider)
        m_fallthroughCollider->SetEnabled(false);
}

// ------------------------------------------------------------------------------------- closing

void CWindowManager::CloseWindow(std::string_view windowName) { CloseWindow(GetWindow(windowName)); }

// Runs the close hook, then checks what it did. The request is ignored for a window that is hidden
// or not in the current set. A hook that leaves the window active and enabled has refused, and the
// window then keeps its place.
void CWindowManager::CloseWindow(CWindow* window)
{
    if (window == nullptr || !IsActive(window) || !IsWindowOpen(window))
        return;
    if (CallRecorder::IsRecording())
        CallRecorder::Record("CWindowManager.CloseWindow " + window->WindowName());
    Ref<CWindow> alive(window);
    const bool wasCurrent = CurrentWindow() == window;
    // The serial is taken before the hook runs, because afterwards the current set may be a
    // different one.
    const uint64_t serial = CurrentSerial();
    window->_Close();
    if (alive && IsActive(window) && window->enabled())
        return;  // its close hook kept it open
    // The window leaves the set it was open in, which its hook may have put under a set of its own.
    StackedSet* own = FindSet(serial);
    if (own != nullptr && alive)
        std::erase_if(own->windows, [window](const Ref<CWindow>& w) { return w.get() == window; });
    // A closing base window takes its whole set with it, and so does the last window to leave. If
    // that set is still the current one, the set below is shown again; otherwise it is dropped
    // without reopening anything.
    if (own != nullptr && ((alive && IsBase(window)) || own->windows.empty()))
    {
        if (serial == CurrentSerial())
            OpenPrevWindowSet();
        else
            DropSet(serial);  // under the set the hook put up, which stays on top
    }
    if (wasCurrent)
        RecalcZDepth();
    ActiveWindowsChanged();
}

void CWindowManager::CloseLastWindow()
{
    if (m_windowStack.empty())
        return;
    if (CWindow* current = CurrentWindow())
        CloseWindow(current);
    // Catches a current set that is empty without a close having dropped it, for example after
    // RemoveWindow took out its last window.
    if (!m_windowStack.empty() && CurrentSet().empty())
        OpenPrevWindowSet();
}

// Hides the current set's windows through their hooks but leaves them listed and the set on the
// stack. ClearWindowSet is the variant that drops the set.
void CWindowManager::CloseAllWindows()
{
    CallRecorder::Record("CWindowManager.CloseAllWindows");
    CloseSetWindows();
}

void CWindowManager::CloseSetWindows()
{
    // A copy: a close hook may open or close others.
    const SetCopy copy(CurrentSet());
    for (const Ref<CWindow>& window : *copy)
        if (CWindow* alive = window.get())
            alive->_Close();
}

// Closes from the top until the named window is on top. Since CloseWindow drops emptied sets and
// shows the one below, the loop can go on down through the stack, and a name that is not found
// closes all it can reach.
void CWindowManager::CloseUntil(std::string_view windowName)
{
    while (CWindow* current = CurrentWindow())
    {
        if (current->WindowName() == windowName)
            return;
        CloseWindow(current);
        if (CurrentWindow() == current)
            return;  // its close hook refused: the loop would never end
    }
}

void CWindowManager::CloseUntil(const CWindow* window)
{
    while (CWindow* current = CurrentWindow())
    {
        if (current == window)
            return;
        CloseWindow(current);
        if (CurrentWindow() == current)
            return;
    }
}

// Drops the current set and shows the one beneath. With serials 3 and 5 on the stack, below is 3;
// once 5 is gone and 3 is on top, its windows are activated and get OnOpen. If a close hook has
// pushed set 6, the top is 6 and not 3, and nothing is reopened.
void CWindowManager::OpenPrevWindowSet()
{
    if (m_windowStack.empty())
        return;
    const uint64_t below = m_windowStack.size() >= 2 ? m_windowStack[m_windowStack.size() - 2].serial : 0;
    // The set below comes back only when it is the one now on top: a window a close hook opened keeps
    // the dropped set, and a set a hook put up is showing already.
    if (!DropSet(CurrentSerial()) || CurrentSerial() != below || below == 0)
        return;
    const SetCopy copy(CurrentSet());
    for (const Ref<CWindow>& window : *copy)
        if (CWindow* alive = window.get())
        {
            alive->entity()->SetActive(true);
            // Activating the window can destroy it, so the Ref is tested again before OnOpen.
            if (window)
                alive->OnOpen();
        }
    ActiveWindowsChanged();
}

// Empties the current set but leaves the set itself on the stack, so the next non-base window
// joins it instead of starting a new one.
void CWindowManager::ClearActiveWindows()
{
    if (!m_windowStack.empty())
        ClearSet(CurrentSerial());
}

// Closes a set's windows from the top down and removes those that really closed, along with empty
// Refs. Windows already hidden get no second _Close, and one that refuses to close stays listed.
void CWindowManager::ClearSet(uint64_t serial)
{
    const StackedSet* own = FindSet(serial);
    if (own == nullptr)
        return;
    const SetCopy copy(own->windows);
    for (auto it = (*copy).rbegin(); it != (*copy).rend(); ++it)
        if (CWindow* alive = it->get(); IsActive(alive))
            alive->_Close();
    // The hooks may have pushed and dropped sets: this set is found again, and what it held goes from
    // it. A window a hook opened meanwhile is on screen and stays where it was opened.
    StackedSet* now = FindSet(serial);
    if (now == nullptr)
        return;
    const WindowSet& held = *copy;
    std::erase_if(now->windows, [&held](const Ref<CWindow>& w) {
        const CWindow* window = w.get();
        return window == nullptr || (Contains(held, window) && !(IsActive(window) && window->enabled()));
    });
}

// Tells whether the set is gone. A set in which a window refused to close, or into which a hook
// opened one, is not empty and stays. The last lookup is made after ActiveWindowsChanged, whose
// input hooks can change the stack as well.
bool CWindowManager::DropSet(uint64_t serial)
{
    ClearSet(serial);
    if (StackedSet* own = FindSet(serial); own != nullptr && own->windows.empty())
        m_windowStack.erase(m_windowStack.begin() + (own - m_windowStack.data()));
    ActiveWindowsChanged();
    return FindSet(serial) == nullptr;
}

void CWindowManager::ClearWindowSet()
{
    CallRecorder::Record("CWindowManager.ClearWindowSet");
    DropWindowSet();
}

// The same work as ClearWindowSet without an entry in the call record.
void CWindowManager::DropWindowSet()
{
    if (!m_windowStack.empty())
        DropSet(CurrentSerial());
}

void CWindowManager::ClearWindowStack()
{
    // The sets there when the clear began, top first: a set a close hook put up meanwhile (the menu
    // that re-entering its mode opens) is newer than the request and stays.
    uint64_t below = m_lastSetSerial + 1;
    for (;;)
    {
        auto older = std::find_if(m_windowStack.rbegin(), m_windowStack.rend(), [below](const StackedSet& set) { return set.serial < below; });
        if (older == m_windowStack.rend())
            return;
        // The limit drops with each pass, so the loop ends even if a set refuses to go. With
        // serials 1, 2 and 4 and last serial 4 it starts at 5 and takes 4, 2 and 1; a set 5 pushed
        // on the way is not below 4 and is left alone.
        below = older->serial;
        DropSet(below);
    }
}

// Empties the stack without calling _Close, so no hook can refuse or open something; the
// registered windows are simply deactivated.
void CWindowManager::DEBUG_DeleteWindowStack()
{
    while (!m_windowStack.empty())
    {
        m_windowStack.back().windows.clear();
        m_windowStack.pop_back();
    }
    for (auto& [name, window] : m_allWindows)
        if (CWindow* alive = window.get())
            alive->entity()->SetActive(false);
}

void CWindowManager::ResetAllWindows()
{
    // A copy: a reset may register windows.
    std::vector<Ref<CWindow>> all;
    all.reserve(m_allWindows.size());
    // Windows with "Debug" in their name are left out. The test is case-sensitive, unlike the one
    // for loading and popup windows below.
    for (const auto& [name, window] : m_allWindows)
        if (name.find("Debug") == std::string::npos)
            all.push_back(window);
    for (const Ref<CWindow>& window : all)
        if (CWindow* alive = window.get())
            alive->ResetWindow();
    // While the loading window is open, the rest of the current set is closed from the top, except
    // names containing "loading" or "popup" in any case: "ModalPopup" is compared as "modalpopup"
    // and stays.
    if (!IsWindowOpen(std::string_view("LoadingWindow")))
        return;
    const SetCopy copy(CurrentSet());
    for (auto it = (*copy).rbegin(); it != (*copy).rend(); ++it)
        if (CWindow* alive = it->get())
        {
            const std::string lower = ToLowerInvariant(alive->WindowName());
            if (lower.find("loading") == std::string::npos && lower.find("popup") == std::string::npos)
                CloseWindow(alive);
        }
}

// Takes the window out of the current set and nothing more: no hook runs, the entity stays as it
// is, and a set left empty stays on the stack.
void CWindowManager::RemoveWindow(CWindow* window)
{
    WindowSet* set = CurrentSetPtr();
    if (set == nullptr || window == nullptr)
        return;
    auto found = std::find_if(set->begin(), set->end(), [window](const Ref<CWindow>& w) { return w.get() == window; });
    if (found != set->end())
        set->erase(found);
}

void CWindowManager::BringToFront(std::string_view windowName)
{
    if (CallRecorder::IsRecording())
        CallRecorder::Record("CWindowManager.BringToFront " + std::string(windowName));
    BringToFront(GetWindow(windowName));
}

// Moves an open window as far up as PlaceFor allows. The window is taken out first, so both
// indexes fit together: in [A, B, C], moving A goes from 0 to 2 and gives [B, C, A], while moving
// C gives 2 and 2 and ends early. Under a window P that keeps the top, B in [A, B, P] stays at 1.
void CWindowManager::BringToFront(CWindow* window)
{
    WindowSet* set = CurrentSetPtr();
    if (set == nullptr || window == nullptr)
        return;
    auto found = std::find_if(set->begin(), set->end(), [window](const Ref<CWindow>& w) { return w.get() == window; });
    if (found == set->end())
        return;
    const size_t from = static_cast<size_t>(found - set->begin());
    set->erase(found);
    const size_t to = PlaceFor(*set, window);
    set->insert(set->begin() + static_cast<std::ptrdiff_t>(to), Ref<CWindow>(window));
    if (to == from)
        return;
    RecalcZDepth();
    // The order decides which windows take the input and where the background goes.
    ActiveWindowsChanged();
}

void CWindowManager::ResetWindow(std::string_view windowName)
{
    if (CWindow* window = GetWindow(windowName))
        window->ResetWindow();
}

// ----------------------------------------------------------------------------- depth and z

void CWindowManager::SetWindowDepth(CWindow* window, int32_t depth, float zDepth)
{
    if (window == nullptr)
        return;
    const int32_t current = window->DisplayDepth();
    if (depth != current && window->AllowDepthChange())
        UIWidget::AdjustDepth(window->entity(), depth - current);
    Transform* own = window->transform();
    Vector3 position = own->localPosition();
    position.z = zDepth;
    own->SetLocalPosition(position);
    window->OnDepthChanged();
}

// Spaces the current set afresh by index: the window at index 2 gets twice the depth step, and
// twice the z step plus the base z unless it is a base window. A destroyed window still uses up
// its index. The walk is over a copy because OnDepthChanged runs inside it.
void CWindowManager::RecalcZDepth()
{
    const WindowSet* set = CurrentSetPtr();
    if (set == nullptr)
        return;
    const SetCopy walk(*set);
    const WindowSet& copy = *walk;
    for (size_t i = 0; i < copy.size(); ++i)
        if (CWindow* window = copy[i].get())
        {
            const float z = c_zDepthPerWindow * static_cast<float>(i) + (IsBase(window) ? 0.0f : m_baseZDepth);
            SetWindowDepth(window, c_depthPerWindow * static_cast<int32_t>(i), z);
        }
    SetMainWindowDepth();
}

// The main window's z grows with the number of windows in the current set and is 0 with an empty
// stack, so it has to be set again whenever that number changes.
void CWindowManager::SetMainWindowDepth()
{
    CWindow* main = m_mainWindow.get();
    if (main == nullptr)
        return;
    const float z = m_windowStack.empty() ? 0.0f : static_cast<float>(c_depthPerWindow * NumWindowsOpen());
    Vector3 position = main->transform()->localPosition();
    position.z = z;
    main->transform()->SetLocalPosition(position);
}

// Shows or hides the main window directly, without a set: the stack is untouched, and neither
// OnOpen nor the close check of CloseWindow applies.
void CWindowManager::EnableMainWindow(bool showWindow)
{
    CWindow* main = m_mainWindow.get();
    if (main == nullptr)
        return;
    if (showWindow)
    {
        SetMainWindowDepth();
        main->Open();
    }
    else
    {
        main->_Close();
    }
}

// Derives the shared state from the current set after it has changed. The pause flag comes last
// because the input hooks just before it may open or close windows, and the flag should reflect
// the set they leave behind.
void CWindowManager::ActiveWindowsChanged()
{
    SetMainWindowDepth();
    SetupBGForActiveWindows();
    SetupMouseForActiveWindows();
    SetupInputForActiveWindows();
    UpdatePauseBlocked();
}

// ----------------------------------------------------------------- background and collider

UIPanel* CWindowManager::BackgroundPanel()
{
    UISprite* sprite = m_darkenedBackground.get();
    if (sprite != nullptr && sprite->panel() != nullptr)
        return sprite->panel();
    UIPanel* panel = entity()->GetComponentInChildren<UIPanel>(true);
    if (panel != nullptr && sprite != nullptr)
        UIWidget::SetPanelOfTree(sprite->entity(), panel);
    return panel;
}

// Starts with both switched off, then goes down from the top window. The first that darkens gets
// the background and the first eligible modal gets the collider; these can be two different
// windows, and the search ends once both are placed.
void CWindowManager::SetupBGForActiveWindows()
{
    if (m_darkenedBackground)
        m_darkenedBackground->SetEnabled(false);
    if (m_fallthroughCollider)
        m_fallthroughCollider->SetEnabled(false);
    const WindowSet* set = CurrentSetPtr();
    if (set == nullptr || set->empty())
        return;
    bool background = false;
    bool collider = false;
    // By index from the top: placing touches no set.
    for (size_t i = set->size(); i-- > 0 && !(background && collider);)
    {
        CWindow* window = (*set)[i].get();
        if (window == nullptr)
            continue;
        if (!background)
            background = SetupDarkenedBG(window);
        if (!collider)
            collider = SetupCollider(window);
    }
}

// True means that this window claims the background, even if no sprite or panel is there to show
// it; the search in SetupBGForActiveWindows then stops. The panel goes one below the window, so a
// window at depth 20 puts it at 19.
bool CWindowManager::SetupDarkenedBG(CWindow* window)
{
    if (window == nullptr || !window->DarkenBackground())
        return false;
    if (m_darkenedBackground)
        m_darkenedBackground->SetEnabled(true);
    if (window->m_panel)
    {
        if (UIPanel* panel = BackgroundPanel())
            panel->SetDepth(window->DisplayDepth() - 1);
        else
            Debug::LogError("CWindowManager: no panel draws the darkened background for " + window->WindowName());
    }
    return true;
}

bool CWindowManager::SetupCollider(CWindow* window)
{
    CModalWindow* modal = AsModal(window);
    if (modal == nullptr || !modal->ColliderEnabled())
        return false;
    if (BoxCollider* collider = m_fallthroughCollider.get())
    {
        collider->SetEnabled(true);
        // The collider follows the window's z at a fixed distance: a window at z 40 puts it at 43.
        collider->transform()->SetLocalPosition(Vector3(0.0f, 0.0f, window->transform()->localPosition().z + 3.0f));
    }
    if (ButtonMessagePassthru* passThru = m_passThru.get())
        passThru->m_passThru = modal->PassThru();
    // Needed only for a window that does not darken, since SetupDarkenedBG has already placed the
    // shared panel for one that does.
    if (window->m_panel && !window->DarkenBackground())
    {
        if (UIPanel* panel = BackgroundPanel())
            panel->SetDepth(window->m_panel->depth() - 1);
        else
            Debug::LogError("CWindowManager: no panel for the collider behind " + window->WindowName());
    }
    return true;
}

// A click on the background concerns the topmost modal window and what lies above it. In [A, M, O]
// with M modal, O is asked to go back first and then M, while A is not touched. If M does not
// close on background clicks, neither the message nor any Back is sent.
void CWindowManager::ColliderClicked()
{
    const WindowSet* set = CurrentSetPtr();
    if (set == nullptr || set->empty())
        return;
    size_t modalAt = set->size();
    for (size_t i = set->size(); i-- > 0;)
        if (AsModal((*set)[i].get()) != nullptr)
        {
            modalAt = i;
            break;
        }
    if (modalAt == set->size())
        return;
    CModalWindow* modal = AsModal((*set)[modalAt].get());
    if (!modal->m_closeOnBGClicked)
        return;
    // The windows to go back from, top first, taken before any Back changes the set: a window that an
    // earlier Back closed is not asked again.
    WindowSet walk(set->begin() + static_cast<std::ptrdiff_t>(modalAt), set->end());
    std::reverse(walk.begin(), walk.end());
    if (!modal->MessageOnClick().empty())
        MessageOpenWindows(modal->MessageOnClick());
    for (const Ref<CWindow>& window : walk)
        if (CWindow* alive = window.get(); alive != nullptr && IsWindowOpen(alive))
            alive->Back();
}

// ---------------------------------------------------------------------------------- soft cursor

void CWindowManager::SetupMouseForActiveWindows()
{
    const WindowSet* set = CurrentSetPtr();
    if (set != nullptr)
        for (size_t i = set->size(); i-- > 0;)
        {
            CWindow* window = (*set)[i].get();
            if (window == nullptr)
                continue;
            const bool modal = window->WindowType() == eWindowType::kModal;
            if (modal || window->m_usesMouse)
            {
                const Color color = window->m_mouseColor;
                ShowMouse(modal ? window->m_usesMouse : true, color);
                return;
            }
        }
    ShowMouse(false, Color::white);
}

void CWindowManager::ShowMouse(bool showMouse, const Color& mouseColor)
{
    // The wish is kept apart from what is shown, so that SetControlType can bring the cursor back
    // when the player returns to the mouse.
    m_usingCursor = showMouse;
    if (CFollowMouse* cursor = m_mouseCursor.get())
        cursor->entity()->SetActive(showMouse && CurrentScheme() == UICamera::ControlScheme::Mouse);
    if (showMouse)
        if (UISprite* sprite = m_mouseSprite.get())
        {
            sprite->SetColor(mouseColor);
            if (UIPanel* panel = sprite->panel())
            {
                Vector3 position = panel->transform()->localPosition();
                position.z = NextZDepth();
                panel->transform()->SetLocalPosition(position);
            }
        }
    if (GameMaster* master = GameMaster::Instance())
        master->DetermineMouseState();
}

void CWindowManager::TintMouse(const Color& color)
{
    if (UISprite* sprite = m_mouseSprite.get())
        sprite->SetColor(color);
}

void CWindowManager::MakeMouseRelative(bool relative)
{
    if (CFollowMouse* cursor = m_mouseCursor.get())
        cursor->m_relative = relative;
}

// Runs on a change of control scheme, as subscribed in Awake, and shows the cursor only if the
// windows have asked for one.
void CWindowManager::SetControlType()
{
    CFollowMouse* cursor = m_mouseCursor.get();
    if (cursor == nullptr)
        return;
    cursor->entity()->SetActive(CurrentScheme() == UICamera::ControlScheme::Mouse && m_usingCursor);
}

// ------------------------------------------------------------------------------- input and pause

void CWindowManager::SetupInputForActiveWindows()
{
    const WindowSet* set = CurrentSetPtr();
    if (set == nullptr || set->empty())
        return;
    // A copy: a window's input hook may change the set.
    const SetCopy copy(*set);
    const WindowSet& walk = *copy;
    bool accepting = true;
    for (size_t i = walk.size(); i-- > 0;)
        if (CWindow* window = walk[i].get())
        {
            window->SetAcceptingInput(accepting);
            if (window->WindowType() == eWindowType::kModal)
                accepting = false;
        }
}

void CWindowManager::UpdatePauseBlocked()
{
    m_pauseBlocked = false;
    for (const Ref<CWindow>& window : CurrentSet())
        if (window && window->m_blockPause)
            m_pauseBlocked = true;
}

void CWindowManager::SetAlphaOnCurrentWindows(float alpha, bool includeCurrent)
{
    const WindowSet& set = CurrentSet();
    // The guard for an empty set matters because size() is unsigned: 0 minus 1 would wrap to a
    // huge count.
    const size_t count = includeCurrent || set.empty() ? set.size() : set.size() - 1;
    for (size_t i = 0; i < count; ++i)
        if (CWindow* window = set[i].get(); window != nullptr && window->m_panel)
            window->m_panel->SetAlpha(alpha);
}

void CWindowManager::MessageOpenWindows(std::string_view functionName)
{
    static const Value s_none;
    MessageOpenWindows(functionName, s_none);
}

// Reaches the windows listed in the current set, hidden ones included, but none in the sets
// further down.
void CWindowManager::MessageOpenWindows(std::string_view functionName, const Value& parameter)
{
    const std::string name(functionName);  // the name may live in a window a receiver changes
    const SetCopy copy(CurrentSet());
    for (const Ref<CWindow>& window : *copy)
        if (CWindow* alive = window.get())
            alive->entity()->SendMessage(name, parameter);
}

// Switches the UI camera off for a time. A new block replaces the running one instead of adding to
// it: a 1 second block made half a second into a 2 second block ends 1.5 seconds after the first
// began.
void CWindowManager::BlockInput(float timeInSeconds)
{
    UICamera* camera = CUIManager::s_uiCamera.get();
    if (camera == nullptr)
    {
        Debug::Log("CWindowManager.BlockInput: there is no UI camera to block.");
        return;
    }
    camera->SetEnabled(false);
    if (m_inputBlocker)
        StopCoroutine(m_inputBlocker);
    m_inputBlocker = StartCoroutine(CR_BlockInput(timeInSeconds));
}

Routine CWindowManager::CR_BlockInput(float timeInSeconds)
{
    co_await WaitForSeconds{timeInSeconds};
    // The camera is looked up again after the wait, since the one that was switched off may be
    // gone by then.
    if (UICamera* camera = CUIManager::s_uiCamera.get())
        camera->SetEnabled(true);
    m_inputBlocker = {};
}

// Ends a block early. The waiting routine is stopped too, or it would later switch the camera on
// in the middle of a newer block.
void CWindowManager::EnableInput()
{
    UICamera* camera = CUIManager::s_uiCamera.get();
    if (camera == nullptr)
        return;
    camera->SetEnabled(true);
    if (m_inputBlocker)
        StopCoroutine(m_inputBlocker);
    m_inputBlocker = {};
}

void CWindowManager::RemoveLoading()
{
    if (UIRawImage* loading = m_loading.get())
        Destroy(loading->entity());
}

void CWindowManager::Update()
{
    // A press that answered something earlier this frame (a popup's back button) is used up.
    const bool down = Input::GetKeyDown(KeyCode::Escape) && !WidgetInput::KeyTaken(static_cast<int32_t>(KeyCode::Escape));
    if (down && backTimer <= 0)
    {
        // The guard is set before Back runs and counted down at the end of each frame, the frame
        // of the press included. With a guard of N, the next press can count N frames later, or
        // later still if a window opened meanwhile resets the timer.
        backTimer = c_backKeyGuardFrames;
        if (CWindow* current = CurrentWindow())
        {
            // A modal window on top uses the press: whoever reads the same key later this frame (the
            // pause key is Escape too) must not act on it again.
            const bool modal = AsModal(current) != nullptr;
            if (modal)
                WidgetInput::TakeInput(eGameInput::kMenuBack);
            const Ref<CWindow> asked(current);
            current->Back();
            // A question Back puts up ("Quit the game?") is not answered by the press that asked it.
            if (CWindow* now = CurrentWindow(); !modal && now != nullptr && now != asked.get() && AsModal(now) != nullptr)
                WidgetInput::TakeInput(eGameInput::kMenuBack);
            // The back key is also a game input the window's own buttons answer to (a question whose
            // two answers both act leaves Escape to its "Cancel", bound to the menus' back input):
            // the press being taken, such a button of the window still up would never see it.
            if (CWindow* still = asked.get(); modal && still != nullptr && IsWindowOpen(still) && CurrentWindow() == still)
            {
                QuorvEngine::ScratchList<ButtonTweener*> buttons;
                still->entity()->GetComponentsInChildren(*buttons);
                // The first button that answers ends the search, so one press cannot trigger two
                // answers.
                for (ButtonTweener* button : *buttons)
                    if (button->AnswerTakenKey(static_cast<int32_t>(KeyCode::Escape)))
                        break;
            }
        }
    }
    if (down || backTimer > 0)
        --backTimer;
}

// ------------------------------------------------------------------------------ scenes and loads

void CWindowManager::LoadScene(std::string sceneName, bool additive)
{
    GameMaster* master = GameMaster::Instance();
    if (master == nullptr)
    {
        Debug::LogWarning("CWindowManager.LoadScene: no game master to load " + sceneName + " on.");
        return;
    }
    // Started on the game master, so the routine does not depend on this manager, which may go
    // away with the scene being replaced.
    master->StartCoroutine(CR_LoadScene(std::move(sceneName), additive));
}

// Takes the name by value because the routine outlives the call that starts it; a reference or
// view could point to a string that is gone after the wait.
Routine CWindowManager::CR_LoadScene(std::string sceneName, bool additive)
{
    Debug::Log("Scene Load. Time: " + fmt::format("{}", Time::realtimeSinceStartup()));
    std::shared_ptr<AsyncOperation> load =
        SceneManager::LoadSceneAsync(sceneName, additive ? LoadSceneMode::kAdditive : LoadSceneMode::kSingle);
    co_await load;
    Debug::Log("Scene Finished Load. Time: " + fmt::format("{}", Time::realtimeSinceStartup()));
    if (!s_uiSceneLoaded.Empty())
        s_uiSceneLoaded.Invoke();
}

// The new instance is not stored here: its Awake enters it as the manager and hangs it under the
// UI root. That is why the UI service has to exist first.
void CWindowManager::Load()
{
    if (CUIManager::Instance() == nullptr)
        return;
    const Entity* source = Resources::Load<Entity>("UI/WindowManager");
    if (source == nullptr)
    {
        Debug::LogError("CWindowManager.Load: the resource UI/WindowManager is missing.");
        return;
    }
    Instantiate(source);
}

// Acts only on the instance registered under its name, so a second window of the same name cannot
// remove the first one's entry. The window leaves the current set without its close hook.
void CWindowManager::UnloadWindow(CWindow* window)
{
    if (window == nullptr || GetWindow(window->WindowName()) != window)
        return;
    RemoveWindow(window);
    Entity* object = window->entity();
    CAssetLoader* loader = CAssetLoader::Singleton();
    for (auto it = m_loadedAssets.begin(); it != m_loadedAssets.end();)
    {
        CLoadedAsset* asset = *it;
        if (asset != nullptr && asset->InstantiatedGO() == object)
        {
            // Taken from the list before it is released, so a later Unload does not release the
            // same asset again.
            it = m_loadedAssets.erase(it);
            if (loader != nullptr)
                loader->Unload(asset);
        }
        else
        {
            ++it;
        }
    }
    m_allWindows.erase(m_allWindows.find(window->WindowName()));
}

void CWindowManager::UnloadWindow(std::string_view windowName)
{
    // Forwarded to the registered window, so that a delayed unload releases what it names.
    UnloadWindow(GetWindow(windowName));
}

// The name is copied into the routine because the caller's view may be gone a frame later. The
// window is looked up after the wait, and one that has disappeared by then is ignored.
void CWindowManager::DelayUnloadWindow(std::string_view windowName)
{
    StartCoroutine(CR_DelayUnloadWindow(std::string(windowName)));
}

Routine CWindowManager::CR_DelayUnloadWindow(std::string windowName)
{
    co_await NextFrame{};
    UnloadWindow(std::string_view(windowName));
}

// Releases the loaded templates only; the registry and the sets keep their entries, which read as
// null once their windows are destroyed.
void CWindowManager::Unload()
{
    if (CAssetLoader* loader = CAssetLoader::Singleton())
        for (CLoadedAsset* asset : m_loadedAssets)
            if (asset != nullptr)
                loader->Unload(asset);
    m_loadedAssets.clear();
    m_loadedAssetsExist = false;
}
