#pragma once

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/core/Random.h"
#include "engine/math/Bounds.h"
#include "foundation/util/TimeSpan.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Stateless scene-tree and text helpers shared by screens, story data, gizmos and camera navigation.
// CUtilFunctions offers the same operations under its own name (plus the UI ones); both behave alike.
//
// A "copy" is the engine's copy of an entity with its children, which starts at the scene root with the
// source's world placement until it is placed. A parent given as none places at the scene root. The
// operations that copy, re-parent or search report a missing entity and do nothing.
namespace QuorvEngine {
class Animation;
class AnimationState;
}

class UtilFunctions {
public:
    UtilFunctions() = delete;

    // Direct children only, by child index.
    static void SetChildrenActive(QuorvEngine::Entity* entity, bool active);
    static void SetActiveChildren(QuorvEngine::Transform* parent, bool active);

    // Next to the source, with its local placement.
    static QuorvEngine::Entity* InstantiateSharedParent(QuorvEngine::Entity* entity);
    // In other's place: under other's parent with other's local placement.
    static QuorvEngine::Entity* InstantiateInOthersPlace(QuorvEngine::Entity* entityTemplate, QuorvEngine::Entity* other);
    // Under parent, with the source's local placement.
    static QuorvEngine::Entity* InstantiateAsChild(QuorvEngine::Entity* parent, QuorvEngine::Entity* entity);
    static void ParentAndZeroTransforms(QuorvEngine::Entity* entity, QuorvEngine::Entity* newParent);
    static void ParentAndZeroTransforms(QuorvEngine::Entity* entity, QuorvEngine::Transform* newParent);

    // Depth first, but at every level the direct lookup (a name or a "/" path) comes before descending,
    // so a match right below a node wins over a deeper one under an earlier sibling.
    static QuorvEngine::Transform* FindDescendentWithName(QuorvEngine::Transform* ancestor, std::string_view name);

    // On the entity itself or the nearest ancestor that has one.
    template <class T>
    static T* GetAncestor(QuorvEngine::Entity* entity)
    {
        return entity != nullptr ? entity->GetComponentInParent<T>() : nullptr;
    }

    // Appends the root's entity (when inclusive) and every descendant's, parent before children.
    static void GetChildrenEntitiesRecursively(QuorvEngine::Transform* root, bool inclusive, std::vector<QuorvEngine::Entity*>& list);
    static void SetLayerRecursively(int32_t layer, QuorvEngine::Entity* topLevel);

    // Only the lowest 8 bits are counted: callers pass byte-sized flag sets.
    static int32_t CountBits(uint32_t value);
    // Whether the mask has the named layer's bit; a name that names no layer (-1) tests bit 31.
    static bool IsLayerSet(int32_t layerMask, std::string_view layerName);

    // The union of the world bounds of every renderer on the entity and below, in the active part of
    // the tree; without one, a box of size 1 on each axis around the entity's position.
    static QuorvEngine::Bounds GetEntityAABB(QuorvEngine::Entity* entity);

    // Rig helpers. The path, from the entity, of the first bone below basePath whose name contains
    // name (ignoring case): at every level a direct match wins the moment it is reached; basePath itself
    // when name is empty, nothing matches or the entity has no node at basePath.
    static std::string GetTransformPathForName(std::string_view name, QuorvEngine::Entity* entity,
                                               std::string_view basePath = "Reference/Hips");
    // The search behind it; name is lower-cased already. A deeper match under an earlier child is kept
    // only while no later child matches (the last such match wins).
    static std::string LookForTransformNameInChildren(QuorvEngine::Transform* current, std::string_view name,
                                                      const std::string& currentPath, std::string finalPath = {});
    // The full paths (names from the scene root down, joined by "/") of the bones of every skinned
    // renderer on the entity and below, inactive ones included, then of every attach socket in the
    // active part of the tree: first seen, no repeats. None, with an engine log error, without a
    // skinned renderer.
    static std::optional<std::vector<std::string>> GetBoneList(QuorvEngine::Entity* entity);

    // Poses the rig at once to read where a bone would be: from the given state alone at full weight,
    // or, without one, from the current states. position and rotation come back zero and identity when
    // nothing is found. An empty transforms list is filled with every node at and below the animation's
    // (the caller keeps it for the next call). With a state, the other states' enabled flags and
    // weights are given back afterwards. With savePrevBoneTransforms every listed bone is put back where
    // it was and the bone's sampled rotation is reported too; without it the rig keeps the sampled pose
    // and only the position is read.
    static void SampleAnimState(QuorvEngine::Animation* anim, QuorvEngine::AnimationState* state,
                                QuorvEngine::Vector3& position, QuorvEngine::Quaternion& rotation,
                                std::vector<QuorvEngine::Ref<QuorvEngine::Transform>>& transforms,
                                std::string_view transformNameToFind = "Hips", bool savePrevBoneTransforms = false);
    // Empties the sampling caches (their room is kept for the next sampling).
    static void Clear();

    // Fisher-Yates with the engine's seedable random source: every order equally likely.
    template <class T>
    static void RandomizeList(std::vector<T>& list)
    {
        const int32_t count = static_cast<int32_t>(list.size());
        for (int32_t i = 0; i < count; ++i) {
            const int32_t j = QuorvEngine::Random::Range(0, count - i);
            std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(i + j)]);
        }
    }

    // "1d 2h 5m"; under a minute rounds up to "1m". The parts are written as "1d 2h " with their
    // blanks, so a span of whole hours ends with one; negative spans give an empty text.
    static std::string TimeStringDHM(TimeSpan span);
    // "1d 2h 5m 30s"; under a minute rounds up to whole seconds ("1s" for 0.2 s).
    static std::string TimeStringDHMS(TimeSpan span);
    // Cut toward zero: 1.239 gives 1.23 and -1.239 gives -1.23.
    static float RoundTo2DecimalPlaces(float number);
};
