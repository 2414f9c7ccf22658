/*
 * Keeps one process-wide host pointer in which null stands for the game's registry, so SetCurrent
 * returns a usable host even on its first call.
 */
#include "foundation/pbl/IPBLObjectHost.h"

#include "foundation/pbl/DataObjectRegistryHost.h"

namespace ProtoBufLike {

namespace {
IPBLObjectHost* s_current = nullptr;
} // namespace

IPBLObjectHost* IPBLObjectHost::Current()
{
    return s_current != nullptr ? s_current : &DataObjectRegistryHost::Instance();
}

IPBLObjectHost* IPBLObjectHost::SetCurrent(IPBLObjectHost* host)
{
    IPBLObjectHost* previous = Current();
    s_current = host;
    return previous;
}

} // namespace ProtoBufLike
