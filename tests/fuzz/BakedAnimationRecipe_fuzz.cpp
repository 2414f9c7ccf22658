// The content build's reader of a level's baked-animation recipe over arbitrary text: it takes a
// recipe whole or reports why not, and a recipe it takes has a sequence's clips for each of its rigs.
#include <cstdlib>
#include <string>

#include "app/content/BakedAnimBuilder.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuietFuzzLogs();
    const std::string text(reinterpret_cast<const char*>(data), size);
    BrimorContent::BakedAnimationRecipe recipe;
    std::string error;
    const bool read = BrimorContent::ReadBakedAnimationRecipe(text, recipe, error);
    if (read == !error.empty())
        std::abort();
    if (!read)
        return 0;
    if (recipe.rigs.empty())
        std::abort();
    for (const auto& sequence : recipe.sequences)
        if (sequence.clips.size() != recipe.rigs.size())
            std::abort();
    return 0;
}
