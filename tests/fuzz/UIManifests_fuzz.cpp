// The atlas and bitmap-font manifest readers over arbitrary bytes, with the checks of what a read that
// succeeds must hold. Names the manifests give lead nowhere here (no bundle, no resources folder).
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/assets/AssetManifests.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIFont.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace QuorvEngine;

// Reads the same bytes once as an atlas and once as a bitmap font. A null result is a refusal and
// passes; an object that comes back must be of the expected type, have a material and hold only
// usable entries. Lookups by name, character and symbol are then compared with the stored data.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuietFuzzLogs();
    const std::vector<uint8_t> bytes(data, data + size);

    if (auto atlas = ReadAssetObject(AssetKind::kAtlas, "Fuzz", "Fuzz.atlas.json", bytes))
    {
        const auto* read = dynamic_cast<const UIAtlas*>(atlas.get());
        // Written as a negated comparison so that a NaN pixel size fails too. The null test stands
        // first because the others use the pointer.
        if (read == nullptr || read->spriteMaterial() == nullptr || !(read->pixelSize > 0))
            std::abort();
        for (const UISpriteData& sprite : read->sprites)
            if (sprite.name.empty() || sprite.width <= 0 || sprite.height <= 0 || sprite.x < 0 || sprite.y < 0 ||
                read->GetSprite(sprite.name) == nullptr)
                std::abort();
    }

    if (auto font = ReadAssetObject(AssetKind::kBitmapFont, "Fuzz", "Fuzz.font.json", bytes))
    {
        const auto* read = dynamic_cast<const UIFont*>(font.get());
        if (read == nullptr || read->size() <= 0 || read->material() == nullptr)
            std::abort();
        // Kerning is kept as a flat list of pairs, hence the even size.
        for (uint32_t ch = 0; ch < 256; ++ch)
            if (const BMGlyph* glyph = read->GetGlyph(ch))
                if (glyph->width < 0 || glyph->height < 0 || glyph->kerning.size() % 2 != 0)
                    std::abort();
        // The input doubles as text to search for symbols, cut to 64 bytes to bound the work.
        const std::string probe(AsText(data, size).substr(0, 64));
        for (size_t i = 0; i < probe.size(); ++i)
            if (const BMSymbol* symbol = read->MatchSymbol(probe, i))
                if (symbol->sequence.empty() || probe.compare(i, symbol->sequence.size(), symbol->sequence) != 0)
                    std::abort();
    }
    return 0;
}
