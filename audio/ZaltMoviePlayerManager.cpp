/*
 * Fills a fixed array of movie managers on the pool's own node and hands them out in rotation
 * through static calls that reach the pool by s_instance. The UI scene's notice and the movie
 * window's hand-over may come in either order, and the later one does the filling. The window's
 * static pieces must be written before that, because Init copies them into the managers.
 */
#include "audio/ZaltMoviePlayerManager.h"

#include "audio/ZaltMovieManager.h"
#include "engine/core/Entity.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UIWidget.h"
#include "ui/windows/CWindowManager.h"

QUORV_REGISTER_TYPE(ZaltMoviePlayerManager, "ZaltMoviePlayerManager", QuorvEngine::Component) {}

ZaltMoviePlayerManager::ZaltMoviePlayerManager(const ZaltMoviePlayerManager& other) : Component(other) {}

void ZaltMoviePlayerManager::Awake()
{
    s_instance = this;
    CWindowManager::s_uiSceneLoaded.Subscribe(this, &ZaltMoviePlayerManager::Init);
}

void ZaltMoviePlayerManager::OnDestroy()
{
    CWindowManager::s_uiSceneLoaded.Unsubscribe(this, &ZaltMoviePlayerManager::Init);
    // A newer pool takes over s_instance in its own Awake, so an older one that dies later must
    // leave the pointer alone.
    if (s_instance == this)
        s_instance = nullptr;
}

void ZaltMoviePlayerManager::Init()
{
    CWindowManager::s_uiSceneLoaded.Unsubscribe(this, &ZaltMoviePlayerManager::Init);
    // Managers made now would start with nothing to show a movie on and never get it.
    m_waitingForWindow = !s_movieMaterial && !s_renderer && !s_foregroundTween && !s_moviePlayerParent;
    // The loop below fills the whole array in one pass, so a set front slot means a full pool, and
    // a repeated call adds no second set of components.
    if (m_waitingForWindow || m_moviePlayers.front())
        return;
    for (QuorvEngine::Ref<ZaltMovieManager>& slot : m_moviePlayers)
    {
        ZaltMovieManager* manager = entity()->AddComponent<ZaltMovieManager>();
        slot = manager;
        InitManager(manager);
    }
}

void ZaltMoviePlayerManager::MovieWindowCreated()
{
    if (s_instance != nullptr && s_instance->m_waitingForWindow)
        s_instance->Init();
}

void ZaltMoviePlayerManager::InitManager(ZaltMovieManager* manager)
{
    if (manager == nullptr)
        return;
    manager->m_identifier = c_managerIdentifier;
    manager->m_originalMaterial = s_movieMaterial;
    manager->m_renderer = s_renderer;
    manager->m_foregroundTween = s_foregroundTween;
    manager->m_movieManagerParent = s_moviePlayerParent;
}

void ZaltMoviePlayerManager::GetFreeManager()
{
    ZaltMoviePlayerManager* pool = s_instance;
    if (pool == nullptr)
        return;
    // With one manager the index goes (0 + 1) % 1 = 0, so the same one comes back each time,
    // whether or not it is playing.
    pool->m_currentPlayer = pool->m_moviePlayers[pool->m_freeIndex];
    pool->m_freeIndex = (pool->m_freeIndex + 1) % pool->m_moviePlayers.size();
}

ZaltMovieManager* ZaltMoviePlayerManager::Current()
{
    return s_instance != nullptr ? s_instance->m_currentPlayer.get() : nullptr;
}

void ZaltMoviePlayerManager::ResetManager()
{
    if (s_instance == nullptr)
        return;
    for (const QuorvEngine::Ref<ZaltMovieManager>& manager : s_instance->m_moviePlayers)
        if (manager)
            manager->Reset();
}

void ZaltMoviePlayerManager::ResetForTests()
{
    s_instance = nullptr;
    s_movieMaterial = nullptr;
    s_renderer = nullptr;
    s_foregroundTween = nullptr;
    s_moviePlayerParent = nullptr;
}
