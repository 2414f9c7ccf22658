#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/HideFlags.h"
#include "engine/reflect/Reflected.h"

namespace QuorvEngine {

class Object;

// Shared between an object and every Ref to it; the object clears it when it goes away, so a Ref can tell.
struct ObjectLink
{
    Object* target = nullptr;
};

// A new link, from blocks kept for links whose last holder let go: objects come and go all through
// play (animation states, particles, pooled widgets), and making one in a warm frame takes nothing from
// the heap.
std::shared_ptr<ObjectLink> MakeObjectLink();

// Base of every engine object (entities and components): a name, an instance id and the link its Refs share.
class Object : public Reflected
{
    QUORV_TYPE(Object, Reflected)

public:
    Object();
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    ~Object() override;

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    int32_t GetInstanceID() const { return m_instanceId; }

    HideFlags hideFlags = HideFlags::None;

    // True once Destroy was asked for; the object stays usable until the end of the frame.
    bool IsDestroyRequested() const { return m_destroyRequested; }

    const std::shared_ptr<ObjectLink>& link() const { return m_link; }

protected:
    friend class Engine;
    friend class Instantiator;
    void MarkDestroyRequested() { m_destroyRequested = true; }
    // Cuts every Ref to this object; called when the object leaves the world.
    void DetachLink();
    // For an object kept to stand in for a new one once it has left the world: it takes a new link (the
    // Refs made before keep reading null) and a new instance id, as a new object would.
    void Renew();
    // Sets the name in place, keeping its storage: name followed by suffix.
    void AssignName(std::string_view name, std::string_view suffix = {});

private:
    std::string m_name;
    int32_t m_instanceId = 0;
    bool m_destroyRequested = false;
    std::shared_ptr<ObjectLink> m_link;
};

}  // namespace QuorvEngine
