#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <LinearMath/btAlignedObjectArray.h>

#include "engine/core/Ref.h"
#include "engine/math/Ray.h"
#include "engine/physics/RaycastHit.h"

class btCollisionWorld;
class btCollisionObject;
class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btVector3;
struct btDbvtNode;

namespace QuorvEngine {

class Collider;
class Component;
class Engine;

// A collision world over Bullet's collision module. The engine keeps two: the volume world of the 3D
// colliders and the plane world of the 2D ones (poses flattened to x, y and the turn about z, so depth
// never keeps two UI boxes apart); the two never meet. There are no dynamics: colliders join and leave as
// they are enabled and disabled, and the world copies their nodes' poses in before each query and in
// every fixed step, where it also raises the trigger notices (the 2D forms in the plane world).
class PhysicsWorld
{
public:
    enum class Space : uint8_t
    {
        kVolume,
        kPlane,
    };

    explicit PhysicsWorld(Engine& engine, Space space = Space::kVolume);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The running engine's volume world, or null.
    static PhysicsWorld* Current();
    // The running engine's plane world, or null.
    static PhysicsWorld* Current2D();
    Space space() const { return m_space; }

    void Add(Collider* collider);
    void Remove(Collider* collider);
    // Shape or pose of a member changed: Bullet keeps a box per object that must follow.
    void Refresh(Collider* collider);
    size_t colliderCount() const { return m_colliders.size(); }

    // Copies every member's node pose into the world where it moved.
    void SyncTransforms();

    // Casts and tests see colliders on a layer of the mask that are no triggers. A zero direction, a
    // distance not above zero or a start that is not a number hits nothing.
    // The nearest hit within maxDistance.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int32_t layerMask);
    // The nearest hit of a sphere swept along the ray; the distance is how far its centre went.
    bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, int32_t layerMask);
    // Every collider the swept sphere meets, once each, nearest first; the count of hits.
    size_t SphereCastAll(const Ray& ray, float radius, std::vector<RaycastHit>& hits, float maxDistance,
                         int32_t layerMask);
    // Whether anything lies within the radius of the position (touching counts).
    bool CheckSphere(Vector3 position, float radius, int32_t layerMask);

    // Which layer pairs raise trigger notices; every pair does until told otherwise.
    void IgnoreLayerCollision(int32_t layer1, int32_t layer2, bool ignore);
    bool GetIgnoreLayerCollision(int32_t layer1, int32_t layer2) const;

    // A collider left the world: its touching pairs end now, with exit notices to both sides.
    void EndTriggers(Collider* collider);
    // Finds the touching pairs and raises enter, stay and exit notices; run in each fixed step.
    void StepTriggers();

private:
    enum class Notice : uint8_t
    {
        kEnter,
        kStay,
        kExit,
    };
    // A trigger and a collider it touches, the trigger being the earlier made when both are triggers.
    struct TriggerPair
    {
        Ref<Collider> trigger;
        Ref<Collider> other;
        int32_t triggerId = 0;
        int32_t otherId = 0;
        Notice notice = Notice::kEnter;
    };

    struct TouchingPairs;
    struct NoticeHandler;
    static const NoticeHandler c_noticeHandlers[2][3];

    bool Sweep(const Ray& ray, float& length, btVector3& from, btVector3& to);
    bool LayersInteract(const Collider& a, const Collider& b) const;
    void FindTouchingPairs();
    void Send(Notice notice, Collider* trigger, Collider* other);
    void SendTo(Notice notice, Collider* receiver, Collider* other);

    Engine& m_engine;
    Space m_space;
    std::unique_ptr<btDefaultCollisionConfiguration> m_configuration;
    std::unique_ptr<btCollisionDispatcher> m_dispatcher;
    std::unique_ptr<btBroadphaseInterface> m_broadphase;
    std::unique_ptr<btCollisionWorld> m_world;
    std::vector<Collider*> m_colliders;
    uint32_t m_layerCollisions[32];
    // Kept between steps so a warm step allocates nothing.
    std::vector<TriggerPair> m_pairs;
    std::vector<TriggerPair> m_found;
    std::vector<TriggerPair> m_merged;
    std::vector<Ref<Component>> m_receivers;
    btAlignedObjectArray<const btDbvtNode*> m_treeStack;
    int32_t m_sending = 0;
};

}  // namespace QuorvEngine
