#pragma once

#include <vector>

#include "game/content/ManifestItem.h"

// The manifest rows of one content id: in file order, then sorted by scene for the episodes.
struct Manifest
{
    std::vector<ManifestItem> m_items;
};
