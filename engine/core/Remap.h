#pragma once

#include <memory>
#include <unordered_map>

#include "engine/core/Object.h"

namespace QuorvEngine {

// Links of a template tree mapped to the links of its copy, for the length of one Instantiate.
using LinkRemap = std::unordered_map<const ObjectLink*, std::shared_ptr<ObjectLink>>;

class ScopedLinkRemap
{
public:
    explicit ScopedLinkRemap(const LinkRemap& remap);
    ~ScopedLinkRemap();
    ScopedLinkRemap(const ScopedLinkRemap&) = delete;
    ScopedLinkRemap& operator=(const ScopedLinkRemap&) = delete;

private:
    const LinkRemap* m_previous;
};

}  // namespace QuorvEngine
