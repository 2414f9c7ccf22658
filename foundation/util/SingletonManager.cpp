#include "foundation/util/SingletonManager.h"

std::unique_ptr<SingletonManager> SingletonManager::s_singletonManager;

void SingletonManager::RegisterSingleton(IManagedSingleton* singleton)
{
    if (singleton != nullptr) {
        Singleton().m_managedSingletons.push_back(singleton);
    }
}

SingletonManager& SingletonManager::Singleton()
{
    if (!s_singletonManager) {
        s_singletonManager = std::make_unique<SingletonManager>();
    }
    return *s_singletonManager;
}

void SingletonManager::Shutdown()
{
    // A Shutdown called from inside a singleton's own shutdown would pull the list away under the loop.
    static bool s_shuttingDown = false;
    if (!s_singletonManager || s_shuttingDown) {
        return;
    }
    s_shuttingDown = true;
    // Index and count are read on every step: a shutdown may register another singleton.
    auto& list = s_singletonManager->m_managedSingletons;
    for (size_t i = 0; i < list.size(); ++i) {
        list[i]->Shutdown();
    }
    s_singletonManager.reset();
    s_shuttingDown = false;
}
