#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/reflect/Reflected.h"
#include "engine/reflect/Value.h"

namespace DataEditor {

class DataInstanceEditor;
class EditableDataObjectManager;
struct RegistryBookkeeping;
class RegistryIndex;
class ProjectObject;
class SceneObject;

namespace Keyframe {
class KeyedProperty;
struct KPValue;
}  // namespace Keyframe

// Base of every loadable piece of story data, game-state record and catalogue entry: an identity, a
// name and the small lifecycle the loaders drive after reading.
//
// Ownership: an object belongs to whoever holds its std::unique_ptr (a tree, a member, a loader).
// The registry by unique id and the pending pointer fix-ups only refer to it; an object takes itself
// out of both when it is destroyed, so neither can ever hand out a dead object.
class EditableDataObject : public QuorvEngine::Reflected
{
    QUORV_TYPE(EditableDataObject, QuorvEngine::Reflected)

public:
    // Told of every data object's end, by address only: a reader that still holds pending fix-ups
    // into an object dropped in the middle of its read lets them go.
    static inline void (*s_destructionWatcher)(const QuorvEngine::Reflected* dying) = nullptr;

public:
    EditableDataObject();
    ~EditableDataObject() override;
    EditableDataObject(const EditableDataObject&) = delete;
    EditableDataObject& operator=(const EditableDataObject&) = delete;

    // Set by UnloadEarly; work on a dying object checks it and stops.
    bool Destroying = false;
    // Identity across files and saves, and the registry key. Empty text means absent.
    std::string uniqueId;
    std::string nodeName;
    // The project the object belongs to; a back reference, never owning.
    ProjectObject* m_owningProject = nullptr;
    bool overridesDLC = false;
    // Per-object editor of the authoring viewer; empty in the player.
    std::unique_ptr<DataInstanceEditor> m_boundEditor;

    virtual bool Registerable() const { return false; }
    virtual void PostLoad(SceneObject* parentSceneNode);
    virtual void LoadSeparates(bool fullyPathed, SceneObject* parentSceneNode);
    virtual void PostLoadLate();
    virtual void PostCreate();
    virtual void Unload();
    virtual void UnloadEarly();
    virtual void PropertyChanged(const std::string& propertyName);
    // Name-based setters (EditableDataObjectSetters.cpp): a member set from a loosely typed value by its
    // name. A name that names no member changes nothing; a failure is logged and raised as an
    // InvalidOperationException; every success ends with PropertyChanged(propertyName). Index -1 sets
    // the member, any other index one element of the collection it holds.
    virtual void SetAttribute(const std::string& propertyName, const QuorvEngine::Value& value, int32_t index = -1);
    // The object's chance to take a keyed value itself, before the keyed property writes it by id; true
    // when it did. The base takes none.
    virtual bool SetAttributeKeyed(const std::string& /*propertyName*/, const Keyframe::KPValue& /*kpValue*/,
                                   Keyframe::KeyedProperty* /*kp*/)
    {
        return false;
    }
    virtual void SetAttributeKeyed(const std::string& propertyName, const QuorvEngine::Value& value);
    virtual void SetSimpleAttribute(const std::string& propertyName, const QuorvEngine::MemberInfo* member,
                                    const QuorvEngine::Value& value, int32_t index = -1);
    virtual void SetSimpleAttributeKeyed(const std::string& propertyName, const QuorvEngine::MemberInfo* member,
                                         const QuorvEngine::Value& value);
    // A member of the object held in propertyName (a sub-record such as a path's curve).
    virtual void SetAttribute(const std::string& propertyName, const std::string& componentName,
                              const QuorvEngine::Value& value, int32_t index);
    virtual void SetupBehaviorComponents();
    // Called by subclasses after a client-side set.
    virtual void ClientSetAttribute(const std::string& propertyName);

    // The member of that exact name (own or inherited, instance or class-wide) through the registry's
    // by-name table, which answers hits and misses alike in one probe; null when there is none.
    static const QuorvEngine::MemberInfo* GetPropertyInfo(const QuorvEngine::TypeInfo& type, std::string_view name);

    // A fresh random id in the 36-character hyphenated form (8-4-4-4-12 lower-case hex digits).
    void GenerateUniqueId();
    // Levels and audio always load as if no record overrode the downloadable content, whatever the
    // stored flag says.
    bool OverrideDLC() const { return false; }
    // Creates an editor of the given class, binds it to this object and keeps it in m_boundEditor.
    // Null (logged) when the class is not an editor class.
    DataInstanceEditor* CreateEditor(const QuorvEngine::TypeInfo& editorType);

    // Expires when this object is destroyed. Holders that may outlive their target (Ptr, queued load
    // callbacks) keep one and test it before they follow their pointer.
    std::weak_ptr<const void> LifeToken() const;

    // Whether the registry holds this very object (under the id it was registered with).
    bool IsRegistered() const;

private:
    friend class EditableDataObjectManager;
    friend struct RegistryBookkeeping;  // the manager's own helpers
    friend class RegistryIndex;

    // Registry bookkeeping, so that destruction can leave nothing stale behind.
    static constexpr uint32_t c_noFixupLink = UINT32_MAX;
    std::string_view m_registeredId;  // the registry's own copy of the id it holds the object under
    bool m_registered = false;
    bool m_registrationWaits = false;  // EditableDataObjectManager::RegisterObjectSoon
    // The first of the registry's links to pending fix-up entries that write into this object or
    // carry it; c_noFixupLink when there are none.
    uint32_t m_firstFixupLink = c_noFixupLink;
    mutable std::shared_ptr<const void> m_lifeToken;
};

}  // namespace DataEditor
