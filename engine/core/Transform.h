#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace QuorvEngine {

enum class Space : uint8_t
{
    kWorld,
    kSelf,
};

// Placement of an entity: local position, rotation and scale under an optional parent, and the order of
// its children. Every entity has exactly one, created with it and destroyed with it.
class Transform final : public Component
{
    QUORV_TYPE(Transform, Component)

public:
    Transform() = default;
    // Copies the local placement only; Instantiate rebuilds the hierarchy.
    Transform(const Transform& other);

    Vector3 localPosition() const { return m_localPosition; }
    void SetLocalPosition(const Vector3& position) { m_localPosition = position; }
    Quaternion localRotation() const { return m_localRotation; }
    void SetLocalRotation(const Quaternion& rotation) { m_localRotation = rotation; }
    Vector3 localScale() const { return m_localScale; }
    void SetLocalScale(const Vector3& scale) { m_localScale = scale; }
    Vector3 localEulerAngles() const { return m_localRotation.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& angles) { m_localRotation = Quaternion::Euler(angles); }

    Vector3 position() const;
    void SetPosition(const Vector3& position);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& rotation);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& angles) { SetRotation(Quaternion::Euler(angles)); }
    Vector3 lossyScale() const;
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    void SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    Vector3 forward() const { return rotation() * Vector3::forward; }
    Vector3 right() const { return rotation() * Vector3::right; }
    Vector3 up() const { return rotation() * Vector3::up; }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
    Vector3 TransformPoint(const Vector3& point) const { return localToWorldMatrix().MultiplyPoint3x4(point); }
    Vector3 InverseTransformPoint(const Vector3& point) const { return worldToLocalMatrix().MultiplyPoint3x4(point); }
    Vector3 TransformDirection(const Vector3& direction) const { return rotation() * direction; }
    Vector3 InverseTransformDirection(const Vector3& direction) const { return Quaternion::Inverse(rotation()) * direction; }
    Vector3 TransformVector(const Vector3& vector) const { return localToWorldMatrix().MultiplyVector(vector); }
    Vector3 InverseTransformVector(const Vector3& vector) const { return worldToLocalMatrix().MultiplyVector(vector); }

    void Translate(const Vector3& translation, Space relativeTo = Space::kSelf);
    void Rotate(const Vector3& eulers, Space relativeTo = Space::kSelf);
    void RotateAround(const Vector3& point, const Vector3& axis, float angle);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up);

    Transform* parent() const { return m_parent; }
    // Keeps the world placement when worldPositionStays, otherwise keeps the local values. A parent in
    // another scene takes the entity (and its children) into that scene.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int32_t childCount() const { return static_cast<int32_t>(m_children.size()); }
    Transform* GetChild(int32_t index) const;
    // A child by name, or a descendant by a "/" separated path of names.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* parent) const;
    int32_t GetSiblingIndex() const;
    void SetSiblingIndex(int32_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(0x7fffffff); }
    void DetachChildren();

protected:
    bool TakesFrameSteps() const override { return false; }

private:
    friend class Engine;
    friend class Entity;
    friend class Instantiator;

    Vector3 m_localPosition;
    Quaternion m_localRotation = Quaternion::identity;
    Vector3 m_localScale = Vector3::one;
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
};

}  // namespace QuorvEngine
