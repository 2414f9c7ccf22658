#include "game/assets/SimpleBundleLoader.h"

#include "engine/core/Entity.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/output/Output.h"
#include "foundation/util/CallRecorder.h"

using namespace QuorvEngine;

QUORV_REGISTER_TYPE(SimpleBundleLoader, "SimpleBundleLoader", Component) {}

void SimpleBundleLoader::Create(Entity* parent)
{
    CallRecorder::Record("SimpleBundleLoader.Create");
    if (s_instance != nullptr)
    {
        CommonTools::Output::ErrorMsg("Can't have more than one SimpleBundleLoader Singleton.  The orignal lives on " +
                                      s_instance->entity()->name());
        return;
    }
    if (parent == nullptr)
    {
        CommonTools::Output::ErrorMsg("Can't parent the SimpleBundleLoader!");
        return;
    }
    s_instance = parent->AddComponent<SimpleBundleLoader>();
    if (s_instance != nullptr)
        s_instance->Init();
}

void SimpleBundleLoader::Init() { m_opState = static_cast<uint32_t>(OperationState::kWaiting); }

void SimpleBundleLoader::OnDestroy()
{
    if (s_instance == this)
        s_instance = nullptr;
}
