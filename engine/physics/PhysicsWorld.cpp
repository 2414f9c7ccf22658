/*
 * Keeps the colliders of one space, volume or plane, in a Bullet collision world, answers casts
 * and overlap tests, and raises trigger notices. Colliders join and leave through Add and Remove;
 * queries and the trigger step first copy moved nodes' poses in, since Bullet works from its own
 * boxes and transforms. On each fixed phase StepTriggers finds the touching pairs, compares them
 * with those of the step before in m_pairs, and sends enter, stay and exit notices. Handlers may
 * disable or destroy colliders meanwhile, so pairs and receivers are held by reference and checked
 * again before use.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>

#include "engine/core/Engine.h"
#include "engine/core/GuardedStep.h"
#include "engine/core/Entity.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Debug.h"

namespace QuorvEngine {

namespace {

// Collider::Rebuild stores the collider in the user pointer. An object without one gives null,
// which callers check for.
Collider* ColliderOf(const btCollisionObject* object)
{
    return static_cast<Collider*>(object->getUserPointer());
}

Collider* ColliderOf(const btBroadphaseProxy* proxy)
{
    return ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

// What casts and tests may hit: a collider in place, on a layer of the mask, and no trigger.
bool Hittable(const btBroadphaseProxy* proxy, int32_t layerMask)
{
    // The mask holds one bit per layer: a collider on layer 3 needs bit value 8, so a mask of 12
    // accepts it and a mask of 4 does not.
    const Collider* collider = ColliderOf(proxy);
    if (collider == nullptr || collider->entity() == nullptr || !collider->hasValidPose() || collider->isTrigger())
        return false;
    return (layerMask & (1 << collider->entity()->layer())) != 0;
}

Vector3 ToVector(const btVector3& v)
{
    return Vector3(v.x(), v.y(), v.z());
}

btVector3 ToBullet(Vector3 v)
{
    return btVector3(v.x, v.y, v.z);
}

// The nearest hit on a layer of the mask, front faces only: a ray leaving a surface from inside does
// not hit it.
struct LayeredClosestHit final : btCollisionWorld::ClosestRayResultCallback
{
    LayeredClosestHit(const btVector3& from, const btVector3& to, int32_t mask)
        : ClosestRayResultCallback(from, to), layerMask(mask)
    {
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    }

    // Replaces Bullet's own group and mask test, so the layer mask given to the query decides
    // alone.
    bool needsCollision(btBroadphaseProxy* proxy) const override { return Hittable(proxy, layerMask); }

    int32_t layerMask;
};

struct LayeredClosestSweep final : btCollisionWorld::ClosestConvexResultCallback
{
    LayeredClosestSweep(const btVector3& from, const btVector3& to, int32_t mask)
        : ClosestConvexResultCallback(from, to), layerMask(mask)
    {
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override { return Hittable(proxy, layerMask); }

    int32_t layerMask;
};

// Every collider met by a sweep, the nearest hit of each; the sweep is never shortened, so all are met.
struct LayeredAllSweeps final : btCollisionWorld::ConvexResultCallback
{
    LayeredAllSweeps(std::vector<RaycastHit>& found, float sweepLength, int32_t mask)
        : hits(found), length(sweepLength), layerMask(mask)
    {
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override { return Hittable(proxy, layerMask); }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override
    {
        // Called for each hit, and a mesh may report several for one collider. With hits at 4 and
        // then 3 the entry is overwritten with 3; in the other order the second is passed over.
        Collider* collider = ColliderOf(result.m_hitCollisionObject);
        float distance = result.m_hitFraction * length;
        auto known = std::find_if(hits.begin(), hits.end(), [collider](const RaycastHit& h) { return h.collider == collider; });
        if (known != hits.end() && known->distance <= distance)
            return m_closestHitFraction;
        // Bullet gives some normals in the space of the object hit; these are turned by its
        // rotation. The point needs no such step: despite its name it is already in world space.
        btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                              : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                    result.m_hitNormalLocal;
        RaycastHit hit{ToVector(result.m_hitPointLocal), ToVector(normal.normalized()), distance, collider};
        if (known != hits.end())
            *known = hit;
        else
            hits.push_back(hit);
        // Returning the fraction unchanged keeps the sweep at full length. Returning this hit's
        // fraction would make Bullet skip colliders further away.
        return m_closestHitFraction;
    }

    std::vector<RaycastHit>& hits;
    float length;
    int32_t layerMask;
};

// Whether any collider the test may hit touches the probe.
struct LayeredAnyContact final : btCollisionWorld::ContactResultCallback
{
    explicit LayeredAnyContact(int32_t mask) : layerMask(mask) {}

    // After the first contact every further candidate is refused, which spares the remaining shape
    // tests.
    bool needsCollision(btBroadphaseProxy* proxy) const override { return !found && Hittable(proxy, layerMask); }

    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper*, int, int, const btCollisionObjectWrapper*,
                             int, int) override
    {
        found = true;
        return 0;
    }

    int32_t layerMask;
    bool found = false;
};

// The plane world holds a screen's few buttons and pointers: small pools keep an engine cheap to make.
btDefaultCollisionConstructionInfo ConstructionInfo(PhysicsWorld::Space space)
{
    btDefaultCollisionConstructionInfo info;
    if (space == PhysicsWorld::Space::kPlane)
    {
        info.m_defaultMaxPersistentManifoldPoolSize = 64;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 64;
    }
    return info;
}

}  // namespace

// Bullet's world keeps plain pointers to the dispatcher, broadphase and configuration, so these
// must be made before it and outlive it.
PhysicsWorld::PhysicsWorld(Engine& engine, Space space)
    : m_engine(engine),
      m_space(space),
      m_configuration(std::make_unique<btDefaultCollisionConfiguration>(ConstructionInfo(space))),
      m_dispatcher(std::make_unique<btCollisionDispatcher>(m_configuration.get())),
      m_broadphase(std::make_unique<btDbvtBroadphase>()),
      m_world(std::make_unique<btCollisionWorld>(m_dispatcher.get(), m_broadphase.get(), m_configuration.get()))
{
    // One row of 32 bits per layer; a set bit means the two layers interact, so every pair does at
    // first.
    std::fill(std::begin(m_layerCollisions), std::end(m_layerCollisions), ~0u);
    // The broadphase walks its trees with a stack each tree keeps, sized the first time a node moves;
    // sized here, the first move of a node allocates nothing either.
    for (btDbvt& tree : static_cast<btDbvtBroadphase*>(m_broadphase.get())->m_sets)
        tree.m_stkStack.reserve(btDbvt::DOUBLE_STACKSIZE);
    // The hook captures this, so the destructor has to take it off again.
    m_engine.AddPhaseHook(Engine::Phase::kFixed, this, [this] { StepTriggers(); });
}

PhysicsWorld::~PhysicsWorld()
{
    m_engine.RemovePhaseHook(Engine::Phase::kFixed, this);
    // Remove erases from m_colliders, so the loop walks a copy. Removing each member also clears
    // its m_world, which keeps a collider that outlives this world from calling into it later. No
    // exit notices go out here.
    std::vector<Collider*> members = m_colliders;
    for (Collider* collider : members)
        Remove(collider);
}

PhysicsWorld* PhysicsWorld::Current()
{
    Engine* engine = Engine::Current();
    return engine != nullptr ? engine->physicsWorld() : nullptr;
}

PhysicsWorld* PhysicsWorld::Current2D()
{
    Engine* engine = Engine::Current();
    return engine != nullptr ? engine->physicsWorld2D() : nullptr;
}

// Joining twice does nothing. A collider without a shape is still listed as a member, but Bullet
// is given no object for it.
void PhysicsWorld::Add(Collider* collider)
{
    if (collider->m_world == this)
        return;
    collider->m_world = this;
    m_colliders.push_back(collider);
    if (btCollisionObject* object = collider->m_object.get())
    {
        // The pose goes in first because Bullet works out the object's box from its transform when
        // it is added.
        collider->SyncPose();
        m_world->addCollisionObject(object);
    }
}

// Must run while the collider's object still exists, as Bullet holds a plain pointer to it.
// Touching pairs are left alone: ShapeChanged can take a collider out and put it back without exit
// notices, while OnDisable calls EndTriggers for them.
void PhysicsWorld::Remove(Collider* collider)
{
    if (collider->m_world != this)
        return;
    if (btCollisionObject* object = collider->m_object.get())
        m_world->removeCollisionObject(object);
    std::erase(m_colliders, collider);
    collider->m_world = nullptr;
}

// Updates only the box Bullet searches by; it does not copy the node's pose.
void PhysicsWorld::Refresh(Collider* collider)
{
    if (collider->m_world == this && collider->m_object)
        m_world->updateSingleAabb(collider->m_object.get());
}

void PhysicsWorld::SyncTransforms()
{
    // SyncPose returns false for a node that has not moved or has no valid pose, so only moved
    // colliders pay for a box update.
    for (Collider* collider : m_colliders)
        if (collider->m_object && collider->SyncPose())
            m_world->updateSingleAabb(collider->m_object.get());
}

// Turns a ray into the segment from and to, and cuts length to what can matter. Callers must
// multiply hit fractions by the length left here, not by their own maxDistance, which may be
// infinite. False means there is nothing to cast.
bool PhysicsWorld::Sweep(const Ray& ray, float& length, btVector3& from, btVector3& to)
{
    Vector3 direction = ray.direction();
    // The negated test refuses a length that is not a number as well as zero and below.
    if (direction.sqrMagnitude() == 0 || !(length > 0) || !IsFinite(ray.origin) || m_colliders.empty())
        return false;
    // Has to come before the box is read, or a collider that moved could lie outside the reach.
    SyncTransforms();
    // Bullet casts segments, so an endless ray ends where it leaves the box around every member.
    btVector3 low, high;
    m_broadphase->getBroadphaseAabb(low, high);
    from = ToBullet(ray.origin);
    // Distance to the middle of the box, plus half its diagonal, plus 1 to spare. From the origin
    // to a box 2 wide centred 10 away: 10 + 1.73 + 1, so an endless ray stops at about 12.73.
    float reach = static_cast<float>((from - (low + high) * 0.5f).length() + (high - low).length() * 0.5f) + 1.0f;
    length = std::min(length, reach);
    // Also catches a reach that came out as no number: std::min then keeps the caller's length,
    // which may be infinite.
    if (!std::isfinite(length))
        return false;
    to = from + ToBullet(direction) * length;
    return true;
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int32_t layerMask)
{
    // Emptied first, so each early return leaves an empty hit.
    hit = {};
    float length = maxDistance;
    btVector3 from, to;
    if (!Sweep(ray, length, from, to))
        return false;
    LayeredClosestHit result(from, to, layerMask);
    m_world->rayTest(from, to, result);
    if (!result.hasHit())
        return false;
    hit.point = ToVector(result.m_hitPointWorld);
    hit.normal = ToVector(result.m_hitNormalWorld.normalized());
    // The fraction is of the shortened segment: 0.5 of a length of 12 is a distance of 6, whatever
    // maxDistance was.
    hit.distance = result.m_closestHitFraction * length;
    hit.collider = ColliderOf(result.m_collisionObject);
    return true;
}

bool PhysicsWorld::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, int32_t layerMask)
{
    hit = {};
    float length = maxDistance;
    btVector3 from, to;
    // The radius is tested before Sweep, so a refused one costs no pose copying.
    if (!(radius > 0) || !std::isfinite(radius) || !Sweep(ray, length, from, to))
        return false;
    btSphereShape sphere(radius);
    LayeredClosestSweep result(from, to, layerMask);
    m_world->convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                             btTransform(btQuaternion::getIdentity(), to), result);
    if (!result.hasHit())
        return false;
    hit.point = ToVector(result.m_hitPointWorld);
    hit.normal = ToVector(result.m_hitNormalWorld.normalized());
    // How far the centre went, not how far the point is: a sphere of radius 1 sent straight at a
    // wall 10 away stops at about 9, with its point at 10.
    hit.distance = result.m_closestHitFraction * length;
    hit.collider = ColliderOf(result.m_hitCollisionObject);
    return true;
}

size_t PhysicsWorld::SphereCastAll(const Ray& ray, float radius, std::vector<RaycastHit>& hits, float maxDistance,
                                   int32_t layerMask)
{
    hits.clear();
    float length = maxDistance;
    btVector3 from, to;
    if (!(radius > 0) || !std::isfinite(radius) || !Sweep(ray, length, from, to))
        return 0;
    btSphereShape sphere(radius);
    LayeredAllSweeps result(hits, length, layerMask);
    m_world->convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                             btTransform(btQuaternion::getIdentity(), to), result);
    // Bullet reports hits in the order its trees are walked, which says nothing about distance.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits.size();
}

bool PhysicsWorld::CheckSphere(Vector3 position, float radius, int32_t layerMask)
{
    if (!(radius > 0) || !std::isfinite(radius) || !IsFinite(position) || m_colliders.empty())
        return false;
    SyncTransforms();
    btSphereShape sphere(radius);
    // The probe is never added to the world, so other queries cannot meet it, and both it and its
    // shape can live on the stack.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(position)));
    LayeredAnyContact result(layerMask);
    // Shapes that just touch count; float error leaves them a hair apart.
    result.m_closestDistanceThreshold = 1e-4f;
    m_world->contactTest(&probe, result);
    return result.found;
}

namespace {

// Keeps row indices and bit shifts in range for the 32 by 32 layer table.
bool ValidLayer(int32_t layer)
{
    return layer >= 0 && layer < 32;
}

}  // namespace

void PhysicsWorld::IgnoreLayerCollision(int32_t layer1, int32_t layer2, bool ignore)
{
    if (!ValidLayer(layer1) || !ValidLayer(layer2))
    {
        Debug::LogError("IgnoreLayerCollision: layers run from 0 to 31, not " + std::to_string(layer1) + " and " +
                        std::to_string(layer2));
        return;
    }
    // Both rows are changed so the table reads the same from either side. Ignoring layers 3 and 5
    // clears bit 5 in row 3 and bit 3 in row 5; a layer paired with itself changes the same bit
    // twice.
    auto set = [ignore](uint32_t& row, int32_t bit) {
        row = ignore ? row & ~(1u << bit) : row | (1u << bit);
    };
    set(m_layerCollisions[layer1], layer2);
    set(m_layerCollisions[layer2], layer1);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int32_t layer1, int32_t layer2) const
{
    // A layer out of range counts as not ignored, without a log line.
    if (!ValidLayer(layer1) || !ValidLayer(layer2))
        return false;
    return (m_layerCollisions[layer1] & (1u << layer2)) == 0;
}

// Both colliders must be on an entity, since the layers are read from there.
bool PhysicsWorld::LayersInteract(const Collider& a, const Collider& b) const
{
    return !GetIgnoreLayerCollision(a.entity()->layer(), b.entity()->layer());
}

// The colliders touching one trigger that may raise notices with it.
struct PhysicsWorld::TouchingPairs final : btCollisionWorld::ContactResultCallback
{
    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        const Collider* other = ColliderOf(proxy);
        if (other == nullptr || other == trigger || other->entity() == nullptr || !other->hasValidPose())
            return false;
        // Two triggers make one pair, found from the earlier made.
        if (other->isTrigger() && other->GetInstanceID() < trigger->GetInstanceID())
            return false;
        // The body test comes last because it searches the node and its parents; the trigger's own
        // answer is looked up once, in FindTouchingPairs.
        return world->LayersInteract(*trigger, *other) && (triggerHasBody || other->HasAttachedBody());
    }

    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override
    {
        // Bullet may hand over the two objects in either order, so the one that is not the trigger
        // is the other.
        Collider* other = ColliderOf(a->getCollisionObject());
        if (other == trigger)
            other = ColliderOf(b->getCollisionObject());
        // Drops repeats that come in a row, as from the many contact points of one pair. The ids
        // are kept beside the references so that a pair can still be ordered after a collider is
        // gone.
        if (last != other)
            found->push_back({trigger, other, trigger->GetInstanceID(), other->GetInstanceID()});
        last = other;
        return 0;
    }

    const PhysicsWorld* world = nullptr;
    Collider* trigger = nullptr;
    Collider* last = nullptr;
    bool triggerHasBody = false;
    std::vector<TriggerPair>* found = nullptr;
};

void PhysicsWorld::FindTouchingPairs()
{
    // The candidates come straight from the broadphase trees with a stack kept between steps (Bullet's own
    // contact test takes a new one on every call), then each pair's shapes are tested.
    struct Candidates final : btDbvt::ICollide
    {
        void Process(const btDbvtNode* leaf) override
        {
            auto* proxy = static_cast<btBroadphaseProxy*>(leaf->data);
            // The trigger's own leaf turns up in the search too; needsCollision refuses it.
            if (touching->needsCollision(proxy))
                world->contactPairTest(trigger, static_cast<btCollisionObject*>(proxy->m_clientObject), *touching);
        }

        btCollisionWorld* world = nullptr;
        btCollisionObject* trigger = nullptr;
        TouchingPairs* touching = nullptr;
    };
    // Clearing keeps the memory for the next step.
    m_found.clear();
    TouchingPairs touching;
    touching.world = this;
    touching.found = &m_found;
    Candidates candidates;
    candidates.world = m_world.get();
    candidates.touching = &touching;
    auto* trees = static_cast<btDbvtBroadphase*>(m_broadphase.get());
    for (Collider* collider : m_colliders)
    {
        btCollisionObject* object = collider->m_object.get();
        if (!collider->isTrigger() || object == nullptr || !collider->hasValidPose())
            continue;
        touching.trigger = collider;
        // Without this reset, a collider that was the last found for one trigger and the first for
        // the next would be lost from the second.
        touching.last = nullptr;
        touching.triggerHasBody = collider->HasAttachedBody();
        candidates.trigger = object;
        const btBroadphaseProxy* proxy = object->getBroadphaseHandle();
        // The box is the one the broadphase stored, so poses must have been synced before this
        // runs.
        btDbvtVolume volume = btDbvtVolume::FromMM(proxy->m_aabbMin, proxy->m_aabbMax);
        // The broadphase splits its objects between two trees, and a touching collider may be in
        // either.
        for (btDbvt& tree : trees->m_sets)
            tree.collideTVNoStackAlloc(tree.m_root, volume, m_treeStack, candidates);
    }
    // The order by trigger id and then other id is needed twice: unique drops only neighbouring
    // repeats, and StepTriggers merges this list with the last one.
    std::sort(m_found.begin(), m_found.end(), [](const TriggerPair& a, const TriggerPair& b) {
        return a.triggerId != b.triggerId ? a.triggerId < b.triggerId : a.otherId < b.otherId;
    });
    // A mesh touching in several parts reports the pair more than once.
    m_found.erase(std::unique(m_found.begin(), m_found.end(),
                              [](const TriggerPair& a, const TriggerPair& b) {
                                  return a.triggerId == b.triggerId && a.otherId == b.otherId;
                              }),
                  m_found.end());
}

void PhysicsWorld::StepTriggers()
{
    SyncTransforms();
    FindTouchingPairs();
    // Both lists are in creation order of the trigger, then of the other: one walk tells new pairs,
    // lasting ones and ended ones apart, in the order their notices go out.
    m_merged.clear();
    size_t i = 0, j = 0;
    while (i < m_pairs.size() || j < m_found.size())
    {
        // Old pairs (1,5), (1,7) against found (1,7), (2,5): (1,5) is smaller and only old, so it
        // exits; (1,7) is in both and stays; (2,5) is only found and enters. m_pairs is then
        // (1,7), (2,5).
        bool fromOld = j == m_found.size() ||
                       (i < m_pairs.size() && (m_pairs[i].triggerId != m_found[j].triggerId
                                                   ? m_pairs[i].triggerId < m_found[j].triggerId
                                                   : m_pairs[i].otherId < m_found[j].otherId));
        bool same = i < m_pairs.size() && j < m_found.size() && m_pairs[i].triggerId == m_found[j].triggerId &&
                    m_pairs[i].otherId == m_found[j].otherId;
        if (same)
        {
            m_merged.push_back(std::move(m_found[j++]));
            m_merged.back().notice = Notice::kStay;
            ++i;
        }
        else if (fromOld)
        {
            m_merged.push_back(std::move(m_pairs[i++]));
            m_merged.back().notice = Notice::kExit;
        }
        else
        {
            m_merged.push_back(std::move(m_found[j++]));
            m_merged.back().notice = Notice::kEnter;
        }
    }
    // Brought up to date before any notice goes out, because a handler that disables a collider
    // runs EndTriggers, which searches and edits m_pairs. The loop below walks m_merged instead.
    m_pairs.clear();
    for (const TriggerPair& pair : m_merged)
        if (pair.notice != Notice::kExit)
            m_pairs.push_back(pair);
    for (const TriggerPair& pair : m_merged)
    {
        Collider* trigger = pair.trigger.get();
        Collider* other = pair.other.get();
        // A notice handler may have taken either side out of the world since the pairs were found.
        if (pair.notice != Notice::kExit && (trigger == nullptr || other == nullptr || trigger->m_world != this ||
                                             other->m_world != this))
            continue;
        Send(pair.notice, trigger, other);
    }
}

// Sends the exit notices for every pair the collider is in. OnDisable calls it after Remove, so
// the collider is already out of the world when handlers run.
void PhysicsWorld::EndTriggers(Collider* collider)
{
    for (size_t i = 0; i < m_pairs.size();)
    {
        if (m_pairs[i].trigger.get() != collider && m_pairs[i].other.get() != collider)
        {
            ++i;
            continue;
        }
        Collider* trigger = m_pairs[i].trigger.get();
        Collider* other = m_pairs[i].other.get();
        // The pair is erased before its notice goes out, so a handler that comes back here cannot
        // end the same pair twice.
        m_pairs.erase(m_pairs.begin() + static_cast<std::ptrdiff_t>(i));
        // The notices may end other pairs: look again from the start.
        Send(Notice::kExit, trigger, other);
        i = 0;
    }
}

// The trigger's entity hears first, then the other's. A null side, such as a collider destroyed
// since the last step, means neither hears.
void PhysicsWorld::Send(Notice notice, Collider* trigger, Collider* other)
{
    if (trigger == nullptr || other == nullptr)
        return;
    Ref<Collider> otherAlive(other);
    SendTo(notice, trigger, other);
    // Handlers on the trigger's side may have destroyed the other collider, which would have been
    // the next receiver.
    if (otherAlive.get() == nullptr)
        return;
    SendTo(notice, other, trigger);
}

// The handler of each notice, for the volume world and then the plane world, in the order of Notice.
struct PhysicsWorld::NoticeHandler
{
    const char* name;
    void (Component::*call)(Collider*);
};
const PhysicsWorld::NoticeHandler PhysicsWorld::c_noticeHandlers[2][3] = {
    {{"OnTriggerEnter", &Component::OnTriggerEnter},
     {"OnTriggerStay", &Component::OnTriggerStay},
     {"OnTriggerExit", &Component::OnTriggerExit}},
    {{"OnTriggerEnter2D", &Component::OnTriggerEnter2D},
     {"OnTriggerStay2D", &Component::OnTriggerStay2D},
     {"OnTriggerExit2D", &Component::OnTriggerExit2D}},
};

void PhysicsWorld::SendTo(Notice notice, Collider* receiver, Collider* other)
{
    Entity* entity = receiver->entity();
    if (entity == nullptr)
        return;
    // A notice may start another (a handler that disables a collider): the inner one takes its own list.
    std::vector<Ref<Component>> nested;
    // The outermost notice reuses m_receivers to avoid allocating; a nested one must not, as it
    // would clear the list being walked further out.
    std::vector<Ref<Component>>& receivers = m_sending == 0 ? m_receivers : nested;
    receivers.clear();
    // The components are copied into a list of references because a handler may add or remove some
    // on this entity, which would upset a walk over the entity's own list.
    for (const auto& component : entity->components())
        if (component->isActiveAndEnabled())
            receivers.emplace_back(component.get());
    Ref<Collider> otherAlive(other);
    // The world picks the row and the notice the column: a stay notice in the plane world reaches
    // OnTriggerStay2D.
    const NoticeHandler& handler = c_noticeHandlers[m_space == Space::kPlane][static_cast<size_t>(notice)];
    // Raised only after the list is filled, and it counts depth, so every notice started by a
    // handler sees it above zero.
    ++m_sending;
    for (const Ref<Component>& ref : receivers)
    {
        Component* c = ref.get();
        if (otherAlive.get() == nullptr)
            break;
        // One destroyed by an earlier notice hears no more.
        if (c == nullptr || c->IsDestroyRequested() || !c->isActiveAndEnabled())
            continue;
        GuardedStep(c, handler.name, [c, other, &handler] { (c->*handler.call)(other); });
    }
    // Must be reached on every way out of the loop, hence break rather than return above;
    // otherwise later notices would all be treated as nested.
    --m_sending;
}

}  // namespace QuorvEngine
