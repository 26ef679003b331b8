#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletAllocator.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/ColliderBody.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {

using namespace PhysicsInternal;

namespace {
// Sweep hits this close in fraction count as a tie, which the older collider wins.
constexpr btScalar kTieFraction = 1e-5f;
// A collider is swept from its last step's place when it moved farther than this part of its
// own depth along the move; shorter moves overlap themselves, so the end check sees the touch.
constexpr float kSweepFromDepth = 0.5f;
// Where a parked body waits, far below the course, each in its own spot.
constexpr float kParkingDepth = -1.0e6f;
constexpr float kParkingSpacing = 4.0f;
// Manifolds alive at once that the dispatcher's list holds without growing.
constexpr int kManifoldReserve = 1024;
// Broadphase pairs at once that the pair cache holds without growing its tables: it is filled with
// the pairs of this many stand-in proxies once, and emptied (it keeps its room).
constexpr int kPairReserveProxies = 48;
// A moving body's broadphase box reaches this many half-sizes ahead along its move (its own size), so a racer
// leaves it every few frames rather than every frame (each time costs a tree search for new pairs).
constexpr btScalar kBoxPrediction = 2.0f;
// How much larger than the swept box the search for a box sweep's candidates is.
constexpr btScalar kCandidateSlack = 0.01f;
// The broadphase tree is rebalanced by one leaf every this many steps (Bullet's own pass does one a step).
constexpr int kTreeUpkeepSteps = 8;

// Bullet's dispatcher with its list of live manifolds reserved up front.
struct ReservedDispatcher final : btCollisionDispatcher {
    explicit ReservedDispatcher(btCollisionConfiguration* configuration) : btCollisionDispatcher(configuration)
    {
        m_manifoldsPtr.reserve(kManifoldReserve);
    }
};
} // namespace

struct PhysicsWorld::Impl {
    struct Entry {
        Collider* collider = nullptr;
        btCollisionObject* object = nullptr; // the collider's body, made before it joins
        std::uint64_t index = 0;
        unsigned transformVersion = 0;
        unsigned shapeVersion = 0;
        int layer = -1;
        bool synced = false;
        bool inWorld = false;
        bool moved = false;
        bool pending = false; // listed in pendingSlots: to be synced
        // Disabled, its body kept in Bullet's world out of every pair and query, so enabling it
        // again (a pooled element back on the road) costs no broadphase memory.
        bool parked = false;
        bool stepPlaced = false; // stepTransform holds where the last step left it
        std::uint32_t queryStamp = 0;
        bool returning = false; // enabled again after parking, not synced since
        int forcedState = -1;   // the activation state the step last forced (-1: none since the entry was reset)
        btTransform stepTransform = btTransform::getIdentity();
    };
    // A touching pair, keyed by creation indices (never reused), slots to find the colliders.
    struct Pair {
        // Kept with a < b, so the same two colliders give the same key whichever way round Bullet
        // reports them.
        std::uint64_t a, b;
        int slotA, slotB;
    };
    static bool PairLess(const Pair& x, const Pair& y) { return x.a != y.a ? x.a < y.a : x.b < y.b; }
    static bool PairEqual(const Pair& x, const Pair& y) { return x.a == y.a && x.b == y.b; }

    // Yields null for an object without a user pointer, such as the query box, and callers skip
    // those.
    static Collider* ColliderOf(const btCollisionObject* object)
    {
        return object ? static_cast<Collider*>(object->getUserPointer()) : nullptr;
    }

    // Exact overlap of the query box: the colliders on the mask it touches, each once.
    struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
        OverlapCallback(std::vector<Entry>& entries, const btCollisionObject& query, unsigned mask, QueryTriggers triggers,
                        std::uint32_t stamp, std::vector<Collider*>& out)
            : entries(entries), query(query), mask(mask), triggers(triggers), stamp(stamp), out(out)
        {
        }

        bool needsCollision(btBroadphaseProxy* proxy) const override
        {
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            return Accepts(*object);
        }

        bool Accepts(const btCollisionObject& object) const
        {
            const Collider* c = ColliderOf(&object);
            if (!c) return false;
            const auto& e = entries[static_cast<std::size_t>(object.getUserIndex())];
            return !e.parked && ((mask >> e.layer) & 1u) && (triggers == QueryTriggers::Collide || !c->IsTrigger());
        }

        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                                 const btCollisionObjectWrapper* w1, int, int) override
        {
            if (cp.getDistance() > 0.0f) return 0.0f;
            const btCollisionObject* other =
                w0->getCollisionObject() == &query ? w1->getCollisionObject() : w0->getCollisionObject();
            auto& e = entries[static_cast<std::size_t>(other->getUserIndex())];
            if (e.queryStamp == stamp) return 0.0f;
            e.queryStamp = stamp;
            out.push_back(e.collider);
            return 0.0f;
        }

        std::vector<Entry>& entries;
        const btCollisionObject& query;
        unsigned mask;
        QueryTriggers triggers;
        std::uint32_t stamp;
        std::vector<Collider*>& out;
    };

    // The closest hit of a box sweep; equal fractions go to the older collider.
    struct SweepCallback final : btCollisionWorld::ClosestConvexResultCallback {
        SweepCallback(const btVector3& from, const btVector3& to, const std::vector<Entry>& entries, unsigned mask,
                      QueryTriggers triggers)
            : ClosestConvexResultCallback(from, to), entries(entries), mask(mask), triggers(triggers)
        {
        }

        bool needsCollision(btBroadphaseProxy* proxy) const override
        {
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            const Collider* c = ColliderOf(object);
            if (!c) return false;
            const auto& e = entries[static_cast<std::size_t>(object->getUserIndex())];
            return !e.parked && ((mask >> e.layer) & 1u) && (triggers == QueryTriggers::Collide || !c->IsTrigger());
        }

        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override
        {
            const Collider* c = ColliderOf(result.m_hitCollisionObject);
            const btScalar fraction = result.m_hitFraction;
            if (best) {
                if (fraction > bestFraction + kTieFraction) return m_closestHitFraction;
                if (fraction >= bestFraction - kTieFraction && c->CreationIndex() > best->CreationIndex())
                    return m_closestHitFraction;
            }
            best = c;
            bestFraction = fraction;
            m_hitCollisionObject = result.m_hitCollisionObject;
            m_hitNormalWorld = normalInWorldSpace
                                   ? result.m_hitNormalLocal
                                   : m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
            m_hitPointWorld = result.m_hitPointLocal;
            // Keep later hits within the tie window coming, so the older collider can claim them.
            m_closestHitFraction = std::min<btScalar>(fraction + kTieFraction, 1.0f);
            return fraction;
        }

        const std::vector<Entry>& entries;
        unsigned mask;
        QueryTriggers triggers;
        const Collider* best = nullptr;
        btScalar bestFraction = 1.0f;
    };

    btDefaultCollisionConfiguration configuration;
    ReservedDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    // Built from the addresses of the three members above, so it must stay declared after them; it
    // is then also destroyed before them.
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};

    CollisionMatrix matrix;
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};

    std::vector<Entry> entries;
    std::vector<int> freeSlots;
    std::size_t liveColliders = 0;
    std::vector<Rigidbody*> bodies;
    std::vector<Pair> previous, current, fresh, passed;
    // Slots whose collider moved since the last step (their `moved` set), and those the last step made
    // active: a step visits these, never the colliders that stand still.
    std::vector<int> movedSlots, activeSlots;
    // Slots whose collider was added, or whose transform, layer or shape changed, since the last sync (their
    // `pending` set): a sync visits these, never the colliders laid once that stand still.
    std::vector<int> pendingSlots, syncingSlots;
    std::vector<int> passedSlots;
    bool stepping = false;
    std::uint32_t stepCount = 0;
    int upkeepCount = 0;
    float maxSweepDistance = 10.0f;

    // Every collider a moving convex shape swept through, as collider slots.
    struct PassCallback final : btCollisionWorld::ConvexResultCallback {
        PassCallback(std::vector<Entry>& entries, const Collider& self, std::uint32_t stamp, std::vector<int>& out)
            : entries(entries), self(self), stamp(stamp), out(out)
        {
        }

        bool needsCollision(btBroadphaseProxy* proxy) const override
        {
            if (!ConvexResultCallback::needsCollision(proxy)) return false;
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            const Collider* c = ColliderOf(object);
            return c && &c->Object() != &self.Object() && !entries[static_cast<std::size_t>(object->getUserIndex())].parked;
        }

        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) override
        {
            const int slot = result.m_hitCollisionObject->getUserIndex();
            Entry& e = entries[static_cast<std::size_t>(slot)];
            if (e.queryStamp != stamp) {
                e.queryStamp = stamp;
                out.push_back(slot);
            }
            return m_closestHitFraction; // keep every hit along the way coming
        }

        std::vector<Entry>& entries;
        const Collider& self;
        std::uint32_t stamp;
        std::vector<int>& out;
    };

    // Leaves of the broadphase trees whose boxes overlap a volume.
    struct LeafCollector final : btDbvt::ICollide {
        explicit LeafCollector(std::vector<btCollisionObject*>& out) : out(out) {}
        void Process(const btDbvtNode* leaf) override
        {
            out.push_back(static_cast<btCollisionObject*>(static_cast<btBroadphaseProxy*>(leaf->data)->m_clientObject));
        }
        std::vector<btCollisionObject*>& out;
    };

    btBoxShape queryBox{btVector3(0.5f, 0.5f, 0.5f)};
    btCollisionObject queryObject;
    // The broadphase's own box test builds a stack per call; this one is kept.
    btNodeStack treeStack;
    std::vector<btCollisionObject*> candidates;
    std::uint32_t queryStamp = 0;
    std::vector<Collider*> scratch;

    Impl()
    {
        world.setForceUpdateAllAabbs(false);
        queryObject.setCollisionShape(&queryBox);
        entries.reserve(256);
        freeSlots.reserve(256);
        bodies.reserve(64);
        previous.reserve(256);
        current.reserve(256);
        fresh.reserve(64);
        passed.reserve(64);
        passedSlots.reserve(64);
        ReserveSlotLists();
        scratch.reserve(64);
        candidates.reserve(256);
        treeStack.reserve(128);
        ReservePairs();
        broadphase.setVelocityPrediction(kBoxPrediction);
    }

    // Room for every slot (twice: a slot freed and taken again between steps is listed again).
    void ReserveSlotLists()
    {
        const std::size_t room = 2 * std::max<std::size_t>(entries.capacity(), 256);
        if (movedSlots.capacity() < room) movedSlots.reserve(room);
        if (activeSlots.capacity() < room) activeSlots.reserve(room);
        if (pendingSlots.capacity() < room) pendingSlots.reserve(room);
        if (syncingSlots.capacity() < room) syncingSlots.reserve(room);
    }

    void MarkPending(Entry& e)
    {
        if (e.pending) return;
        e.pending = true;
        pendingSlots.push_back(static_cast<int>(&e - entries.data()));
    }

    void MarkMoved(Entry& e)
    {
        if (e.moved) return;
        e.moved = true;
        movedSlots.push_back(static_cast<int>(&e - entries.data()));
    }

    void ReservePairs()
    {
        std::vector<btBroadphaseProxy> standIns(kPairReserveProxies);
        for (std::size_t i = 0; i < standIns.size(); ++i) {
            standIns[i].m_uniqueId = static_cast<int>(i) + 1;
            standIns[i].m_collisionFilterGroup = -1;
            standIns[i].m_collisionFilterMask = -1;
        }
        btOverlappingPairCache* pairs = broadphase.getOverlappingPairCache();
        for (std::size_t i = 0; i < standIns.size(); ++i)
            for (std::size_t j = i + 1; j < standIns.size(); ++j) pairs->addOverlappingPair(&standIns[i], &standIns[j]);
        for (std::size_t i = 0; i < standIns.size(); ++i)
            for (std::size_t j = i + 1; j < standIns.size(); ++j)
                pairs->removeOverlappingPair(&standIns[i], &standIns[j], &dispatcher);
    }

    // contactTest without its per-call allocation: the trees' leaves under the query's box, then
    // the exact test of each accepted one.
    void ContactTest(OverlapCallback& callback)
    {
        btVector3 low, high;
        queryObject.getCollisionShape()->getAabb(queryObject.getWorldTransform(), low, high);
        const btDbvtVolume volume = btDbvtVolume::FromMM(low, high);
        candidates.clear();
        LeafCollector collector(candidates);
        for (btDbvt& tree : broadphase.m_sets) tree.collideTVNoStackAlloc(tree.m_root, volume, treeStack, collector);
        for (btCollisionObject* object : candidates)
            if (callback.Accepts(*object)) world.contactPairTest(&queryObject, object, callback);
    }

    // Whether a collider the sweep would test lies in the box around the query box's whole move (a little
    // larger, so rounding never drops one the sweep's own search finds). Most probes have none, and then
    // the sweep's set-up and search are skipped.
    bool AnySweepCandidate(const btTransform& from, const btTransform& to, const SweepCallback& callback)
    {
        btVector3 low, high, endLow, endHigh;
        queryBox.getAabb(from, low, high);
        queryBox.getAabb(to, endLow, endHigh);
        low.setMin(endLow);
        high.setMax(endHigh);
        const btVector3 slack(kCandidateSlack, kCandidateSlack, kCandidateSlack);
        const btDbvtVolume volume = btDbvtVolume::FromMM(low - slack, high + slack);
        candidates.clear();
        LeafCollector collector(candidates);
        for (btDbvt& tree : broadphase.m_sets) tree.collideTVNoStackAlloc(tree.m_root, volume, treeStack, collector);
        for (btCollisionObject* object : candidates)
            if (callback.needsCollision(object->getBroadphaseHandle())) return true;
        return false;
    }

    Collider* Resolve(int slot, std::uint64_t index) const
    {
        if (slot < 0 || static_cast<std::size_t>(slot) >= entries.size()) return nullptr;
        const Entry& e = entries[static_cast<std::size_t>(slot)];
        return e.collider && e.index == index && !e.parked ? e.collider : nullptr;
    }

    std::uint32_t NextStamp()
    {
        // Entries start with stamp 0, so 0 must never be given out. When the counter wraps from
        // 4294967295 to 0, old stamps are wiped and counting resumes at 1.
        if (++queryStamp == 0) {
            for (Entry& e : entries) e.queryStamp = 0;
            queryStamp = 1;
        }
        return queryStamp;
    }

    void Sync(Entry& e)
    {
        Collider& c = *e.collider;
        const int layer = c.Object().Layer();
        const unsigned version = c.Object().GetTransform().Version();
        if (e.synced && version == e.transformVersion && c.ShapeVersion() == e.shapeVersion && layer == e.layer) return;
        ColliderBody& body = c.Body();
        c.SyncBody(body);
        btCollisionObject& object = body.object;
        const bool unparking = e.returning && e.inWorld && body.wanted == object.getCollisionShape();
        e.returning = false;
        if (unparking) {
            // Back from the parking spot as a body just added would come: a fresh id (pairs keep
            // their order of bodies), its layer's filter, and its pairs found where it is now.
            btBroadphaseProxy* proxy = object.getBroadphaseHandle();
            proxy->m_uniqueId = ++broadphase.m_gid;
            proxy->m_collisionFilterGroup = static_cast<int>(1u << layer);
            proxy->m_collisionFilterMask = static_cast<int>(matrix.Mask(layer));
            object.forceActivationState(ACTIVE_TAG);
            e.forcedState = -1;
            world.updateSingleAabb(&object);
        } else if (e.inWorld && (body.wanted != object.getCollisionShape() || layer != e.layer)) {
            world.removeCollisionObject(&object);
            e.inWorld = false;
        }
        if (unparking) {
        } else if (!e.inWorld && body.wanted) {
            object.setCollisionShape(body.wanted);
            world.addCollisionObject(&object, static_cast<int>(1u << layer), static_cast<int>(matrix.Mask(layer)));
            e.inWorld = true;
        } else if (e.inWorld) {
            btVector3 lo, hi;
            if (PaddedBox(object, lo, hi)) {
                // A sphere turning on its centre (a spinning coin) is where it was: nothing to measure again.
                if (object.getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
                    e.layer = layer;
                    e.transformVersion = version;
                    e.shapeVersion = c.ShapeVersion();
                    return;
                }
            } else if ((hi - lo).length2() < btScalar(1e12)) {
                // What updateSingleAabb would do with the box just measured.
                SetBroadphaseBox(object, lo, hi);
            } else {
                world.updateSingleAabb(&object); // Bullet reports and parks a body of that size
            }
        }
        e.layer = layer;
        e.transformVersion = version;
        e.shapeVersion = c.ShapeVersion();
        e.synced = true;
        MarkMoved(e);
    }

    // The broadphase's setAabb, less its relinking when the body's tree leaf still holds the new box (most
    // moves: the leaf reaches ahead along the move). Then setAabb would only store the box and move the proxy
    // to the current stage list, which KeepEveryBodyMoving moves back to the resting list it is on.
    void SetBroadphaseBox(btCollisionObject& object, const btVector3& lo, const btVector3& hi)
    {
        auto* proxy = static_cast<btDbvtProxy*>(object.getBroadphaseHandle());
        const int resting = (broadphase.m_stageCurrent + btDbvtBroadphase::STAGECOUNT - 1) % btDbvtBroadphase::STAGECOUNT;
        if (proxy->stage == resting && proxy->leaf->volume.Contain(btDbvtVolume::FromMM(lo, hi))) {
            ++broadphase.m_updates_call;
            proxy->m_aabbMin = lo;
            proxy->m_aabbMax = hi;
            return;
        }
        broadphase.setAabb(proxy, lo, hi, &dispatcher);
    }

    // The body's box padded as Bullet pads it into `lo`, `hi`; true when its broadphase entry holds it already.
    static bool PaddedBox(const btCollisionObject& object, btVector3& lo, btVector3& hi)
    {
        object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
        const btVector3 pad(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
        lo -= pad;
        hi += pad;
        const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
        return proxy && lo == proxy->m_aabbMin && hi == proxy->m_aabbMax;
    }

    // Syncs the listed colliders in slot order, as a walk over every slot would (the order bodies enter
    // Bullet's world is the order of their pairs).
    void SyncAll()
    {
        if (pendingSlots.empty()) return;
        syncingSlots.swap(pendingSlots);
        if (!std::is_sorted(syncingSlots.begin(), syncingSlots.end())) std::sort(syncingSlots.begin(), syncingSlots.end());
        for (const int slot : syncingSlots) {
            Entry& e = entries[static_cast<std::size_t>(slot)];
            if (!e.pending) continue; // listed twice, or its collider left since
            e.pending = false;
            if (e.collider && !e.parked) Sync(e);
        }
        syncingSlots.clear();
    }

    // Takes the body out of every pair and query without taking it out of Bullet's world, whose
    // broadphase would free its proxy and tree nodes and ask for new ones when it comes back.
    void Park(Entry& e, int slot)
    {
        btCollisionObject& object = *e.object;
        btBroadphaseProxy* proxy = object.getBroadphaseHandle();
        btOverlappingPairCache* pairs = broadphase.getOverlappingPairCache();
        pairs->cleanProxyFromPairs(proxy, &dispatcher);
        pairs->removeOverlappingPairsContainingProxy(proxy, &dispatcher);
        proxy->m_collisionFilterGroup = 0;
        proxy->m_collisionFilterMask = 0;
        object.forceActivationState(DISABLE_SIMULATION);
        const btVector3 spot(kParkingSpacing * static_cast<btScalar>(slot), kParkingDepth, 0.0f);
        broadphase.setAabb(proxy, spot, spot, &dispatcher);
        e.parked = true;
    }

    // Bullet's broadphase moves bodies that stood still for two steps to a tree of their own, and
    // back when they move: each move frees tree nodes and asks for new ones. Every body stays in
    // the moving tree instead. Bodies rest on one stage list; a body added, moved or parked since the
    // last step lands on the current one and is relinked to the resting list here, and the stage
    // that the broadphase turns to next is the emptied one. A body that stays put is never visited.
    void KeepEveryBodyMoving()
    {
        constexpr int stages = btDbvtBroadphase::STAGECOUNT;
        const int moved = broadphase.m_stageCurrent;
        const int resting = (moved + stages - 1) % stages;
        btDbvtProxy*& movedList = broadphase.m_stageRoots[moved];
        btDbvtProxy*& restingList = broadphase.m_stageRoots[resting];
        while (btDbvtProxy* proxy = movedList) {
            movedList = proxy->links[1];
            if (movedList) movedList->links[0] = nullptr;
            proxy->links[0] = nullptr;
            proxy->links[1] = restingList;
            if (restingList) restingList->links[0] = proxy;
            restingList = proxy;
            proxy->stage = resting;
        }
        // The step's collide advances to `moved`, now empty, and leaves it current for the next moves.
        broadphase.m_stageCurrent = resting;
    }

    // The broadphase's end of step with its tree rebalancing (a leaf taken out and put back, a sixth of the
    // physics step) once every kTreeUpkeepSteps steps instead of every step: a leaf that moves out of its box
    // is put back from the root anyway. New pairs were found as boxes moved; what is left is the stage change
    // and the sweep that drops pairs whose boxes no longer meet. The tree's shape only decides the order pairs
    // are found in, never which pairs exist or which body comes first in them (that is the proxies' ids).
    void CollideBroadphase()
    {
        btDbvtBroadphase& bp = broadphase;
        const int next = (bp.m_stageCurrent + 1) % btDbvtBroadphase::STAGECOUNT;
        btOverlappingPairCache* cache = bp.m_paircache;
        if (bp.m_stageRoots[next] || bp.m_deferedcollide || bp.m_fixedleft || cache->hasDeferredRemoval()) {
            world.computeOverlappingPairs(); // work only Bullet's own pass does
            return;
        }
        if (++upkeepCount == kTreeUpkeepSteps) {
            upkeepCount = 0;
            bp.m_sets[0].optimizeIncremental(1);
        }
        bp.m_stageCurrent = next;
        if (bp.m_needcleanup) {
            btBroadphasePairArray& pairs = cache->getOverlappingPairArray();
            if (pairs.size() > 0) {
                int checks = btMin(pairs.size(), btMax<int>(bp.m_newpairs, (pairs.size() * bp.m_cupdates) / 100));
                for (int i = 0; i < checks; ++i) {
                    btBroadphasePair& pair = pairs[(bp.m_cid + i) % pairs.size()];
                    auto* a = static_cast<btDbvtProxy*>(pair.m_pProxy0);
                    auto* b = static_cast<btDbvtProxy*>(pair.m_pProxy1);
                    if (Intersect(a->leaf->volume, b->leaf->volume)) continue;
                    cache->removeOverlappingPair(a, b, &dispatcher); // the last pair takes its place
                    --checks;
                    --i;
                }
                bp.m_cid = pairs.size() > 0 ? (bp.m_cid + checks) % pairs.size() : 0;
            }
        }
        ++bp.m_pid;
        bp.m_newpairs = 1;
        bp.m_needcleanup = false;
        bp.m_updates_ratio = bp.m_updates_call > 0 ? static_cast<btScalar>(bp.m_updates_done) / bp.m_updates_call : 0;
        bp.m_updates_done /= 2;
        bp.m_updates_call /= 2;
    }

    void CollectTouchingPairs()
    {
        current.clear();
        const int manifolds = dispatcher.getNumManifolds();
        for (int i = 0; i < manifolds; ++i) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            bool touching = false;
            for (int p = 0; p < m->getNumContacts() && !touching; ++p)
                touching = m->getContactPoint(p).getDistance() <= 0.0f;
            if (!touching) continue;
            const btCollisionObject* a = m->getBody0();
            const btCollisionObject* b = m->getBody1();
            Collider* ca = ColliderOf(a);
            Collider* cb = ColliderOf(b);
            if (!ca || !cb || &ca->Object() == &cb->Object()) continue;
            current.push_back(MakePair(*ca, a->getUserIndex(), *cb, b->getUserIndex()));
        }
        std::sort(current.begin(), current.end(), PairLess);
        current.erase(std::unique(current.begin(), current.end(), PairEqual), current.end());
    }

    Pair MakePair(Collider& a, int slotA, Collider& b, int slotB) const
    {
        Pair pair{a.CreationIndex(), b.CreationIndex(), slotA, slotB};
        if (pair.b < pair.a) pair = Pair{pair.b, pair.a, pair.slotB, pair.slotA};
        return pair;
    }

    // For each collider that moved: the pairs it passed through between its last step's place and this one,
    // which the end positions alone miss on a long frame, then this place as its last. Only convex shapes
    // sweep; a longer move than maxSweepDistance is a teleport. (What did not move since the last step is
    // where that step left it; a collider put in the world, or back from parking, is synced, so it is among
    // the moved.)
    void FindPassedPairsAndRememberPlaces()
    {
        passed.clear();
        for (const int movedSlot : movedSlots) {
            const auto slot = static_cast<std::size_t>(movedSlot);
            Entry& e = entries[slot];
            const bool moved = e.moved;
            e.moved = false;
            if (!e.inWorld || !moved) continue;
            btCollisionObject& object = *e.object;
            if (e.stepPlaced) FindPassedPairs(e, static_cast<int>(slot), object);
            if (e.parked) continue;
            e.stepTransform = object.getWorldTransform();
            e.stepPlaced = true;
        }
        if (passed.empty()) return;
        current.insert(current.end(), passed.begin(), passed.end());
        std::sort(current.begin(), current.end(), PairLess);
        current.erase(std::unique(current.begin(), current.end(), PairEqual), current.end());
    }

    void FindPassedPairs(Entry& e, int slot, btCollisionObject& object)
    {
        const btCollisionShape* shape = object.getCollisionShape();
        if (!shape || !shape->isConvex()) return;
        const btTransform& from = e.stepTransform;
        const btTransform& to = object.getWorldTransform();
        const btVector3 move = to.getOrigin() - from.getOrigin();
        const btScalar distance = move.length();
        if (!(distance > 0.0f) || distance > maxSweepDistance) return;
        const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
        const btVector3 half = (proxy->m_aabbMax - proxy->m_aabbMin) * 0.5f;
        const btVector3 along = move / distance;
        const btScalar depth =
            std::abs(half.x() * along.x()) + std::abs(half.y() * along.y()) + std::abs(half.z() * along.z());
        if (distance <= kSweepFromDepth * depth) return;

        passedSlots.clear();
        PassCallback callback(entries, *e.collider, NextStamp(), passedSlots);
        callback.m_collisionFilterGroup = proxy->m_collisionFilterGroup;
        callback.m_collisionFilterMask = proxy->m_collisionFilterMask;
        world.convexSweepTest(static_cast<const btConvexShape*>(shape), from, to, callback);
        for (const int other : passedSlots) {
            Entry& o = entries[static_cast<std::size_t>(other)];
            if (!o.collider || !o.inWorld) continue;
            const Pair pair = MakePair(*e.collider, slot, *o.collider, other);
            if (std::binary_search(previous.begin(), previous.end(), pair, PairLess)) continue;
            passed.push_back(pair);
        }
    }

    void Deliver(const Pair& pair)
    {
        Collider* first = Resolve(pair.slotA, pair.a);
        Collider* second = Resolve(pair.slotB, pair.b);
        if (!first || !second) return;
        // Decided once, so both objects get the same kind of event even if the first hook changes
        // the trigger flag.
        const bool trigger = first->IsTrigger() || second->IsTrigger();
        if (trigger)
            first->Object().SendTriggerEnter(*second);
        else
            first->Object().SendCollisionEnter(*second);
        // The first object's hooks may have disabled or destroyed either collider.
        first = Resolve(pair.slotA, pair.a);
        second = Resolve(pair.slotB, pair.b);
        if (!first || !second) return;
        if (trigger)
            second->Object().SendTriggerEnter(*first);
        else
            second->Object().SendCollisionEnter(*first);
    }
};

// The comma expression installs the allocator before Impl creates its Bullet members. The newest
// world becomes the current one.
PhysicsWorld::PhysicsWorld(Scene* adopt, const CollisionMatrix& matrix)
    : impl_((InstallBulletAllocator(), std::make_unique<Impl>()))
{
    impl_->matrix = matrix;
    current_ = this;
    if (adopt) {
        adopt->ForEachLive([this](Component& component) {
            if (auto* collider = dynamic_cast<Collider*>(&component))
                Add(*collider);
            else if (auto* body = dynamic_cast<Rigidbody*>(&component))
                Add(*body);
        });
    }
}

PhysicsWorld::~PhysicsWorld()
{
    for (Impl::Entry& e : impl_->entries) {
        if (!e.collider) continue;
        if (e.inWorld) impl_->world.removeCollisionObject(e.object);
        e.collider->Object().GetTransform().Unwatch(*e.collider);
        e.collider->world_ = nullptr;
        e.collider->slot_ = -1;
    }
    for (Rigidbody* body : impl_->bodies) body->world_ = nullptr;
    if (current_ == this) current_ = nullptr;
}

const CollisionMatrix& PhysicsWorld::Matrix() const { return impl_->matrix; }

void PhysicsWorld::SetCollisionMatrix(const CollisionMatrix& matrix)
{
    if (matrix == impl_->matrix) return;
    impl_->matrix = matrix;
    // A layer of -1 makes the next sync put every body back with its new filter.
    for (Impl::Entry& e : impl_->entries) {
        e.layer = -1;
        if (e.collider) impl_->MarkPending(e);
    }
}

float PhysicsWorld::MaxSweepDistance() const { return impl_->maxSweepDistance; }
void PhysicsWorld::SetMaxSweepDistance(float distance) { impl_->maxSweepDistance = distance > 0.0f ? distance : 0.0f; }

const glm::vec3& PhysicsWorld::Gravity() const { return impl_->gravity; }
void PhysicsWorld::SetGravity(const glm::vec3& gravity) { impl_->gravity = gravity; }

std::size_t PhysicsWorld::ColliderCount() const { return impl_->liveColliders; }
std::size_t PhysicsWorld::TouchingPairCount() const { return impl_->previous.size(); }
std::size_t PhysicsWorld::BroadphasePairCount() const
{
    return static_cast<std::size_t>(impl_->broadphase.getOverlappingPairCache()->getNumOverlappingPairs());
}

void PhysicsWorld::Add(Collider& collider)
{
    if (collider.world_ == this) {
        Impl::Entry& e = impl_->entries[static_cast<std::size_t>(collider.slot_)];
        if (!e.parked) return;
        // As a collider just added: synced afresh, its pairs new.
        const Impl::Entry kept = e;
        e = Impl::Entry{};
        e.collider = kept.collider;
        e.object = kept.object;
        e.index = kept.index;
        e.inWorld = kept.inWorld;
        e.returning = true;
        impl_->MarkPending(e);
        ++impl_->liveColliders;
        return;
    }
    if (collider.world_) collider.world_->Remove(collider);
    Impl& w = *impl_;
    int slot;
    if (!w.freeSlots.empty()) {
        slot = w.freeSlots.back();
        w.freeSlots.pop_back();
    } else {
        slot = static_cast<int>(w.entries.size());
        w.entries.emplace_back();
        w.ReserveSlotLists();
    }
    Impl::Entry& e = w.entries[static_cast<std::size_t>(slot)];
    e = Impl::Entry{};
    e.collider = &collider;
    e.object = &collider.Body().object;
    e.index = collider.CreationIndex();
    collider.world_ = this;
    collider.slot_ = slot;
    e.object->setUserIndex(slot);
    collider.Object().GetTransform().Watch(collider);
    w.MarkPending(e);
    ++w.liveColliders;
}

void PhysicsWorld::Remove(Collider& collider)
{
    if (collider.world_ != this) return;
    Impl& w = *impl_;
    Impl::Entry& e = w.entries[static_cast<std::size_t>(collider.slot_)];
    if (e.inWorld) w.world.removeCollisionObject(&collider.Body().object);
    const std::uint64_t index = collider.CreationIndex();
    std::erase_if(w.previous, [index](const Impl::Pair& p) { return p.a == index || p.b == index; });
    if (!e.parked) --w.liveColliders;
    e = Impl::Entry{};
    w.freeSlots.push_back(collider.slot_);
    collider.Object().GetTransform().Unwatch(collider);
    collider.world_ = nullptr;
    collider.slot_ = -1;
}

void PhysicsWorld::Park(Collider& collider)
{
    if (collider.world_ != this) return;
    Impl& w = *impl_;
    Impl::Entry& e = w.entries[static_cast<std::size_t>(collider.slot_)];
    if (e.parked) return;
    if (!e.inWorld) {
        Remove(collider);
        return;
    }
    const std::uint64_t index = collider.CreationIndex();
    std::erase_if(w.previous, [index](const Impl::Pair& p) { return p.a == index || p.b == index; });
    const Impl::Entry kept = e;
    e = Impl::Entry{};
    e.collider = kept.collider;
    e.object = kept.object;
    e.index = kept.index;
    e.inWorld = true;
    w.Park(e, collider.slot_);
    --w.liveColliders;
}

void PhysicsWorld::TakeOut(Collider& collider)
{
    if (collider.world_ != this) return;
    Impl::Entry& e = impl_->entries[static_cast<std::size_t>(collider.slot_)];
    if (e.inWorld) impl_->world.removeCollisionObject(&collider.Body().object);
    e.inWorld = false;
    e.synced = false;
    e.returning = false;
    e.forcedState = -1;
    impl_->MarkPending(e);
}

void PhysicsWorld::Changed(Collider& collider)
{
    if (collider.world_ != this) return;
    impl_->MarkPending(impl_->entries[static_cast<std::size_t>(collider.slot_)]);
}

void PhysicsWorld::Add(Rigidbody& body)
{
    if (body.world_ == this) return;
    if (body.world_) body.world_->Remove(body);
    impl_->bodies.push_back(&body);
    body.world_ = this;
}

void PhysicsWorld::Remove(Rigidbody& body)
{
    if (body.world_ != this) return;
    std::erase(impl_->bodies, &body);
    body.world_ = nullptr;
}

void PhysicsWorld::SyncColliders() { impl_->SyncAll(); }

void PhysicsWorld::Preload(SceneObject& root)
{
    for (const auto& component : root.Components()) {
        auto* collider = dynamic_cast<Collider*>(component.get());
        if (!collider || collider->world_ || component->IsDestroyed()) continue;
        Add(*collider);
        Impl::Entry& e = impl_->entries[static_cast<std::size_t>(collider->slot_)];
        impl_->Sync(e);
        Park(*collider);
    }
    for (std::size_t i = 0; i < root.ChildCount(); ++i) Preload(root.Child(i));
}

void PhysicsWorld::Step(float deltaTime)
{
    Impl& w = *impl_;
    if (w.stepping) throw std::logic_error("PhysicsWorld::Step called from inside a physics step");
    w.stepping = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{w.stepping};

    for (std::size_t i = 0; i < w.bodies.size(); ++i) w.bodies[i]->Integrate(deltaTime, w.gravity);
    w.SyncAll();
    if (++w.stepCount == 0) w.stepCount = 1;
    w.KeepEveryBodyMoving();

    // The moved ones in slot order, each once (a slot freed and taken again is listed twice; one whose
    // collider left since is no longer moved).
    if (!std::is_sorted(w.movedSlots.begin(), w.movedSlots.end())) std::sort(w.movedSlots.begin(), w.movedSlots.end());
    w.movedSlots.erase(std::unique(w.movedSlots.begin(), w.movedSlots.end()), w.movedSlots.end());
    std::erase_if(w.movedSlots, [&w](int slot) { return !w.entries[static_cast<std::size_t>(slot)].moved; });

    // Pairs of colliders that did not move keep their contacts; the rest are measured afresh. Bodies keep
    // the state last forced on them: only changes are written. What moved is active; what was active and
    // did not move sleeps again. (Every collider that enters the world is synced, so it moved then.)
    for (const int slot : w.activeSlots) {
        Impl::Entry& e = w.entries[static_cast<std::size_t>(slot)];
        if (!e.inWorld || e.parked || e.moved || e.forcedState != ACTIVE_TAG) continue;
        e.object->forceActivationState(ISLAND_SLEEPING);
        e.forcedState = ISLAND_SLEEPING;
    }
    w.activeSlots.clear();
    for (const int slot : w.movedSlots) {
        Impl::Entry& e = w.entries[static_cast<std::size_t>(slot)];
        if (!e.inWorld || e.parked) continue;
        w.activeSlots.push_back(slot);
        if (e.forcedState == ACTIVE_TAG) continue;
        e.object->forceActivationState(ACTIVE_TAG);
        e.forcedState = ACTIVE_TAG;
    }
    const int manifolds = w.dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = w.dispatcher.getManifoldByIndexInternal(i);
        if (m->getBody0()->isActive() || m->getBody1()->isActive()) m->clearManifold();
    }
    // Bullet's own pass would measure every moved body's box again: the sync above just did, so only the pairs
    // are found and measured here.
    w.CollideBroadphase();
    w.dispatcher.dispatchAllCollisionPairs(w.broadphase.getOverlappingPairCache(), w.world.getDispatchInfo(), &w.dispatcher);

    w.CollectTouchingPairs();
    w.FindPassedPairsAndRememberPlaces();
    w.movedSlots.clear();
    w.fresh.clear();
    std::set_difference(w.current.begin(), w.current.end(), w.previous.begin(), w.previous.end(),
                        std::back_inserter(w.fresh), Impl::PairLess);
    std::swap(w.previous, w.current);
    for (std::size_t i = 0; i < w.fresh.size(); ++i) w.Deliver(w.fresh[i]);
}

std::size_t PhysicsWorld::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation,
                                     unsigned layerMask, std::vector<Collider*>& results, QueryTriggers triggers)
{
    Impl& w = *impl_;
    results.clear();
    w.SyncAll();
    SetBoxHalfExtents(w.queryBox, halfExtents);
    w.queryObject.setWorldTransform(ToBt(center, rotation));
    Impl::OverlapCallback callback(w.entries, w.queryObject, layerMask, triggers, w.NextStamp(), results);
    w.ContactTest(callback);
    std::sort(results.begin(), results.end(),
              [](const Collider* a, const Collider* b) { return a->CreationIndex() < b->CreationIndex(); });
    return results.size();
}

bool PhysicsWorld::BoxCast(const glm::vec3& center, const glm::vec3& halfExtents, const glm::vec3& direction,
                           float maxDistance, unsigned layerMask, RaycastHit* hit, QueryTriggers triggers)
{
    Impl& w = *impl_;
    if (std::isnan(maxDistance) || glm::any(glm::isnan(direction)))
        throw std::invalid_argument("BoxCast: the direction and distance must be numbers");
    const float length = glm::length(direction);
    if (std::isinf(maxDistance) && maxDistance > 0.0f) {
        // An endless sweep ends where the last collider does.
        w.SyncAll();
        // The bounds of the bodies in play (parked ones wait far away).
        btVector3 low(0.0f, 0.0f, 0.0f), high(0.0f, 0.0f, 0.0f);
        bool any = false;
        for (const Impl::Entry& e : w.entries) {
            if (!e.inWorld || e.parked) continue;
            const btBroadphaseProxy* proxy = e.object->getBroadphaseHandle();
            if (!proxy) continue;
            if (!any) {
                low = proxy->m_aabbMin;
                high = proxy->m_aabbMax;
                any = true;
            } else {
                low.setMin(proxy->m_aabbMin);
                high.setMax(proxy->m_aabbMax);
            }
        }
        const glm::vec3 far = glm::max(glm::abs(ToGlm(low) - center), glm::abs(ToGlm(high) - center));
        maxDistance = glm::length(far) + glm::length(halfExtents) + 1.0f;
    }
    if (!(length > 1e-6f) || !(maxDistance > 0.0f)) {
        // Nothing to sweep: only what the box already overlaps is in the way.
        if (OverlapBox(center, halfExtents, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), layerMask, w.scratch, triggers) == 0)
            return false;
        if (hit) *hit = RaycastHit{w.scratch.front(), w.scratch.front()->ClosestPoint(center), glm::vec3(0.0f), 0.0f};
        return true;
    }
    w.SyncAll();
    SetBoxHalfExtents(w.queryBox, halfExtents);
    const glm::vec3 end = center + direction / length * maxDistance;
    const btTransform from(btQuaternion::getIdentity(), ToBt(center));
    const btTransform to(btQuaternion::getIdentity(), ToBt(end));
    Impl::SweepCallback callback(from.getOrigin(), to.getOrigin(), w.entries, layerMask, triggers);
    if (!w.AnySweepCandidate(from, to, callback)) return false;
    w.world.convexSweepTest(&w.queryBox, from, to, callback);
    if (!callback.best) return false;
    if (hit) {
        hit->collider = const_cast<Collider*>(callback.best);
        hit->distance = callback.bestFraction * maxDistance;
        hit->point = ToGlm(callback.m_hitPointWorld);
        hit->normal = callback.bestFraction > 0.0f ? ToGlm(callback.m_hitNormalWorld) : glm::vec3(0.0f);
    }
    return true;
}

glm::vec3 PhysicsWorld::ClosestPoint(Collider& collider, const glm::vec3& position)
{
    return collider.ClosestPoint(position);
}

} // namespace Engine
