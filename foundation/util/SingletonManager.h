#pragma once

#include "foundation/util/IManagedSingleton.h"

#include <memory>
#include <vector>

// Keeps the plain-object singletons in registration order so that they can be shut down together.
// It does not own them: each manager owns its single instance itself.
class SingletonManager {
public:
    static void RegisterSingleton(IManagedSingleton* singleton);
    // Made on first use with an empty list.
    static SingletonManager& Singleton();
    // Shuts every registered singleton down, first registered first (also those registered during the
    // shutdown), then forgets the manager: the next use makes a fresh one.
    static void Shutdown();

    // Registration order; registering twice gives two entries.
    const std::vector<IManagedSingleton*>& managedSingletons() const { return m_managedSingletons; }

private:
    std::vector<IManagedSingleton*> m_managedSingletons;

    static std::unique_ptr<SingletonManager> s_singletonManager;
};
