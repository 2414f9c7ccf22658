#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace QuorvEngine {

namespace Detail {
// While a tree is being instantiated, Refs copied out of the template are redirected to the copies.
const std::shared_ptr<ObjectLink>* RemapLink(const std::shared_ptr<ObjectLink>& link);
}

// A weak handle to an engine object: reads as null once its object is destroyed.
template <class T>
class Ref
{
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object)
    {
        if (object != nullptr)
            m_link = static_cast<const Object*>(object)->link();
    }
    Ref(const Ref& other) : m_link(Remapped(other.m_link)) {}
    Ref(Ref&& other) noexcept = default;
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : m_link(Remapped(other.m_link))
    {
    }
    Ref& operator=(const Ref& other)
    {
        m_link = Remapped(other.m_link);
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept = default;

    T* get() const { return m_link && m_link->target ? static_cast<T*>(m_link->target) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }

    // Equality follows the object, so two Refs to one destroyed object still compare equal to each other.
    template <class U>
    bool operator==(const Ref<U>& other) const
    {
        return get() == other.get();
    }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    void Reset() { m_link.reset(); }

private:
    template <class U>
    friend class Ref;

    static std::shared_ptr<ObjectLink> Remapped(const std::shared_ptr<ObjectLink>& link)
    {
        if (link)
            if (const std::shared_ptr<ObjectLink>* mapped = Detail::RemapLink(link))
                return *mapped;
        return link;
    }

    std::shared_ptr<ObjectLink> m_link;
};

}  // namespace QuorvEngine
