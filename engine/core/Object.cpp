#include "engine/core/Object.h"

#include "engine/core/Ref.h"
#include "engine/core/Remap.h"
#include "engine/reflect/TypeRegistry.h"

namespace QuorvEngine {

QUORV_REGISTER_TYPE(Object, "QuorvEngine.Object", Reflected)
{
    type.Abstract();
    type.Property("name", &Object::name, &Object::SetName);
}

namespace {
int32_t s_nextInstanceId = 1;
thread_local const LinkRemap* t_remap = nullptr;
}  // namespace

namespace Detail {
const std::shared_ptr<ObjectLink>* RemapLink(const std::shared_ptr<ObjectLink>& link)
{
    if (t_remap == nullptr)
        return nullptr;
    auto found = t_remap->find(link.get());
    return found == t_remap->end() ? nullptr : &found->second;
}
}  // namespace Detail

ScopedLinkRemap::ScopedLinkRemap(const LinkRemap& remap) : m_previous(t_remap) { t_remap = &remap; }
ScopedLinkRemap::~ScopedLinkRemap() { t_remap = m_previous; }

Object::Object() : m_instanceId(s_nextInstanceId++), m_link(std::make_shared<ObjectLink>()) { m_link->target = this; }

Object::Object(const Object& other)
    : Reflected(other), hideFlags(other.hideFlags), m_name(other.m_name), m_instanceId(s_nextInstanceId++)
{
    // While instantiating, the copy takes the link made for it ahead of time, so that Refs copied before
    // it existed already point at it.
    if (const std::shared_ptr<ObjectLink>* mapped = Detail::RemapLink(other.m_link))
        m_link = *mapped;
    else
        m_link = std::make_shared<ObjectLink>();
    m_link->target = this;
}

Object::~Object() { DetachLink(); }

void Object::DetachLink()
{
    if (m_link && m_link->target == this)
        m_link->target = nullptr;
}

}  // namespace QuorvEngine
