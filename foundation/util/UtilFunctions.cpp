/*
 * Copies, re-parents, searches and switches parts of the scene tree, and writes time spans as
 * short texts. The copying operations differ only in the parent and the placement they hand to
 * CopyPlaced, which copies at the root, attaches the copy and then places it. The two time texts
 * share their day and hour parts and their ending. Nothing is kept here between calls, so the
 * operations need no set order.
 */
#include "foundation/util/UtilFunctions.h"

#include "engine/core/LayerMask.h"

#include "foundation/output/Output.h"
#include "foundation/util/EntityCopy.h"

#include <bit>
#include <cmath>

using QuorvEngine::Entity;
using QuorvEngine::Quaternion;
using QuorvEngine::Transform;
using QuorvEngine::Vector3;

namespace {

// Takes an untyped pointer so that entities and transforms go through the same check; the
// operation name only serves the message.
bool Present(const void* object, std::string_view operation)
{
    if (object != nullptr) {
        return true;
    }
    CommonTools::Output::ErrorMsg("UtilFunctions.{}: no entity given", operation);
    return false;
}

// No entity gives no transform, which SetParent takes as the scene root, so a missing parent is a
// valid request and is not reported.
Transform* TransformOf(Entity* entity) { return entity != nullptr ? entity->transform() : nullptr; }

// Local values are measured from the parent, so the target must already hang under its final
// parent.
void CopyLocalPlacement(Transform* to, const Transform* from)
{
    to->SetLocalScale(from->localScale());
    to->SetLocalPosition(from->localPosition());
    to->SetLocalRotation(from->localRotation());
}

// A copy of source under parent (root for none), with the local placement of placement.
Entity* CopyPlaced(Entity* source, Transform* parent, const Transform* placement)
{
    Entity* copy = CopyEntityAtRoot(source);
    if (copy == nullptr) {
        return nullptr;
    }
    // Attach first, place second: the local values written next count from this parent.
    copy->transform()->SetParent(parent, true);
    CopyLocalPlacement(copy->transform(), placement);
    return copy;
}

// Parent before children, without the node itself: for a root with children A and D, and B below
// A, the list gets A, B, D.
void AppendDescendants(Transform* node, std::vector<Entity*>& list)
{
    for (int32_t i = 0; i < node->childCount(); ++i) {
        Transform* child = node->GetChild(i);
        list.push_back(child->entity());
        AppendDescendants(child, list);
    }
}

} // namespace

void UtilFunctions::SetChildrenActive(Entity* entity, bool active)
{
    if (!Present(entity, "SetChildrenActive")) {
        return;
    }
    Transform* transform = entity->transform();
    // Walks the live child list, reading the count again at each step; SetActiveChildren takes a
    // snapshot instead.
    for (int32_t i = 0; i < transform->childCount(); ++i) {
        transform->GetChild(i)->entity()->SetActive(active);
    }
}

void UtilFunctions::SetActiveChildren(Transform* parent, bool active)
{
    if (!Present(parent, "SetActiveChildren")) {
        return;
    }
    // Walk a snapshot: activation steps may re-parent children.
    std::vector<Transform*> children;
    for (int32_t i = 0; i < parent->childCount(); ++i) {
        children.push_back(parent->GetChild(i));
    }
    for (Transform* child : children) {
        child->entity()->SetActive(active);
    }
}

Entity* UtilFunctions::InstantiateSharedParent(Entity* entity)
{
    if (!Present(entity, "InstantiateSharedParent")) {
        return nullptr;
    }
    return CopyPlaced(entity, entity->transform()->parent(), entity->transform());
}

// The copy also takes other's local scale, not the template's; other itself stays where it is.
Entity* UtilFunctions::InstantiateInOthersPlace(Entity* entityTemplate, Entity* other)
{
    if (!Present(entityTemplate, "InstantiateInOthersPlace") || !Present(other, "InstantiateInOthersPlace")) {
        return nullptr;
    }
    return CopyPlaced(entityTemplate, other->transform()->parent(), other->transform());
}

Entity* UtilFunctions::InstantiateAsChild(Entity* parent, Entity* entity)
{
    if (!Present(entity, "InstantiateAsChild")) {
        return nullptr;
    }
    // Only the entity is required. The local numbers stay the same, so under a different parent
    // the copy can stand elsewhere in the world than its source.
    return CopyPlaced(entity, TransformOf(parent), entity->transform());
}

// A bare nullptr as parent fits both overloads and does not compile; pass a typed null pointer to
// move an entity to the root.
void UtilFunctions::ParentAndZeroTransforms(Entity* entity, Entity* newParent)
{
    ParentAndZeroTransforms(entity, TransformOf(newParent));
}

void UtilFunctions::ParentAndZeroTransforms(Entity* entity, Transform* newParent)
{
    if (!Present(entity, "ParentAndZeroTransforms")) {
        return;
    }
    Transform* transform = entity->transform();
    transform->SetParent(newParent, true);
    transform->SetLocalScale(Vector3::one);
    transform->SetLocalPosition(Vector3::zero);
    transform->SetLocalRotation(Quaternion::identity);
}

Transform* UtilFunctions::FindDescendentWithName(Transform* ancestor, std::string_view name)
{
    if (!Present(ancestor, "FindDescendentWithName")) {
        return nullptr;
    }
    // Asked again at each level, so a "/" path is matched relative to whichever node the search
    // has reached.
    if (Transform* found = ancestor->Find(name)) {
        return found;
    }
    for (int32_t i = 0; i < ancestor->childCount(); ++i) {
        if (Transform* found = FindDescendentWithName(ancestor->GetChild(i), name)) {
            return found;
        }
    }
    return nullptr;
}

// Adds to the list without emptying it, so several trees can be gathered in one. A missing root
// adds nothing and is not reported.
void UtilFunctions::GetChildrenEntitiesRecursively(Transform* root, bool inclusive, std::vector<Entity*>& list)
{
    if (root == nullptr) {
        return;
    }
    if (inclusive) {
        list.push_back(root->entity());
    }
    AppendDescendants(root, list);
}

void UtilFunctions::SetLayerRecursively(int32_t layer, Entity* topLevel)
{
    if (!Present(topLevel, "SetLayerRecursively")) {
        return;
    }
    // The whole tree is collected before the first layer is changed, the top entity included.
    std::vector<Entity*> entities;
    GetChildrenEntitiesRecursively(topLevel->transform(), true, entities);
    for (Entity* entity : entities) {
        entity->SetLayer(layer);
    }
}

// The mask drops the higher bits before counting: 0x1FF has nine bits set but gives 8.
int32_t UtilFunctions::CountBits(uint32_t value) { return std::popcount(value & 0xFFu); }

namespace {

// Steps shared by both time texts once the larger parts are written: nothing left gives the text as it
// is; a text still empty gives the whole remainder rounded up in the smallest unit; otherwise the
// smallest part is added when it is not zero.
std::string FinishTimeString(std::string text, double total, int32_t part, const char* unit)
{
    if (total <= 0.0) {
        return text;
    }
    // Empty text means no larger part was written, so the total holds the whole span: 5 min 30 s
    // gives "6m" in the minute text. With an hour before it the seconds are dropped instead,
    // giving "1h 5m".
    if (text.empty()) {
        return std::to_string(static_cast<int64_t>(std::ceil(total))) + unit;
    }
    if (part > 0) {
        text += std::to_string(part) + unit;
    }
    return text;
}

// Each part is written only when above zero and brings its own trailing blank, so 1 day and 0
// hours gives "1d ". A negative span has no positive part and gives an empty text.
std::string DaysAndHours(const TimeSpan& span)
{
    std::string text;
    if (span.Days() > 0) {
        text += std::to_string(span.Days()) + "d ";
    }
    if (span.Hours() > 0) {
        text += std::to_string(span.Hours()) + "h ";
    }
    return text;
}

} // namespace

std::string UtilFunctions::TimeStringDHM(TimeSpan span)
{
    return FinishTimeString(DaysAndHours(span), span.TotalMinutes(), span.Minutes(), "m");
}

std::string UtilFunctions::TimeStringDHMS(TimeSpan span)
{
    std::string text = DaysAndHours(span);
    if (span.Minutes() > 0) {
        text += std::to_string(span.Minutes()) + "m ";
    }
    return FinishTimeString(std::move(text), span.TotalSeconds(), span.Seconds(), "s");
}

float UtilFunctions::RoundTo2DecimalPlaces(float number)
{
    // trunc rather than a cast to int: the same cut, without overflow for very large numbers.
    return std::trunc(number * 100.0f) * 0.01f;
}

bool UtilFunctions::IsLayerSet(int32_t layerMask, std::string_view layerName)
{
    // The layer number is taken modulo 32 the way the shift does it, so -1 lands on bit 31.
    const int32_t layer = QuorvEngine::LayerMask::NameToLayer(layerName);
    // Shifting an unsigned 1 keeps bit 31 well defined; layer 3 gives the bit value 8.
    const uint32_t bit = 1u << (static_cast<uint32_t>(layer) & 31u);
    return (static_cast<uint32_t>(layerMask) & bit) != 0;
}
