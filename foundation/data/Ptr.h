#pragma once

#include <memory>
#include <type_traits>

namespace DataEditor {

class EditableDataObject;

// A holder handed out before its object exists and filled once it does (a referenced project, say).
// It never owns its object. For a data object it also keeps the object's life token, so a holder whose
// object was destroyed reads as empty instead of pointing at freed memory.
template <class T>
class Ptr
{
public:
    Ptr() = default;
    explicit Ptr(T* object) { Set(object); }
    Ptr& operator=(T* object)
    {
        Set(object);
        return *this;
    }

    void Set(T* object)
    {
        m_ptr = object;
        if constexpr (std::is_base_of_v<EditableDataObject, T>)
            m_alive = object != nullptr ? object->LifeToken() : std::weak_ptr<const void>();
    }
    T* Get() const
    {
        if constexpr (std::is_base_of_v<EditableDataObject, T>)
            return m_alive.expired() ? nullptr : m_ptr;
        else
            return m_ptr;
    }
    explicit operator bool() const { return Get() != nullptr; }

private:
    T* m_ptr = nullptr;
    std::weak_ptr<const void> m_alive;
};

}  // namespace DataEditor
