#pragma once

#include <memory>

#include "foundation/util/IManagedSingleton.h"

// The UI root: the shared popup and the UI scene. One of the two plain-object singletons that make
// themselves and register with the singleton manager.
class CUIManager : public IManagedSingleton
{
public:
    // Creates the UI root once (a second call does nothing), initialises it, loading the UI scene
    // when asked, and registers it with the singleton manager.
    static void Create(bool loadScene);
    static CUIManager* Instance() { return s_instance.get(); }

    // Forgets the UI root; the next Create makes a new one.
    void Shutdown() override;

private:
    static inline std::unique_ptr<CUIManager> s_instance;
};
