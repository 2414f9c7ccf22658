/*
 * Places entities in a tree by storing a position, rotation and scale relative to the parent and
 * working out world values on demand by walking up the parent links. World setters convert back
 * into the parent's space before storing. SetParent relinks the tree, and it keeps three things in
 * step: the parent pointer, the parent's child list and the scene's root list. A transform without
 * a parent is listed through its entity in the scene's roots, so the sibling methods work on
 * either list.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/platform/Debug.h"
#include "engine/reflect/TypeRegistry.h"

namespace QuorvEngine {

// The template and scene loaders set these by name.
QUORV_REGISTER_TYPE(Transform, "QuorvEngine.Transform", Component)
{
    type.Property("localPosition", &Transform::localPosition, &Transform::SetLocalPosition);
    type.Property("localRotation", &Transform::localRotation, &Transform::SetLocalRotation);
    type.Property("localScale", &Transform::localScale, &Transform::SetLocalScale);
}

// Only the local pose is copied. Parent and children are left out, so a copy starts unlinked and
// has to be attached by whoever makes it.
Transform::Transform(const Transform& other)
    : Component(other),
      m_localPosition(other.m_localPosition),
      m_localRotation(other.m_localRotation),
      m_localScale(other.m_localScale)
{
}

Vector3 Transform::position() const
{
    return m_parent ? m_parent->localToWorldMatrix().MultiplyPoint3x4(m_localPosition) : m_localPosition;
}

void Transform::SetPosition(const Vector3& position)
{
    m_localPosition = m_parent ? m_parent->InverseTransformPoint(position) : position;
}

Quaternion Transform::rotation() const
{
    Quaternion result = m_localRotation;
    // Each ancestor's rotation is multiplied on the left, because it applies after those below it.
    for (const Transform* p = m_parent; p != nullptr; p = p->m_parent)
        result = p->m_localRotation * result;
    return result;
}

void Transform::SetRotation(const Quaternion& rotation)
{
    // The world rotation is parent * local, so the local one is the parent's inverse * world;
    // quaternion products don't commute, so the order matters.
    m_localRotation = m_parent ? Quaternion::Inverse(m_parent->rotation()) * rotation : rotation;
}

Vector3 Transform::lossyScale() const
{
    Vector3 scale = m_localScale;
    // Multiplies scales axis by axis and ignores rotation, so it is only approximate when a
    // rotated child sits under an unevenly scaled parent.
    for (const Transform* p = m_parent; p != nullptr; p = p->m_parent)
        scale = Vector3::Scale(p->m_localScale, scale);
    return scale;
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation)
{
    SetPosition(position);
    SetRotation(rotation);
}

void Transform::SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation)
{
    m_localPosition = position;
    m_localRotation = rotation;
}

Matrix4x4 Transform::localToWorldMatrix() const
{
    // Nothing is cached: each call rebuilds the matrices up to the root, so the cost grows with
    // depth.
    Matrix4x4 local = Matrix4x4::TRS(m_localPosition, m_localRotation, m_localScale);
    return m_parent ? m_parent->localToWorldMatrix() * local : local;
}

void Transform::Translate(const Vector3& translation, Space relativeTo)
{
    if (relativeTo == Space::kWorld)
        SetPosition(position() + translation);
    else
        SetPosition(position() + TransformDirection(translation));
}

void Transform::Rotate(const Vector3& eulers, Space relativeTo)
{
    Quaternion turn = Quaternion::Euler(eulers);
    // Multiplying on the right turns about the transform's own axes, on the left about the
    // world's.
    if (relativeTo == Space::kSelf)
        m_localRotation = m_localRotation * turn;
    else
        SetRotation(turn * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle)
{
    Quaternion turn = Quaternion::AngleAxis(angle, axis);
    // The offset from the point is turned, then added back: at (3,0,0) around (1,0,0), 180 degrees
    // about Y turns (2,0,0) into (-2,0,0) and lands on (-1,0,0).
    SetPosition(point + turn * (position() - point));
    SetRotation(turn * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp)
{
    Vector3 direction = worldPosition - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it is.
    if (direction.sqrMagnitude() < 1e-12f)
        return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays)
{
    Entity* self = entity();
    if (self == nullptr || parent == m_parent)
        return;
    // A cycle would make each walk up the parent links endless.
    if (parent != nullptr && (parent == this || parent->IsChildOf(this)))
    {
        Debug::LogError("Transform.SetParent: " + self->name() + " cannot become a child of itself or of its own child");
        return;
    }
    if (parent != nullptr && parent->entity() != nullptr && parent->entity()->isTemplate() != self->isTemplate())
    {
        Debug::LogError("Transform.SetParent: templates and scene entities cannot be mixed (" + self->name() + ")");
        return;
    }
    // World pose and active state must be read before relinking, since they depend on the old
    // parent.
    Vector3 worldPosition = position();
    Quaternion worldRotation = rotation();
    Vector3 worldScale = lossyScale();
    bool wasActive = self->activeInHierarchy();

    // Relies on the child being in its parent's list whenever m_parent is set; code that changes
    // one must change the other.
    if (m_parent != nullptr)
        m_parent->m_children.erase(std::find(m_parent->m_children.begin(), m_parent->m_children.end(), this));
    else if (self->m_scene != nullptr)
        self->m_scene->RemoveRoot(self);

    m_parent = parent;
    if (parent != nullptr)
    {
        // The moved transform becomes the last child, or the last root of its current scene when
        // the parent is null.
        parent->m_children.push_back(this);
        if (parent->entity()->m_scene != self->m_scene)
            self->SetSceneRecursive(parent->entity()->m_scene);
    }
    else if (self->m_scene != nullptr)
        self->m_scene->m_roots.push_back(self);

    // Without this step the local values stay the same, so the object shifts to the same offset
    // under its new parent.
    if (worldPositionStays)
    {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        Vector3 parentScale = parent ? parent->lossyScale() : Vector3::one;
        // A world scale of 6 under a parent scale of 2 is stored as 3. A parent axis scaled to 0
        // stores 0 instead of an infinity.
        auto safeDivide = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
        m_localScale = Vector3(safeDivide(worldScale.x, parentScale.x), safeDivide(worldScale.y, parentScale.y),
                               safeDivide(worldScale.z, parentScale.z));
    }

    self->RefreshActiveInHierarchy();
    bool nowActive = self->activeInHierarchy();
    Engine* engine = Engine::Current();
    // Comes last, once links and pose are final, and only when the move really changed the active
    // state; templates are left out.
    if (engine != nullptr && !self->isTemplate() && wasActive != nowActive)
    {
        if (nowActive)
            engine->ActivateTree(self);
        else
            engine->DeactivateTree(self);
    }
}

Transform* Transform::root() const
{
    const Transform* t = this;
    while (t->m_parent != nullptr)
        t = t->m_parent;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int32_t index) const
{
    if (index < 0 || index >= childCount())
    {
        Debug::LogError("Transform.GetChild: index " + std::to_string(index) + " out of range");
        return nullptr;
    }
    return m_children[static_cast<size_t>(index)];
}

// Follows child names one level at a time, so "Arm/Hand" looks for Hand among the children of Arm.
// The first child with a matching name is taken with no return to later ones of the same name. An
// empty path, or one of slashes alone, gives null.
Transform* Transform::Find(std::string_view path) const
{
    const Transform* current = this;
    while (!path.empty() && current != nullptr)
    {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        if (part.empty())
            next = current;  // tolerate doubled or leading separators
        else
            for (Transform* child : current->m_children)
                if (child->entity() != nullptr && child->entity()->name() == part)
                {
                    next = child;
                    break;
                }
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return current == this ? nullptr : const_cast<Transform*>(current);
}

// A transform counts as a child of itself here, and null gives false.
bool Transform::IsChildOf(const Transform* parent) const
{
    for (const Transform* t = this; t != nullptr; t = t->m_parent)
        if (t == parent)
            return true;
    return false;
}

int32_t Transform::GetSiblingIndex() const
{
    const std::vector<Entity*>* roots = nullptr;
    if (m_parent != nullptr)
    {
        auto found = std::find(m_parent->m_children.begin(), m_parent->m_children.end(), this);
        return static_cast<int32_t>(found - m_parent->m_children.begin());
    }
    if (entity() != nullptr && entity()->scene() != nullptr)
        roots = &entity()->scene()->GetRootGameObjects();
    if (roots == nullptr)
        return 0;
    auto found = std::find(roots->begin(), roots->end(), entity());
    return static_cast<int32_t>(found - roots->begin());
}

void Transform::SetSiblingIndex(int32_t index)
{
    auto move = [index](auto& list, auto* item) {
        auto found = std::find(list.begin(), list.end(), item);
        if (found == list.end())
            return;
        list.erase(found);
        // The index applies to the list after removal and is clamped to its ends: moving A to 1 in
        // A, B, C gives B, A, C, and 99 puts it last.
        size_t at = index < 0 ? 0 : std::min(static_cast<size_t>(index), list.size());
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), item);
    };
    if (m_parent != nullptr)
        move(m_parent->m_children, this);
    else if (entity() != nullptr && entity()->m_scene != nullptr)
        move(entity()->m_scene->m_roots, entity());
}

void Transform::DetachChildren()
{
    // SetParent removes the child from this list, so the loop runs on a shrinking list rather than
    // an iterator. Going from the back avoids shifting the rest, and the children join the roots
    // in reverse order.
    while (!m_children.empty())
        m_children.back()->SetParent(nullptr, true);
}

}  // namespace QuorvEngine
