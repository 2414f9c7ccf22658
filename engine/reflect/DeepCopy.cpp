#include "engine/reflect/DeepCopy.h"

#include <unordered_map>
#include <vector>

#include "engine/platform/Debug.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeOps.h"

namespace QuorvEngine {

namespace {

// Two passes: first every object owned inside the graph gets its copy (the identity map), then every
// copy's members are filled, with owned objects handed to their new owners and references redirected.
// Filling after all copies exist is what lets a reference point at an object that is copied later.
class GraphCopier final : public GraphCopy
{
public:
    bool Collect(const Reflected& root)
    {
        std::vector<const Reflected*> pending{&root};
        while (!pending.empty())
        {
            const Reflected* original = pending.back();
            pending.pop_back();
            if (m_copies.count(original) != 0)
                continue;
            std::unique_ptr<Reflected> copy = MakeCopy(*original);
            if (copy == nullptr)
                return false;
            m_order.push_back(original);
            m_copies.emplace(original, Entry{copy.get(), std::move(copy)});
            for (const MemberInfo* member : original->GetType().Members())
                if (!member->isStatic())
                    member->access().VisitOwned(original, [&pending](const Reflected& owned) { pending.push_back(&owned); });
        }
        return true;
    }

    void Fill()
    {
        for (const Reflected* original : m_order)
        {
            Reflected* copy = m_copies.at(original).copy;
            for (const MemberInfo* member : original->GetType().Members())
                if (!member->isStatic() && member->hasSetter())
                    member->access().CopyGraph(static_cast<void*>(copy), static_cast<const void*>(original), *this);
        }
    }

    std::unique_ptr<Reflected> TakeRoot(const Reflected& root) { return std::move(m_copies.at(&root).owned); }

    std::unique_ptr<Reflected> TakeCopy(const Reflected& original) override
    {
        auto found = m_copies.find(&original);
        if (found == m_copies.end())
            return nullptr;
        return std::move(found->second.owned);
    }

    Reflected* Redirect(Reflected* original) const override
    {
        auto found = m_copies.find(original);
        return found == m_copies.end() ? original : found->second.copy;
    }

private:
    struct Entry
    {
        Reflected* copy;
        std::unique_ptr<Reflected> owned;  // until its new owner takes it
    };

    static std::unique_ptr<Reflected> MakeCopy(const Reflected& original)
    {
        const TypeInfo& type = original.GetType();
        Reflected* made = type.clone ? type.clone(original) : type.create ? type.create() : nullptr;
        if (made == nullptr)
            Debug::LogError("DeepCopy: an object of " + type.fullName + " can be neither copied nor created");
        return std::unique_ptr<Reflected>(made);
    }

    std::unordered_map<const Reflected*, Entry> m_copies;
    std::vector<const Reflected*> m_order;
};

}  // namespace

std::unique_ptr<Reflected> DeepCopy(const Reflected& root)
{
    GraphCopier copier;
    if (!copier.Collect(root))
        return nullptr;
    copier.Fill();
    return copier.TakeRoot(root);
}

}  // namespace QuorvEngine
