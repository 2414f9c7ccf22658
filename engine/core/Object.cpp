#include "engine/core/Object.h"

#include <algorithm>
#include <mutex>
#include <new>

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

namespace {

// The shared blocks of links (a link and its counts, all of one size) that no one holds any more, kept
// for the next links. The list only grows to the most links alive at once. A Ref may be let go on a
// worker thread, so the list takes a lock.
class LinkBlocks
{
public:
    void* Take(std::size_t size)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_size == 0)
                m_size = size;
            if (size == m_size && m_free != nullptr)
            {
                Free* block = m_free;
                m_free = block->next;
                return block;
            }
        }
        return ::operator new(std::max(size, sizeof(Free)));
    }

    void Give(void* block, std::size_t size)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (size != m_size)
        {
            ::operator delete(block);
            return;
        }
        m_free = new (block) Free{m_free};
    }

private:
    struct Free
    {
        Free* next;
    };
    std::mutex m_mutex;
    std::size_t m_size = 0;
    Free* m_free = nullptr;
};

// Never destroyed: a link may outlive every static of the program.
LinkBlocks& Blocks()
{
    static LinkBlocks* blocks = new LinkBlocks();
    return *blocks;
}

template <class T>
struct LinkAllocator
{
    using value_type = T;
    LinkAllocator() = default;
    template <class U>
    LinkAllocator(const LinkAllocator<U>&) noexcept
    {
    }
    T* allocate(std::size_t n) { return static_cast<T*>(Blocks().Take(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { Blocks().Give(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const LinkAllocator<U>&) const noexcept
    {
        return true;
    }
};

}  // namespace

std::shared_ptr<ObjectLink> MakeObjectLink() { return std::allocate_shared<ObjectLink>(LinkAllocator<ObjectLink>()); }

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

Object::Object() : m_instanceId(s_nextInstanceId++), m_link(MakeObjectLink()) { m_link->target = this; }

Object::Object(const Object& other)
    : Reflected(other), hideFlags(other.hideFlags), m_name(other.m_name), m_instanceId(s_nextInstanceId++)
{
    // While instantiating, the copy takes the link made for it ahead of time, so that Refs copied before
    // it existed already point at it.
    if (const std::shared_ptr<ObjectLink>* mapped = Detail::RemapLink(other.m_link))
        m_link = *mapped;
    else
        m_link = MakeObjectLink();
    m_link->target = this;
}

Object::~Object() { DetachLink(); }

void Object::DetachLink()
{
    if (m_link && m_link->target == this)
        m_link->target = nullptr;
}

void Object::Renew()
{
    DetachLink();
    m_link = MakeObjectLink();
    m_link->target = this;
    m_instanceId = s_nextInstanceId++;
    m_destroyRequested = false;
}

void Object::AssignName(std::string_view name, std::string_view suffix)
{
    m_name.assign(name);
    m_name.append(suffix);
}

}  // namespace QuorvEngine
