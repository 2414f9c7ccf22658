#include "engine/physics/Collider.h"
#include "engine/physics/PointerEvents.h"

#include <cmath>

#include <btBulletCollisionCommon.h>

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"

namespace QuorvEngine {

QUORV_REGISTER_TYPE(Collider, "QuorvEngine.Collider", Component)
{
    type.Abstract();
    type.Property("isTrigger", &Collider::isTrigger, &Collider::SetIsTrigger);
}

Collider::Collider() = default;

Collider::Collider(const Collider& other) : Component(other), m_isTrigger(other.m_isTrigger) {}

Collider::~Collider()
{
    if (m_world != nullptr)
        m_world->Remove(this);
}

void Collider::OnEnable()
{
    PointerEvents::Install();
    PhysicsWorld* world = InPlane() ? PhysicsWorld::Current2D() : PhysicsWorld::Current();
    if (world == nullptr)
        return;
    if (m_shapeStale)
        Rebuild();
    world->Add(this);
}

void Collider::OnDisable()
{
    if (m_world == nullptr)
        return;
    PhysicsWorld* world = m_world;
    world->Remove(this);
    world->EndTriggers(this);
}

Rigidbody* Collider::attachedRigidbody() const
{
    return entity() != nullptr ? entity()->GetComponentInParent<Rigidbody>() : nullptr;
}

Bounds Collider::bounds() const
{
    Bounds box(transform() != nullptr ? transform()->position() : Vector3::zero, Vector3::zero);
    if (m_world == nullptr || !m_object || !m_poseValid)
        return box;
    btVector3 low, high;
    m_shape->getAabb(m_object->getWorldTransform(), low, high);
    box.SetMinMax(Vector3(low.x(), low.y(), low.z()), Vector3(high.x(), high.y(), high.z()));
    return box;
}

std::unique_ptr<btCollisionShape> Collider::Centred(std::unique_ptr<btCollisionShape> shape, Vector3 centre)
{
    // The centre goes into the object's place in the world rather than into a compound shape, which
    // keeps the queries on Bullet's plain convex paths.
    m_centre = centre;
    return shape;
}

void Collider::ShapeChanged()
{
    m_shapeStale = true;
    if (m_world == nullptr)
        return;
    PhysicsWorld* world = m_world;
    world->Remove(this);
    Rebuild();
    world->Add(this);
}

void Collider::Rebuild()
{
    m_object.reset();
    m_shape.reset();
    m_centre = Vector3::zero;
    m_shape = BuildShape();
    m_shapeStale = false;
    if (!m_shape)
        return;
    m_object = std::make_unique<btCollisionObject>();
    m_object->setCollisionShape(m_shape.get());
    m_object->setUserPointer(this);
    // The pose is copied in on joining; a scale of one is what the shape was built at.
    m_scale = Vector3::one;
    m_position = Vector3(Mathf::NegativeInfinity, 0, 0);
}

bool Collider::SyncPose()
{
    Transform* t = transform();
    Vector3 position = t->position();
    Quaternion rotation = t->rotation();
    Vector3 scale = t->lossyScale();
    if (InPlane())
    {
        // In the plane only x, y and the turn about z count: a widget's depth or tilt never moves its box.
        Vector3 right = rotation * Vector3::right;
        rotation = Quaternion::AngleAxis(std::atan2(right.y, right.x) * Mathf::Rad2Deg, Vector3::forward);
        position.z = 0;
        scale.z = 1;
    }
    // A pose that is not a number would poison the world's box tree: the shape stays where it last was
    // and is not hit until its node has a pose again.
    m_poseValid = IsFinite(position) && IsFinite(rotation) && IsFinite(scale);
    if (!m_poseValid)
        return false;
    // Exact comparison: the quaternion's own equality forgives small turns, which would leave the shape behind.
    bool moved = !(position == m_position) || rotation.x != m_rotation.x || rotation.y != m_rotation.y ||
                 rotation.z != m_rotation.z || rotation.w != m_rotation.w;
    bool scaled = !(scale == m_scale);
    if (!moved && !scaled)
        return false;
    if (scaled)
    {
        m_shape->setLocalScaling(btVector3(scale.x, scale.y, scale.z));
        m_scale = scale;
    }
    m_position = position;
    m_rotation = rotation;
    Vector3 origin = position + rotation * Vector3::Scale(m_centre, scale);
    m_object->setWorldTransform(btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w),
                                            btVector3(origin.x, origin.y, origin.z)));
    return true;
}

}  // namespace QuorvEngine
