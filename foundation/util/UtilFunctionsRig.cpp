// The rig and bounds helpers of UtilFunctions.

#include "foundation/util/UtilFunctions.h"

#include <algorithm>

#include "actors/OMSkeleton.h"
#include "effects/AttachSocket.h"
#include "engine/core/InvariantText.h"
#include "engine/platform/Debug.h"
#include "engine/render/Renderer.h"
#include "foundation/output/Output.h"

using QuorvEngine::Bounds;
using QuorvEngine::Entity;
using QuorvEngine::Transform;
using QuorvEngine::Vector3;

namespace {

// Keeps the order of first sight. Paths are compared as whole texts, so two nodes with equal paths
// share one entry.
void AppendOnce(std::vector<std::string>& list, std::string path)
{
    if (std::find(list.begin(), list.end(), path) == list.end()) {
        list.push_back(std::move(path));
    }
}

} // namespace

Bounds UtilFunctions::GetEntityAABB(Entity* entity)
{
    if (entity == nullptr) {
        CommonTools::Output::ErrorMsg("UtilFunctions.GetEntityAABB: no entity given");
        return Bounds();
    }
    const std::vector<QuorvEngine::Renderer*> renderers = entity->GetComponentsInChildren<QuorvEngine::Renderer>();
    if (renderers.empty()) {
        return Bounds(entity->transform()->position(), Vector3(1.0f, 1.0f, 1.0f));
    }
    // Starts from a real renderer's box, since a default one would pull its own position into the
    // union. Meeting the first renderer again in the loop changes nothing.
    Bounds box = renderers.front()->bounds();
    for (const QuorvEngine::Renderer* renderer : renderers) {
        box.Encapsulate(renderer->bounds());
    }
    return box;
}

std::string UtilFunctions::GetTransformPathForName(std::string_view name, Entity* entity, std::string_view basePath)
{
    if (name.empty() || entity == nullptr) {
        return std::string(basePath);
    }
    Transform* base = entity->transform()->Find(basePath);
    if (base == nullptr) {
        return std::string(basePath);
    }
    // The name is lower-cased once here because the search lower-cases only the node names.
    // Passing basePath as the current path makes the result start at the entity, not at the base
    // node.
    std::string found = LookForTransformNameInChildren(base, QuorvEngine::ToLowerInvariant(name), std::string(basePath));
    return found.empty() ? std::string(basePath) : found;
}

// For "hand", with LeftHand below a first child Spine and RightHand as second child, the match
// below Spine is only remembered and the path of RightHand is returned. An empty result means no
// match, unless the caller passed a finalPath, which then comes back.
std::string UtilFunctions::LookForTransformNameInChildren(Transform* current, std::string_view name,
                                                          const std::string& currentPath, std::string finalPath)
{
    if (name.empty() || current == nullptr) {
        return {};
    }
    for (int32_t i = 0; i < current->childCount(); ++i) {
        const Transform* child = current->GetChild(i);
        const std::string& childName = child->entity()->name();
        const std::string childPath = currentPath + "/" + childName;
        if (QuorvEngine::ToLowerInvariant(childName).find(name) != std::string::npos) {
            return childPath;
        }
        if (child->childCount() > 0) {
            // finalPath is not handed down, so an empty answer means this subtree has no match and
            // an earlier find is kept.
            std::string deeper = LookForTransformNameInChildren(current->GetChild(i), name, childPath);
            if (!deeper.empty()) {
                finalPath = std::move(deeper);
            }
        }
    }
    return finalPath;
}

std::optional<std::vector<std::string>> UtilFunctions::GetBoneList(Entity* entity)
{
    if (entity == nullptr) {
        CommonTools::Output::ErrorMsg("UtilFunctions.GetBoneList: no entity given");
        return std::nullopt;
    }
    // Inactive renderers count here, while the socket search below leaves the flag out and sees
    // active ones only.
    const auto renderers = entity->GetComponentsInChildren<QuorvEngine::SkinnedMeshRenderer>(true);
    if (renderers.empty()) {
        QuorvEngine::Debug::LogError("Could not find a skinned mesh renderers: " + entity->name());
        return std::nullopt;
    }
    std::vector<std::string> bones;
    for (const QuorvEngine::SkinnedMeshRenderer* renderer : renderers) {
        for (const QuorvEngine::Ref<Transform>& bone : renderer->bones) {
            // A bone reference whose node has gone is passed over, so the list can be shorter than
            // the renderers' bone lists, or even empty; only a missing entity or renderer gives no
            // list at all.
            if (const Transform* node = bone.get()) {
                AppendOnce(bones, OMSkeleton::GetFullTransformPath(node));
            }
        }
    }
    // Sockets come after all bones, and one whose path is already listed adds nothing.
    for (const AttachSocket* socket : entity->GetComponentsInChildren<AttachSocket>()) {
        AppendOnce(bones, OMSkeleton::GetFullTransformPath(socket->transform()));
    }
    return bones;
}
