#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "foundation/data/EditableDataObject.h"

class CLoadedAsset;

namespace PlotloomCommon {
class BehaviorEvent;
}

namespace DataEditor {

class EditableDataObjectSerialized;

// A data object in a tree: a project holds folders, scene objects, events and graph nodes. The tree
// owns its children; `parent` is a plain back reference. Every recursive walk visits the children in
// list order, and a child may add or remove children (its own or its siblings') while it is visited:
// each child that is in the list is reached exactly once, including ones added during the walk.
// Change the list through AddChild and RemoveChild while a walk runs.
class EditableDataObjectTreed : public EditableDataObject
{
    QUORV_TYPE(EditableDataObjectTreed, EditableDataObject)

public:
    using ChildList = std::vector<std::unique_ptr<EditableDataObjectTreed>>;

    EditableDataObjectTreed();
    ~EditableDataObjectTreed() override;

    EditableDataObjectTreed* parent = nullptr;
    ChildList m_children;
    // Every loaded asset that delivered a separately stored subtree below this node (handles of the
    // asset loader, which owns them); kept for the life of the node.
    std::vector<CLoadedAsset*> separateAssets;

    void PostLoad(SceneObject* parentSceneNode) override;
    void LoadSeparates(bool fullyPathed, SceneObject* parentSceneNode) override;
    void PostLoadLate() override;
    void PostCreate() override;
    // Unloads the subtree, then lets go of the children: they are destroyed with the list.
    void Unload() override;
    void UnloadEarly() override;
    void SetupBehaviorComponents() override;
    // "parent" moves the node: out of its old parent's children, then into the new parent's at index
    // (-1 appends). Other names go to the base setter.
    using EditableDataObject::SetAttribute;
    void SetAttribute(const std::string& propertyName, const QuorvEngine::Value& value, int32_t index = -1) override;

    // Index -1 appends; 0..count inserts there (an index outside that range is reported and the child
    // appended). The child's parent is left to the caller.
    virtual void AddChild(std::unique_ptr<EditableDataObjectTreed> child, int32_t index = -1);
    // Takes the child out of the list and hands it to the caller (dropping it destroys it); null when
    // it is not a child.
    virtual std::unique_ptr<EditableDataObjectTreed> RemoveChild(EditableDataObjectTreed* child);
    // Appends the direct children whose class is the type or derives from it, in order.
    virtual void GetChildrenOfType(const QuorvEngine::TypeInfo& type, std::vector<EditableDataObjectTreed*>& out);

    template <class T>
    void GetChildrenOfType(std::vector<T*>& out)
    {
        static_assert(std::is_base_of_v<EditableDataObjectTreed, T>, "children are tree nodes");
        std::vector<EditableDataObjectTreed*> found;
        GetChildrenOfType(T::StaticType(), found);
        for (EditableDataObjectTreed* node : found)
            out.push_back(static_cast<T*>(node));
    }
    // Every descendant of the class, each node before its own subtree.
    template <class T>
    void GetChildrenOfTypeRecursively(std::vector<T*>& out) const
    {
        CollectDescendants(T::StaticType(), [&out](EditableDataObjectTreed* node) { out.push_back(static_cast<T*>(node)); }, true);
    }
    // Every descendant of the class, each node after its own subtree.
    template <class T>
    void GetDescendentsOfType(std::vector<T*>& out) const
    {
        CollectDescendants(T::StaticType(), [&out](EditableDataObjectTreed* node) { out.push_back(static_cast<T*>(node)); }, false);
    }

    // The node names from the root down to this node joined by "|".
    std::string FullPathName() const;
    EditableDataObjectTreed* GetChild(const QuorvEngine::TypeInfo& type) const;
    EditableDataObjectTreed* GetChild(std::string_view name) const;
    // Depth first, children in order.
    EditableDataObjectTreed* GetChildRecursive(const QuorvEngine::TypeInfo& type) const;
    // This node or the nearest ancestor of the class (or derived); null for no type.
    EditableDataObjectTreed* GetAncestor(const QuorvEngine::TypeInfo* type) const;
    EditableDataObjectTreed* GetAncestorOfBaseType(const QuorvEngine::TypeInfo& type) const;
    template <class T>
    T* GetAncestorOfType() const
    {
        return static_cast<T*>(GetAncestor(&T::StaticType()));
    }

    // Fills the list with the behaviour-event children of the class; the first that has a target
    // switches that target to its behaviour and gives the answer; false when none has a target.
    template <class T>
    bool CheckBehaviorEvents(std::vector<T*>& out)
    {
        out.clear();
        GetChildrenOfType(out);
        for (T* event : out)
            if (event->target != nullptr)
                return event->target->AttemptChangeToBehavior(event->behavior, 0.0f, false);
        return false;
    }

    // Separately stored subtrees.
    void LoadSeparate(const std::string& fileName, bool fullyPathed, SceneObject* parentSceneNode);
    // The asset loader's callback for a separate file: the delivered subtree becomes the last child.
    bool SeparateLoaded(CLoadedAsset* loadedAsset, SceneObject* parentSceneNode);
    // Puts newSubtree in the place of the separately stored child of the same name, searching this node
    // and then each child in turn. On success the tree takes newSubtree (it is left empty) and the
    // replaced child is destroyed; on failure newSubtree stays with the caller.
    bool ReplaceSeparate(std::unique_ptr<EditableDataObjectTreed>& newSubtree, SceneObject* parentSceneNode);

private:
    template <class Visit>
    void WalkChildren(Visit&& visit);
    void CollectDescendants(const QuorvEngine::TypeInfo& type, const std::function<void(EditableDataObjectTreed*)>& add,
                            bool preOrder) const;

    // Scratch lists, reused and emptied around each use.
    std::vector<EditableDataObjectSerialized*> m_serializedScratch;
    std::vector<PlotloomCommon::BehaviorEvent*> m_behaviorScratch;

    // Walk bookkeeping: the last walk that visited this node, and a count of changes to m_children.
    uint64_t m_walkMark = 0;
    uint64_t m_childrenVersion = 0;
};

}  // namespace DataEditor
