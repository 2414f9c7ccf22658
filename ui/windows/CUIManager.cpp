#include "ui/windows/CUIManager.h"

#include "foundation/util/SingletonManager.h"
#include "foundation/util/CallRecorder.h"

void CUIManager::Create(bool loadScene)
{
    CallRecorder::Record(loadScene ? "CUIManager.Create load scene" : "CUIManager.Create");
    if (s_instance)
        return;
    // Loading the UI scene comes with the UI framework's windows.
    s_instance = std::make_unique<CUIManager>();
    SingletonManager::RegisterSingleton(s_instance.get());
}

void CUIManager::Shutdown()
{
    // Last statement: this object goes with it.
    s_instance.reset();
}
