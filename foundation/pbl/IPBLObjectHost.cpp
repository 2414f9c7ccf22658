#include "foundation/pbl/IPBLObjectHost.h"

namespace ProtoBufLike {

namespace {
IPBLObjectHost* s_current = nullptr;
} // namespace

IPBLObjectHost* IPBLObjectHost::Current()
{
    return s_current;
}

IPBLObjectHost* IPBLObjectHost::SetCurrent(IPBLObjectHost* host)
{
    IPBLObjectHost* previous = s_current;
    s_current = host;
    return previous;
}

} // namespace ProtoBufLike
