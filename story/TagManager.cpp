/*
 * Files scene tags under their friendly names and links up story records that asked before a tag
 * existed. GetTag answers from the table or queues the request; registering the first tag of a
 * name, or the first after all had gone, follows up the queue. A name whose tags have unregistered
 * stays known with an empty list, so lookups must handle both a missing name and an empty list.
 */
#include "story/TagManager.h"

#include <algorithm>

#include "foundation/output/Output.h"
#include "foundation/util/CallRecorder.h"
#include "story/FW_Tag.h"
#include "storydata/SceneObject.h"

bool TagManager::LinkupFailure::Alive() const
{
    // The life tokens are tested before the Destroying flags, because reading a flag through a
    // pointer whose object is gone would be invalid.
    return sender != nullptr && unlinkedObject != nullptr && !senderLife.expired() && !unlinkedLife.expired() &&
           !sender->Destroying && !unlinkedObject->Destroying;
}

TagManager::TagManager() { CallRecorder::Record("new TagManager"); }

void TagManager::Initialize()
{
    CallRecorder::Record("TagManager.Initialize");
    m_currentLinkedTags.clear();
    m_tagNames.clear();
    m_failedLinkups.clear();
}

bool TagManager::RegisterTag(FW_Tag* tag)
{
    if (tag == nullptr)
        return false;
    const auto known = m_currentLinkedTags.find(tag->m_friendlyName);
    if (known != m_currentLinkedTags.end())
    {
        // The same tag is refused, while a different tag with the same name joins the list.
        if (HasRegisteredTag(tag))
            return false;
        known->second.emplace_back(tag);
        // A name known from before whose tags have all gone answers requests again, so a request made
        // meanwhile is followed up now.
        if (known->second.size() == 1)
            RetryFailedLinkups(tag);
        return true;
    }
    m_currentLinkedTags[tag->m_friendlyName].emplace_back(tag);
    // A name is added here once, when first seen, which gives the prefix search its stable order.
    m_tagNames.push_back(tag->m_friendlyName);
    RetryFailedLinkups(tag);
    return true;
}

// From the last request to the first; each request of this name is followed once and forgotten.
void TagManager::RetryFailedLinkups(FW_Tag* tag)
{
    // Walking backwards keeps the lower indices valid after an erase. The bound is tested again
    // because a link-up may change the list.
    for (size_t i = m_failedLinkups.size(); i-- > 0;)
    {
        if (i >= m_failedLinkups.size() || m_failedLinkups[i].tagValue != tag->m_friendlyName)
            continue;
        // The request is copied and erased before the link-up, so the call neither depends on the
        // list's storage nor finds this request still queued.
        const LinkupFailure failure = m_failedLinkups[i];
        m_failedLinkups.erase(m_failedLinkups.begin() + static_cast<std::ptrdiff_t>(i));
        if (failure.Alive())
            failure.sender->LinkUpTaggedObject(failure.unlinkedObject, tag->entity());
    }
}

void TagManager::UnRegisterTag(FW_Tag* tag)
{
    if (tag == nullptr)
        return;
    const auto known = m_currentLinkedTags.find(tag->m_friendlyName);
    if (known == m_currentLinkedTags.end())
        return;
    // Entries whose tag no longer exists are swept out too, but the name itself stays known.
    std::erase_if(known->second, [tag](const QuorvEngine::Ref<FW_Tag>& entry) { return entry.get() == tag || !entry; });
}

bool TagManager::HasRegisteredTag(const FW_Tag* tag) const
{
    if (tag == nullptr)
        return false;
    const auto known = m_currentLinkedTags.find(tag->m_friendlyName);
    return known != m_currentLinkedTags.end() &&
           std::any_of(known->second.begin(), known->second.end(), [tag](const QuorvEngine::Ref<FW_Tag>& entry) { return entry.get() == tag; });
}

FW_Tag* TagManager::GetRawTag(std::string_view name) const
{
    const auto known = m_currentLinkedTags.find(std::string(name));
    if (known == m_currentLinkedTags.end() || known->second.empty())
        return nullptr;
    // A lone tag is returned without testing whether it is active; with several tags, inactive
    // ones are passed over.
    if (known->second.size() == 1)
        return known->second.front().get();
    FW_Tag* first = nullptr;
    for (const QuorvEngine::Ref<FW_Tag>& entry : known->second)
    {
        FW_Tag* tag = entry.get();
        if (tag == nullptr || !tag->isActiveAndEnabled())
            continue;
        // The loop goes on after the first match to report the rest: three active tags give two
        // warnings.
        if (first == nullptr)
            first = tag;
        else
            CommonTools::Output::WarningMsg("TagManager.GetRawTag() - Multiple active tags found for the name:" + known->first +
                                            "\n the first will be returned");
    }
    return first;
}

FW_Tag* TagManager::GetTag(DataEditor::SceneObject* sender, DataEditor::EditableDataObject* linkable, std::string_view name)
{
    // A known name answers at once, unless all its tags have gone: then, like an unknown name, the
    // request waits for the next tag of that name.
    if (const auto known = m_currentLinkedTags.find(std::string(name)); known != m_currentLinkedTags.end() && !known->second.empty())
        return GetRawTag(name);
    // Without both a sender and a record there is nothing to link up later, so the request is not
    // queued.
    if (sender == nullptr || linkable == nullptr)
        return nullptr;
    // A request counts as the same when sender, record and name all match, so asking every frame
    // adds one entry.
    const bool asked = std::any_of(m_failedLinkups.begin(), m_failedLinkups.end(), [&](const LinkupFailure& failure) {
        return failure.sender == sender && failure.unlinkedObject == linkable && failure.tagValue == name;
    });
    // The life tokens are taken now, while both objects exist, so that Alive can later tell
    // whether they still do.
    if (!asked)
        m_failedLinkups.push_back({sender, linkable, std::string(name), sender->LifeToken(), linkable->LifeToken()});
    return nullptr;
}

std::vector<FW_Tag*> TagManager::GetTagsFromPrefix(std::string_view prefix) const
{
    std::vector<FW_Tag*> tags;
    // For the known names "door_a", "lamp" and "door_b", the prefix "door" gives two entries;
    // callers must expect null ones.
    for (const std::string& name : m_tagNames)
        if (name.starts_with(prefix))
            tags.push_back(GetRawTag(name));
    return tags;
}

void TagManager::ClearTags()
{
    CallRecorder::Record("TagManager.ClearTags");
    m_currentLinkedTags.clear();
    m_tagNames.clear();
    // Waiting requests are dropped as well, so a record must ask again after this.
    m_failedLinkups.clear();
}
