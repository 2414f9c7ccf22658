/*
 * Keeps a scene node's tag registered with the game master's tag manager from Awake, or from Start
 * if that came too early, until OnDestroy. When the name is already taken, m_forceUnique decides
 * whether the tag takes a new name or stays unregistered in Awake.
 */
#include "story/FW_Tag.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/master/GameMaster.h"
#include "online/client/OSUtils.h"
#include "story/TagManager.h"

QUORV_REGISTER_TYPE(FW_Tag, "FW_Tag", QuorvEngine::Component)
{
    type.Field("friendlyName", &FW_Tag::friendlyName);
    type.Field("m_friendlyName", &FW_Tag::m_friendlyName);
    type.Field("m_forceUnique", &FW_Tag::m_forceUnique);
}

namespace {

TagManager* Tags()
{
    const GameMaster* master = GameMaster::Instance();
    return master != nullptr ? master->m_tagManager.get() : nullptr;
}

}  // namespace

void FW_Tag::FixupNames()
{
    if (!friendlyName.empty() && m_friendlyName.empty())
        m_friendlyName = friendlyName;
}

void FW_Tag::Awake()
{
    FixupNames();
    TagManager* tags = Tags();
    if (tags == nullptr)
        return;
    if (tags->HasRegisteredTag(this))
    {
        if (!m_forceUnique)
            return;
        // Each retry starts from the authored name, so a second clash gives the name plus one
        // GUID, not plus two.
        const std::string authored = m_friendlyName;
        do
            m_friendlyName = authored + Kelvane::OSUtils::NewGuid();
        while (tags->HasRegisteredTag(this));
    }
    tags->RegisterTag(this);
}

// A tag made before the game master's tag manager existed registers on its first frame.
void FW_Tag::Start()
{
    if (TagManager* tags = Tags(); tags != nullptr && !tags->HasRegisteredTag(this))
        tags->RegisterTag(this);
}

void FW_Tag::OnDestroy()
{
    if (TagManager* tags = Tags())
        tags->UnRegisterTag(this);
}
