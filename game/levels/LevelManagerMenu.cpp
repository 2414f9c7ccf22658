// The level manager's side of the menu level: which menu record is current and the one menu scene
// loaded for it.

#include "engine/assets/AssetBundle.h"
#include "engine/core/InvariantText.h"
#include "game/assets/SimpleBundleLoader.h"
#include "game/levels/LevelManager.h"
#include "game/levels/MenuLevel.h"
#include "storydata/MenuLevelObject.h"

// Swaps the current menu record and its scene. The old scene is unloaded before the new bundle is
// requested, and a null record stops after that unload, leaving no menu level.
void LevelManager::LoadMenuLevel(BrimorData::MenuLevelObject* menuObject)
{
    // Asking again for the current record keeps its scene, or its load still under way.
    if (menuObject == currentMenuObject())
        return;
    if (m_menuLevel)
    {
        m_menuLevel->UnloadScene();
        m_menuLevel.reset();
    }
    m_currentMenuObject.Set(menuObject);
    if (menuObject == nullptr)
        return;

    m_menuLevel = std::make_shared<MenuLevel>();
    // A node named "MainMenu" gives "mainmenu.bytes".
    const std::string bundleName = QuorvEngine::ToLowerInvariant(menuObject->nodeName) + ".bytes";
    m_menuLevel->bundleObject.bundleName = bundleName;
    // Held weakly, so a pending load does not keep alive a MenuLevel that a later call has reset.
    std::weak_ptr<MenuLevel> menuLevel = m_menuLevel;
    SimpleBundleLoader::LoadDLCBundle(
        bundleName,
        [menuLevel](QuorvEngine::AssetBundle* bundle, const std::any& cbParam) { return MenuLevel::MenuBundleLoaded(menuLevel, bundle, cbParam); },
        {});
}

void LevelManager::UnloadMenuLevel()
{
    if (m_menuLevel)
    {
        m_menuLevel->UnloadScene();
        m_menuLevel.reset();
    }
    // Forgetting the record lets LoadMenuLevel load the same one again instead of returning early.
    m_currentMenuObject.Set(nullptr);
}

BrimorData::MenuLevelObject* LevelManager::currentMenuObject() const { return m_currentMenuObject.Get(); }

std::string LevelManager::MenuScene() const { return m_menuLevel ? m_menuLevel->sceneName : std::string(); }
