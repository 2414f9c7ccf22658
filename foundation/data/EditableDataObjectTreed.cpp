/*
 * Keeps a tree of data objects in which each node owns its children through a list of unique
 * pointers and points back to its parent. Load, create and unload calls act on the node first and
 * then go down through one shared walk, which notices list changes by a version number.
 * LoadSeparates requests subtrees kept in other files, and SeparateLoaded appends each one that
 * arrives; ReplaceSeparate instead swaps a subtree in for the placeholder of the same name.
 * AddChild and RemoveChild change the list alone, so their callers must keep the parent pointer in
 * step.
 */
#include "foundation/data/EditableDataObjectTreed.h"

#include <algorithm>

#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/DataObjectHooks.h"
#include "foundation/data/EditMarkings.h"
#include "foundation/data/EditableDataObjectManager.h"
#include "foundation/data/EditableDataObjectSerialized.h"
#include "foundation/data/IDataAssetLoader.h"
#include "foundation/data/ProjectObject.h"
#include "foundation/output/Output.h"

namespace DataEditor {

// The EditPointer mark on parent is what makes the base SetAttribute treat a text value as an
// object id and look it up in the manager.
QUORV_REGISTER_TYPE(EditableDataObjectTreed, "DataEditor.EditableDataObjectTreed", EditableDataObject)
{
    // The parent is written only while the "Parents" group is active (never, in the game); readers
    // set it from the enclosing node instead.
    type.Field("parent", &EditableDataObjectTreed::parent)
        .Mark(std::string(EditPointer::c_name))
        .Mark(std::string(EditGroupsAttribute::c_name), "Parents");
    type.Field("m_children", &EditableDataObjectTreed::m_children);
}

namespace {
// One counter for every walk of every kind, so that a mark left by one walk never passes for another's.
uint64_t s_walkCount = 0;
}  // namespace

EditableDataObjectTreed::EditableDataObjectTreed() = default;
EditableDataObjectTreed::~EditableDataObjectTreed() = default;

// Visits each child in the list once, in order. A child marked with this walk's number was visited;
// when the list changed during a visit the scan starts again from the front, skipping marked
// children, so removals never skip a sibling and additions anywhere are still reached.
template <class Visit>
void EditableDataObjectTreed::WalkChildren(Visit&& visit)
{
    // The number is kept in a local because a visit usually starts walks of its own further down,
    // and those advance the shared counter.
    const uint64_t walk = ++s_walkCount;
    size_t i = 0;
    while (i < m_children.size())
    {
        EditableDataObjectTreed* child = m_children[i].get();
        if (child == nullptr || child->m_walkMark == walk)
        {
            ++i;
            continue;
        }
        // The mark is set before the visit, since the visit may destroy the child; nothing reads
        // the child afterwards.
        child->m_walkMark = walk;
        const uint64_t version = m_childrenVersion;
        visit(*child);
        // With children A, B, C, suppose visiting B removes A. The list is now B, C, and stepping
        // on to index 2 would miss C; starting again at 0 skips the marked B and reaches C.
        i = version == m_childrenVersion ? i + 1 : 0;
    }
}

void EditableDataObjectTreed::PostLoad(SceneObject* parentSceneNode)
{
    EditableDataObject::PostLoad(parentSceneNode);
    WalkChildren([parentSceneNode](EditableDataObjectTreed& child) { child.PostLoad(parentSceneNode); });
}

void EditableDataObjectTreed::PostLoadLate()
{
    EditableDataObject::PostLoadLate();
    // The search starts at this node, so a project is its own owning project, and the result is
    // null when no project is above. It runs before the children are visited.
    m_owningProject = static_cast<ProjectObject*>(GetAncestorOfBaseType(ProjectObject::StaticType()));
    WalkChildren([](EditableDataObjectTreed& child) { child.PostLoadLate(); });
}

void EditableDataObjectTreed::PostCreate()
{
    EditableDataObject::PostCreate();
    WalkChildren([](EditableDataObjectTreed& child) { child.PostCreate(); });
}

void EditableDataObjectTreed::UnloadEarly()
{
    EditableDataObject::UnloadEarly();
    WalkChildren([](EditableDataObjectTreed& child) { child.UnloadEarly(); });
}

void EditableDataObjectTreed::Unload()
{
    EditableDataObject::Unload();
    WalkChildren([](EditableDataObjectTreed& child) { child.Unload(); });
    // Take the list out first: a child's destruction must never meet a half-emptied list.
    ChildList released;
    // Swapping leaves m_children empty at once; the children themselves are destroyed when
    // released goes out of scope, after parent has been cleared.
    released.swap(m_children);
    ++m_childrenVersion;
    parent = nullptr;
}

void EditableDataObjectTreed::SetupBehaviorComponents()
{
    // The scratch list is emptied on both sides of the hook, so the hook starts with no leftovers
    // and no entries stay behind until the next call.
    m_behaviorScratch.clear();
    DataObjectHooks::SetupBehaviorEvents(*this, m_behaviorScratch);
    m_behaviorScratch.clear();
}

// Takes ownership of the child but leaves its parent pointer as it was. An index of -1 appends;
// any other index is the position the child will have.
void EditableDataObjectTreed::AddChild(std::unique_ptr<EditableDataObjectTreed> child, int32_t index)
{
    if (!child)
    {
        CommonTools::Output::ErrorMsg("EditableDataObjectTreed.AddChild: no child given to " + FullPathName());
        return;
    }
    // The size itself is a valid index: with three children, 3 inserts at the end, while 4 or -2
    // is logged and the child is appended rather than lost.
    if (index != -1 && (index < 0 || static_cast<size_t>(index) > m_children.size()))
    {
        CommonTools::Output::ErrorMsg("EditableDataObjectTreed.AddChild: index " + std::to_string(index) +
                                      " is outside 0.." + std::to_string(m_children.size()) + " in " +
                                      FullPathName() + "; the child is appended");
        index = -1;
    }
    if (index == -1)
        m_children.push_back(std::move(child));
    else
        m_children.insert(m_children.begin() + index, std::move(child));
    ++m_childrenVersion;
}

// Hands ownership back to the caller, so dropping the result destroys the child. The removed
// node's parent still points here until the caller changes it. Null comes back when the node is
// not a direct child.
std::unique_ptr<EditableDataObjectTreed> EditableDataObjectTreed::RemoveChild(EditableDataObjectTreed* child)
{
    auto found = std::find_if(m_children.begin(), m_children.end(),
                              [child](const std::unique_ptr<EditableDataObjectTreed>& c) { return c.get() == child; });
    // The null test matters because a search for null could match an empty slot in the list.
    if (child == nullptr || found == m_children.end())
        return nullptr;
    std::unique_ptr<EditableDataObjectTreed> removed = std::move(*found);
    m_children.erase(found);
    ++m_childrenVersion;
    return removed;
}

void EditableDataObjectTreed::GetChildrenOfType(const QuorvEngine::TypeInfo& type,
                                                std::vector<EditableDataObjectTreed*>& out)
{
    for (const auto& child : m_children)
        if (child && child->GetType().IsA(type))
            out.push_back(child.get());
}

// The node itself is not reported. If A matches and has a matching child B, preOrder gives A then
// B, otherwise B then A. The lists are iterated directly, without the restarting walk, so add must
// not add or remove children in the part being searched.
void EditableDataObjectTreed::CollectDescendants(const QuorvEngine::TypeInfo& type,
                                                 const std::function<void(EditableDataObjectTreed*)>& add,
                                                 bool preOrder) const
{
    for (const auto& child : m_children)
    {
        if (!child)
            continue;
        const bool matches = child->GetType().IsA(type);
        if (matches && preOrder)
            add(child.get());
        child->CollectDescendants(type, add, preOrder);
        if (matches && !preOrder)
            add(child.get());
    }
}

// Follows the parent pointers up and then joins the names from the root down: node "c" under "b"
// under "a" gives "a|b|c". A node without a parent gives just its own name.
std::string EditableDataObjectTreed::FullPathName() const
{
    std::vector<const EditableDataObjectTreed*> chain;
    for (const EditableDataObjectTreed* node = this; node != nullptr; node = node->parent)
        chain.push_back(node);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    {
        if (it != chain.rbegin())
            path += '|';
        path += (*it)->nodeName;
    }
    return path;
}

EditableDataObjectTreed* EditableDataObjectTreed::GetChild(const QuorvEngine::TypeInfo& type) const
{
    for (const auto& child : m_children)
        if (child && child->GetType().IsA(type))
            return child.get();
    return nullptr;
}

EditableDataObjectTreed* EditableDataObjectTreed::GetChild(std::string_view name) const
{
    for (const auto& child : m_children)
        if (child && child->nodeName == name)
            return child.get();
    return nullptr;
}

// Searches depth first, so a match deep below the first child is returned before a match that is
// the second child itself.
EditableDataObjectTreed* EditableDataObjectTreed::GetChildRecursive(const QuorvEngine::TypeInfo& type) const
{
    for (const auto& child : m_children)
    {
        if (!child)
            continue;
        if (child->GetType().IsA(type))
            return child.get();
        if (EditableDataObjectTreed* found = child->GetChildRecursive(type))
            return found;
    }
    return nullptr;
}

EditableDataObjectTreed* EditableDataObjectTreed::GetAncestor(const QuorvEngine::TypeInfo* type) const
{
    if (type == nullptr)
        return nullptr;
    return GetAncestorOfBaseType(*type);
}

// The node itself is tested first, so the result can be this node and not only one above it.
EditableDataObjectTreed* EditableDataObjectTreed::GetAncestorOfBaseType(const QuorvEngine::TypeInfo& type) const
{
    for (const EditableDataObjectTreed* node = this; node != nullptr; node = node->parent)
        if (node->GetType().IsA(type))
            return const_cast<EditableDataObjectTreed*>(node);
    return nullptr;
}

void EditableDataObjectTreed::LoadSeparates(bool fullyPathed, SceneObject* parentSceneNode)
{
    m_serializedScratch.clear();
    GetChildrenOfType(m_serializedScratch);
    // Only the names are kept across the requests: a loader that answers at once may change the tree.
    std::vector<std::string> files;
    files.reserve(m_serializedScratch.size());
    for (EditableDataObjectSerialized* serialized : m_serializedScratch)
        files.push_back(serialized->exportFilename);
    m_serializedScratch.clear();
    for (const std::string& file : files)
        LoadSeparate(file, fullyPathed, parentSceneNode);
    // This walk comes after the requests, so a subtree that a loader attached at once is also
    // searched for placeholders of its own.
    WalkChildren([fullyPathed, parentSceneNode](EditableDataObjectTreed& child) {
        child.LoadSeparates(fullyPathed, parentSceneNode);
    });
}

void EditableDataObjectTreed::LoadSeparate(const std::string& fileName, bool fullyPathed, SceneObject* parentSceneNode)
{
    if (fileName.empty())
    {
        CommonTools::Output::ErrorMsg("Trying to load a separate file with no filename!");
        return;
    }
    const std::string path = DataObjectHooks::MakeAbsoluteFilename(fileName);
    IDataAssetLoader* loader = IDataAssetLoader::Instance();
    if (loader == nullptr)
    {
        CommonTools::Output::ErrorMsg("EditableDataObjectTreed.LoadSeparate: no asset loader to load " + path);
        return;
    }
    // The node may be unloaded before the file arrives; then the delivery has nowhere to go.
    std::weak_ptr<const void> alive = LifeToken();
    // The callback holds a raw this, and the weak token tells it whether the node still exists; it
    // must be checked before any member is touched.
    loader->LoadAsset(
        path,
        [this, alive, parentSceneNode](CLoadedAsset* asset) {
            if (alive.expired())
                return true;
            return SeparateLoaded(asset, parentSceneNode);
        },
        true, fullyPathed, true);
}

bool EditableDataObjectTreed::SeparateLoaded(CLoadedAsset* loadedAsset, SceneObject* parentSceneNode)
{
    IDataAssetLoader* loader = IDataAssetLoader::Instance();
    if (loadedAsset == nullptr || loader == nullptr)
    {
        CommonTools::Output::ErrorMsg("EditableDataObjectTreed.SeparateLoaded: a separate file of " + FullPathName() +
                                      " could not be loaded");
        return true;
    }
    // The asset is recorded before its content is examined, so it stays listed even if it turns
    // out to hold no object or no tree.
    separateAssets.push_back(loadedAsset);
    if (!loader->HasLoadedObject(*loadedAsset))
        return true;
    std::unique_ptr<EditableDataObjectTreed> node = loader->DeserializeTree(*loadedAsset);
    if (!node)
    {
        CommonTools::Output::ErrorMsg("EditableDataObjectTreed.SeparateLoaded: " + loader->AssetPath(*loadedAsset) +
                                      " holds no data tree");
        return true;
    }
    EditableDataObjectManager::FixupPointers();
    EditableDataObjectTreed* added = node.get();
    AddChild(std::move(node), -1);
    // AddChild does not set the parent, and it has to be in place before PostLoad so that code run
    // there can look up through the ancestors.
    added->parent = this;
    added->PostLoad(parentSceneNode);
    return true;
}

// Tries the direct children first and then goes deeper, replacing at most one placeholder. The
// subtree is passed by reference because ownership is taken only on a match: on false the caller
// still holds it, on true the caller's pointer is empty.
bool EditableDataObjectTreed::ReplaceSeparate(std::unique_ptr<EditableDataObjectTreed>& newSubtree,
                                              SceneObject* parentSceneNode)
{
    if (!newSubtree)
        return false;
    m_serializedScratch.clear();
    for (const auto& child : m_children)
        if (child && child->GetType().IsA(EditableDataObjectSerialized::StaticType()))
            m_serializedScratch.push_back(static_cast<EditableDataObjectSerialized*>(child.get()));
    for (EditableDataObjectSerialized* placeholder : m_serializedScratch)
    {
        if (placeholder->nodeName != newSubtree->nodeName)
            continue;
        // The scratch list holds raw pointers, one of them to the placeholder about to be
        // destroyed, so it is emptied first. The loop must not continue after this, which the
        // return below ensures.
        m_serializedScratch.clear();
        std::unique_ptr<EditableDataObjectTreed> replaced = RemoveChild(placeholder);
        // Unregistering comes before the placeholder is destroyed and before RegisterSubtree,
        // which needs the ids the placeholder was holding.
        EditableDataObjectManager::UnregisterObject(replaced.get());
        replaced.reset();
        EditableDataObjectTreed* added = newSubtree.get();
        AddChild(std::move(newSubtree), -1);
        added->parent = this;
        // The subtree was read while the placeholder still held its ids; now they are free.
        EditableDataObjectManager::RegisterSubtree(*added);
        EditableDataObjectManager::FixupPointers();
        added->PostLoad(parentSceneNode);
        return true;
    }
    m_serializedScratch.clear();
    bool replaced = false;
    WalkChildren([&](EditableDataObjectTreed& child) {
        // The walk cannot stop early, so the flag turns the remaining visits into no-ops. Without
        // it, the next child would be given an empty subtree, return false and overwrite the
        // success.
        if (!replaced)
            replaced = child.ReplaceSeparate(newSubtree, parentSceneNode);
    });
    return replaced;
}

}  // namespace DataEditor
