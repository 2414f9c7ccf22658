#pragma once

#include <cstddef>
#include <string_view>

#include "engine/core/Utf8Decode.h"

// Stepping backwards through UTF-8 text: the start of the character before pos (0 at the start).
// Continuation bytes are passed over, so a cut-off sequence never leads before the text.
inline size_t PreviousCharacter(std::string_view text, size_t pos)
{
    if (pos == 0)
        return 0;
    --pos;
    while (pos > 0 && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80)
        --pos;
    return pos;
}

// The code point of the character before pos (0 at the start).
inline char32_t CharacterBefore(std::string_view text, size_t pos)
{
    if (pos == 0)
        return 0;
    size_t at = PreviousCharacter(text, pos);
    return QuorvEngine::NextCodePoint(text, at);
}
