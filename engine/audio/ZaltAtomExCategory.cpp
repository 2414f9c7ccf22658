/*
 * Stores volumes and control values per category name in one static list that is independent of
 * the configuration. Setters create a missing entry, while getters fall back to the default
 * without adding one. Only Exists consults the registered configuration, and ZaltAtomEx::Finalize
 * empties the list through Reset.
 */
#include "engine/audio/ZaltAtomExCategory.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/ZaltAtomEx.h"

namespace QuorvEngine {

namespace {

struct Category
{
    std::string name;
    float volume = 1;
    std::vector<std::pair<std::string, float>> controls;
};

std::vector<Category>& Categories()
{
    static std::vector<Category> s_categories;
    return s_categories;
}

// The pointer is good only until the next category is added or the list is cleared, since the
// vector may move its elements.
Category* Find(std::string_view name)
{
    for (Category& category : Categories())
        if (category.name == name)
            return &category;
    return nullptr;
}

Category& FindOrAdd(std::string_view name)
{
    if (Category* found = Find(name))
        return *found;
    // Volume starts at 1, so a category first created by SetSonvexControl still reads as GetVolume
    // does for an unknown one.
    return Categories().emplace_back(Category{std::string(name), 1, {}});
}

}  // namespace

void ZaltAtomExCategory::SetVolume(std::string_view name, float volume) { FindOrAdd(name).volume = volume; }

float ZaltAtomExCategory::GetVolume(std::string_view name)
{
    const Category* found = Find(name);
    return found != nullptr ? found->volume : 1.0f;
}

bool ZaltAtomExCategory::Exists(std::string_view name)
{
    // Setting a volume does not make a category exist here; the name must be in the configuration.
    const std::vector<std::string>& listed = ZaltAtomEx::config().categories;
    return std::find(listed.begin(), listed.end(), name) != listed.end();
}

void ZaltAtomExCategory::SetSonvexControl(std::string_view category, std::string_view control, float value)
{
    auto& controls = FindOrAdd(category).controls;
    for (auto& [name, stored] : controls)
        if (name == control)
        {
            stored = value;
            return;
        }
    controls.emplace_back(std::string(control), value);
}

float ZaltAtomExCategory::GetSonvexControl(std::string_view category, std::string_view control)
{
    if (const Category* found = Find(category))
        for (const auto& [name, value] : found->controls)
            if (name == control)
                return value;
    return 0;
}

void ZaltAtomExCategory::Reset() { Categories().clear(); }

}  // namespace QuorvEngine
