/*
 * Turns a short bundle name into a path and asks the loader for it, with a pooled record waiting
 * in m_loadedBundles for the answer. BundleLoadedCallback accepts only a record that is still
 * listed, then sorts the assets by type: entities are copied, atlases and fonts go to the hub, and
 * the caller's callback runs once that is done. Journal pages and their window may come in either
 * order, so early pages wait on the record. Unloading takes the record off the list first, then
 * removes its windows, then the bundle beneath them.
 */
#include "ui/hub/UIBundleManager.h"

#include <algorithm>

#include "engine/assets/AssetBundle.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/ui/Font.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIFont.h"
#include "engine/ui/UISprite.h"
#include "foundation/output/Output.h"
#include "foundation/text/OmbrelLanguage.h"
#include "game/assets/CAssetLoader.h"
#include "game/assets/SimpleBundleLoader.h"
#include "screens/DiaryTabUI.h"
#include "screens/JournalPageUIData.h"
#include "screens/JournalWindow.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/hub/BrimorUI.h"
#include "ui/widgets/CFollowMouse.h"
#include "ui/windows/CWindow.h"
#include "ui/windows/CWindowManager.h"
#include "ui/windows/TextWriter.h"

namespace {

std::string Lower(std::string_view text)
{
    std::string lower(text);
    // The unsigned char parameter matters, because std::tolower is undefined for negative values
    // other than EOF, which a plain char can hold.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

bool Has(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

// The first match decides, so a name holding both "buttons" and "menu" goes to slot 0. The mouse
// cursor gets the buttons atlas even when there is no hub; a name that matches nothing is left
// alone.
void FileAtlas(BrimorUI* hub, QuorvEngine::UIAtlas* atlas)
{
    const std::string name = Lower(atlas->name());
    int32_t slot = -1;
    if (Has(name, "buttons")) {
        slot = 0;
        CWindowManager* windows = CWindowManager::WindowManager();
        if (windows != nullptr && windows->m_mouseCursor) {
            if (auto* sprite = windows->m_mouseCursor->GetComponent<QuorvEngine::UISprite>())
                sprite->SetAtlas(atlas);
        }
    } else if (Has(name, "menu")) {
        slot = 1;
    } else if (Has(name, "backtalk")) {
        slot = 2;
    }
    if (slot >= 0 && hub != nullptr)
        hub->m_atlases[static_cast<size_t>(slot)] = atlas;
}

// The order of the tests matters: "Helvetica-Italic" contains both "italic" and "helveti", and
// takes slot 2 because "italic" is tried first. The text writer's label is given its font with or
// without a hub.
void FileFont(BrimorUI* hub, QuorvEngine::UIFont* font)
{
    const std::string name = Lower(font->name());
    int32_t slot = -1;
    if (Has(name, "bmce")) {
        slot = 3;
        if (TextWriter* writer = TextWriter::Instance(); writer != nullptr && writer->m_label)
            writer->m_label->SetBitmapFont(font);
    } else if (Has(name, "dudu")) {
        slot = 0;
    } else if (Has(name, "italic")) {
        slot = 2;
    } else if (Has(name, "helveti")) {
        slot = 1;
    } else if (Has(name, "fixedsys")) {
        slot = 4;
    } else if (Has(name, "turotial")) {
        slot = 5;
    }
    if (slot >= 0 && hub != nullptr)
        hub->m_fonts[static_cast<size_t>(slot)] = font;
}

}  // namespace

UIBundleManager::UIBundleManager(BrimorUI* hub) : m_hub(hub)
{
    if (s_bundleManager != nullptr)
        return;
    s_bundleManager = this;
    m_objectPool.Init(c_numBundles);
}

UIBundleManager::~UIBundleManager()
{
    // A manager that was never registered must not clear the pointer to the one that was.
    if (s_bundleManager == this)
        s_bundleManager = nullptr;
}

std::string UIBundleManager::BundlePath(std::string_view bundleName)
{
    return std::string(c_uiBundlePath) + std::string(bundleName) + std::string(CAssetLoader::BUNDLE_POSTFIX);
}

bool UIBundleManager::IsListed(const UIBundle* record) const
{
    return std::find(m_loadedBundles.begin(), m_loadedBundles.end(), record) != m_loadedBundles.end();
}

void UIBundleManager::LoadBundle(std::string_view bundleName, std::string_view unloadBundleName, std::function<void()> loadedCB)
{
    // This runs before the empty-name check, so a call with only unloadBundleName is a plain
    // unload, and giving the same name twice loads that bundle afresh.
    if (!unloadBundleName.empty())
        UnloadBundle(unloadBundleName);
    if (bundleName.empty())
        return;
    const std::string path = BundlePath(bundleName);
    const std::string lowerPath = Lower(path);
    // Paths are compared in lower case, so "OtherUI" and "otherui" count as one bundle, while the
    // path sent to the loader keeps the caller's spelling.
    for (const UIBundle* record : m_loadedBundles) {
        if (record->m_bundleObj && Lower(record->m_bundleObj->bundleName) == lowerPath) {
            if (loadedCB)
                loadedCB();
            return;
        }
    }
    UIBundle* record = m_objectPool.ReserveObject();
    record->m_bundleObj = std::make_unique<SimpleBundleObject>();
    record->m_bundleObj->bundleName = path;
    record->m_loadedCB = std::move(loadedCB);
    // Listing comes before the request because BundleLoadedCallback ignores unlisted records; an
    // answer given within the call itself would otherwise be lost.
    m_loadedBundles.push_back(record);
    // The answer comes back through this object, so the manager has to outlive an open request.
    SimpleBundleLoader::LoadDLCBundle(
        path, [this](QuorvEngine::AssetBundle* bundle, const std::any& param) { return BundleLoadedCallback(bundle, param); },
        std::any(record));
}

bool UIBundleManager::BundleLoadedCallback(QuorvEngine::AssetBundle* bundle, const std::any& cbParam)
{
    // The pointer form of any_cast gives null instead of throwing on another type. It needs
    // exactly UIBundle*, the type LoadBundle stores.
    UIBundle* const* recordParam = std::any_cast<UIBundle*>(&cbParam);
    UIBundle* record = recordParam != nullptr ? *recordParam : nullptr;
    // Drops an answer for a record that was unloaded while the request was open.
    if (record == nullptr || !record->m_bundleObj || !IsListed(record))
        return true;
    if (bundle == nullptr) {
        // Left listed with its old status and its callback unrun; without a word a missing "otherui"
        // would leave the UI unstarted with nothing to say why.
        CommonTools::Output::ErrorMsg("UIBundleManager - UI bundle {} was found nowhere", record->m_bundleObj->bundleName);
        return true;
    }
    record->m_bundleObj->assetBundle = bundle;

    CWindowManager* windows = CWindowManager::WindowManager();
    JournalWindow* journal = windows != nullptr ? windows->GetWindow<JournalWindow>(JournalWindow::c_windowName) : nullptr;

    for (QuorvEngine::Object* asset : bundle->LoadAllAssets()) {
        if (auto* original = dynamic_cast<QuorvEngine::Entity*>(asset)) {
            QuorvEngine::Entity* copy = QuorvEngine::Instantiate(original);
            if (copy == nullptr)
                continue;
            if (CWindow* window = copy->GetComponent<CWindow>()) {
                record->m_windows.emplace_back(window);
                // Only the first journal found collects the waiting pages, and it takes them from
                // the back: after pages A and B, B is added before A. Pages met later go straight
                // to it.
                if (journal == nullptr) {
                    if (auto* journalWindow = dynamic_cast<JournalWindow*>(window)) {
                        while (!record->m_pages.empty()) {
                            if (JournalPageUIData* page = record->m_pages.back().get())
                                journalWindow->AddPage(page);
                            record->m_pages.pop_back();
                        }
                        journal = journalWindow;
                    }
                }
            } else if (JournalPageUIData* page = copy->GetComponent<JournalPageUIData>()) {
                copy->SetActive(false);
                if (journal != nullptr)
                    journal->AddPage(page);
                else
                    record->m_pages.emplace_back(page);
            }
        } else if (auto* atlas = dynamic_cast<QuorvEngine::UIAtlas*>(asset)) {
            FileAtlas(m_hub, atlas);
        } else if (auto* font = dynamic_cast<QuorvEngine::UIFont*>(asset)) {
            FileFont(m_hub, font);
        } else if (auto* dynamicFont = dynamic_cast<QuorvEngine::Font*>(asset)) {
            if (Has(Lower(dynamicFont->name()), "wen"))
                OmbrelLanguage::m_fallbackFont = dynamicFont;
        }
    }
    if (journal != nullptr)
        DiaryTabUI::PagesAdded();
    if (record->m_loadedCB) {
        // The callback is moved out and the field cleared before the call, so it runs once and
        // stays alive even if it unloads this very record.
        std::function<void()> loaded = std::move(record->m_loadedCB);
        record->m_loadedCB = nullptr;
        loaded();
    }
    // Set after the callback, so BundleStatus asked from inside it still sees the earlier status.
    record->Status = UIBundle::eUIBundleStatus::kLoaded;
    return true;
}

void UIBundleManager::UnloadBundle(std::string_view bundleName)
{
    const std::string lowerPath = Lower(BundlePath(bundleName));
    for (auto it = m_loadedBundles.begin(); it != m_loadedBundles.end(); ++it) {
        UIBundle* record = *it;
        if (record->m_bundleObj && Lower(record->m_bundleObj->bundleName) == lowerPath) {
            // Erasing invalidates the iterator, which is why the record pointer was copied out
            // first and the loop ends here.
            m_loadedBundles.erase(it);
            record->Unload();
            return;
        }
    }
}

void UIBundleManager::UnloadAll()
{
    while (!m_loadedBundles.empty()) {
        UIBundle* record = m_loadedBundles.back();
        m_loadedBundles.pop_back();
        record->Unload();
    }
    // Waits until every record has been unloaded, since the loop above still uses them.
    m_objectPool.FreeAll();
}

UIBundleManager::UIBundle::eUIBundleStatus UIBundleManager::BundleStatus(std::string_view bundleName) const
{
    // An empty name is found in any string, so without this check it would match the first listed
    // bundle.
    if (bundleName.empty())
        return UIBundle::eUIBundleStatus::kNone;
    for (const UIBundle* record : m_loadedBundles) {
        // Unlike the load and unload lookups, this match is case-sensitive and may be partial:
        // "menu" also finds "UI/mainmenu".
        if (record->m_bundleObj && record->m_bundleObj->bundleName.find(bundleName) != std::string::npos)
            return record->Status;
    }
    return UIBundle::eUIBundleStatus::kNone;
}

void UIBundleManager::UIBundle::Unload()
{
    CWindowManager* windows = CWindowManager::WindowManager();
    while (!m_windows.empty()) {
        if (CWindow* window = m_windows.back().get()) {
            // The window manager lets go of the window while it still exists; only then is its
            // entity destroyed.
            if (windows != nullptr)
                windows->UnloadWindow(window);
            QuorvEngine::Engine::Destroy(window->entity());
        }
        m_windows.pop_back();
    }
    if (m_bundleObj && m_bundleObj->assetBundle) {
        // Comes after the windows, whose copies may still be using assets that this call takes
        // away.
        m_bundleObj->assetBundle->Unload(true);
        m_bundleObj->assetBundle = nullptr;
    }
    // Without its bundle object the record no longer matches any path lookup.
    m_bundleObj.reset();
    Status = eUIBundleStatus::kUnloaded;
}
