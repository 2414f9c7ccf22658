#include "foundation/data/EditableDataObject.h"

#include <random>

#include <fmt/format.h>

#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/DataInstanceEditor.h"
#include "foundation/data/EditableDataObjectManager.h"
#include "foundation/output/Output.h"

namespace DataEditor {

QUORV_REGISTER_TYPE(EditableDataObject, "DataEditor.EditableDataObject", QuorvEngine::Reflected)
{
    type.Field("uniqueId", &EditableDataObject::uniqueId);
    type.Field("nodeName", &EditableDataObject::nodeName);
    type.Field("overridesDLC", &EditableDataObject::overridesDLC);
}

EditableDataObject::EditableDataObject() = default;

EditableDataObject::~EditableDataObject()
{
    if (s_destructionWatcher != nullptr)
        s_destructionWatcher(this);
    if (m_registered || m_registrationWaits || m_firstFixupLink != c_noFixupLink)
        EditableDataObjectManager::ObjectDestroyed(*this);
}

bool EditableDataObject::IsRegistered() const
{
    if (m_registrationWaits)
        EditableDataObjectManager::RegisterWaitingObjects();
    return m_registered;
}

void EditableDataObject::PostLoad(SceneObject* parentSceneNode)
{
    if (m_boundEditor)
        m_boundEditor->PostLoad(parentSceneNode);
}

void EditableDataObject::LoadSeparates(bool, SceneObject*) {}

void EditableDataObject::PostLoadLate()
{
    if (m_boundEditor)
        m_boundEditor->PostLoadLate();
    SetupBehaviorComponents();
}

void EditableDataObject::PostCreate()
{
    if (m_boundEditor)
        m_boundEditor->PostCreate();
}

void EditableDataObject::Unload()
{
    if (m_boundEditor)
        m_boundEditor->Unload();
}

void EditableDataObject::UnloadEarly()
{
    Destroying = true;
}

void EditableDataObject::PropertyChanged(const std::string& propertyName)
{
    if (m_boundEditor)
        m_boundEditor->PropertyChanged(propertyName);
}

void EditableDataObject::SetupBehaviorComponents() {}

void EditableDataObject::ClientSetAttribute(const std::string&) {}

void EditableDataObject::GenerateUniqueId()
{
    // Ids only need to be unique, not reproducible, so the generator is seeded from the system.
    static std::mt19937_64 s_random{std::random_device{}()};
    const uint64_t high = s_random();
    uint64_t low = s_random();
    // Version 4 (random) and the standard variant, as every other writer of these ids produces.
    const uint64_t versioned = (high & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;
    low = (low & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;
    uniqueId = fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:012x}", versioned >> 32, (versioned >> 16) & 0xFFFF,
                           versioned & 0xFFFF, low >> 48, low & 0xFFFFFFFFFFFFull);
}

DataInstanceEditor* EditableDataObject::CreateEditor(const QuorvEngine::TypeInfo& editorType)
{
    std::unique_ptr<QuorvEngine::Reflected> made = QuorvEngine::TypeRegistry::Instance().Create(editorType.fullName);
    auto* editor = dynamic_cast<DataInstanceEditor*>(made.get());
    if (editor == nullptr)
    {
        CommonTools::Output::ErrorMsg("EditableDataObject.CreateEditor: " + editorType.fullName +
                                      " cannot be created as an editor of " + nodeName);
        return nullptr;
    }
    made.release();
    m_boundEditor.reset(editor);
    editor->Bind(this);
    return editor;
}

std::weak_ptr<const void> EditableDataObject::LifeToken() const
{
    if (!m_lifeToken)
        m_lifeToken = std::make_shared<const char>('\0');
    return m_lifeToken;
}

}  // namespace DataEditor
