/*
 * Gives typed access to the pools, which are built on first use. Single-pool calls need the
 * template's exact class, while the family calls also accept a base class or interface and gather
 * every matching pool. Creation is passed on to the chosen pool, and the element lists are
 * converted from PoolEntity to the requested class.
 */
#pragma once
#include "game/core/Collections.h"
#include "game/core/Errors.h"
#include "game/core/Pool.h"

#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Vellox::Managers {

// The pools of every poolable template, by exact entity class and by class family.
class PoolsManager {
public:
    // Does its work once; later calls return immediately, so every lookup can start with it.
    static void Initialize();

    // The pool whose template class is exactly `type`; KeyNotFoundError naming the class otherwise.
    static Pools::Pool& GetPool(std::type_index type);
    // If the only templates are of classes derived from T, this throws, while GetPools<T> finds
    // them.
    template <class T> static Pools::Pool& GetPool() { return GetPool(std::type_index(typeid(T))); }
    // The pools whose template class is T or derives from it, in template order.
    template <class T> static const std::vector<Pools::Pool*>& GetPools()
    {
        // Must come before the cache is used, because initialization clears it.
        Initialize();
        const std::type_index key(typeid(T));
        auto found = poolsCollectionsByTypes.find(key);
        // The family is worked out once per T, and an empty result is cached as well.
        if (found == poolsCollectionsByTypes.end()) {
            std::vector<Pools::Pool*> family;
            for (const auto& pool : pools)
                if (dynamic_cast<T*>(&Pools::Pool::EntityOf(pool->GetReference()))) family.push_back(pool.get());
            // Later insertions do not move the stored vector, so references already returned stay
            // valid.
            found = poolsCollectionsByTypes.emplace(key, std::move(family)).first;
        }
        return found->second;
    }
    template <class T> static Pools::Pool& GetRandomPool() { return *Extensions::Random(GetPools<T>()); }

    template <class T, class PreCreate> static T& CreateElement(PreCreate&& preCreate)
    {
        return GetPool<T>().template Create<T>(std::forward<PreCreate>(preCreate));
    }
    template <class T> static T& CreateElement() { return GetPool<T>().template Create<T>(); }
    static Pools::PoolEntity& CreateElement(std::type_index type) { return GetPool(type).Create(); }
    template <class PreCreate> static Pools::PoolEntity& CreateElement(std::type_index type, PreCreate&& preCreate)
    {
        // The callback receives a plain PoolEntity, since the class is known only at run time.
        return GetPool(type).Create<Pools::PoolEntity>(std::forward<PreCreate>(preCreate));
    }
    // The draw is among pools, however many elements each holds; the clone may be of a class
    // derived from T.
    template <class T> static T& CreateRandomElement() { return GetRandomPool<T>().template Create<T>(); }

    // Includes the idle elements. The result is a separate list, so it does not follow later
    // changes in the pool.
    template <class T> static std::vector<T*> GetPoolElements() { return Cast<T>(GetPool<T>().GetElements()); }
    template <class T> static std::vector<T*> GetPoolActiveElements() { return Cast<T>(GetPool<T>().GetActiveElements()); }
    template <class T> static std::vector<T*> GetPoolsElements()
    {
        std::vector<T*> all;
        for (Pools::Pool* pool : GetPools<T>()) Append(all, pool->GetElements());
        return all;
    }
    template <class T> static std::vector<T*> GetPoolsActiveElements()
    {
        std::vector<T*> all;
        for (Pools::Pool* pool : GetPools<T>()) Append(all, pool->GetActiveElements());
        return all;
    }
    template <class T> static T& GetPoolRandomActiveElement() { return *Extensions::Random(GetPoolActiveElements<T>()); }
    // The draw is among elements here: a pool with three active ones contributes three entries, a
    // pool with none contributes nothing.
    template <class T> static T& GetPoolsRandomActiveElement() { return *Extensions::Random(GetPoolsActiveElements<T>()); }

    template <class T> static void ClearPool() { GetPool<T>().Clear(); }
    template <class T> static void ClearPools()
    {
        for (Pools::Pool* pool : GetPools<T>()) pool->Clear();
    }

    static const std::vector<std::unique_ptr<Pools::Pool>>& GetAllPools();
    // The message of a failed lookup: "Pool of type <b>{0}</b> is not found." with the class's full name.
    static std::string NotFoundMessage(std::type_index type);

private:
    template <class T> static void Append(std::vector<T*>& out, const std::vector<Pools::PoolEntity*>& from)
    {
        // Elements that are not a T are skipped, so the output holds no null pointers.
        for (Pools::PoolEntity* e : from)
            if (T* typed = dynamic_cast<T*>(e)) out.push_back(typed);
    }
    template <class T> static std::vector<T*> Cast(const std::vector<Pools::PoolEntity*>& from)
    {
        std::vector<T*> out;
        // An upper bound, as Append may leave some out.
        out.reserve(from.size());
        Append(out, from);
        return out;
    }

    static inline bool initialized = false;
    // Owns the pools; the two maps below only point into it.
    static inline std::vector<std::unique_ptr<Pools::Pool>> pools;
    static inline std::unordered_map<std::type_index, Pools::Pool*> poolsByTypes;
    // Filled on demand by GetPools, one entry per class asked for.
    static inline std::unordered_map<std::type_index, std::vector<Pools::Pool*>> poolsCollectionsByTypes;
};

} // namespace Vellox::Managers
