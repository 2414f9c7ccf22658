/*
 * Packs a save payload for storage and unpacks it on load. Wrap lays out a marker, the digest of
 * the plain bytes and the payload after Encrypto has run over it; CheckAndUnHashArray finds out
 * which form it was given, has UnHashArray recover the plain bytes and compares their digest with
 * the stored one. Data without the marker is read as a digest followed by plain bytes, so both
 * forms load through the same call.
 */
#include <algorithm>

#include <fmt/format.h>

#include "foundation/files/Encrypto.h"
#include "foundation/output/Output.h"
#include "save/GameDataSaveManager.h"

using CommonTools::Output;

namespace {

std::string HexText(std::span<const uint8_t> bytes)
{
    std::string text;
    for (uint8_t byte : bytes)
        text += fmt::format("{:02x}", byte);
    return text;
}

}  // namespace

QuorvEngine::MD5Hasher& GameDataSaveManager::HashSystem()
{
    if (!m_hashSystem)
        m_hashSystem = std::make_unique<QuorvEngine::MD5Hasher>();
    return *m_hashSystem;
}

std::vector<uint8_t> GameDataSaveManager::GetHashedArray(std::vector<uint8_t>& initial) { return Wrap(initial, HashSystem()); }

std::vector<uint8_t> GameDataSaveManager::Wrap(std::vector<uint8_t>& initial, QuorvEngine::MD5Hasher& hasher)
{
    const QuorvEngine::MD5Hasher::Digest digest = hasher.ComputeHash(initial);
    // Works in place, so the caller's buffer no longer holds plain bytes after this. The digest
    // has to be taken first, because the load side hashes the recovered plain bytes.
    Encrypto::EncryptoIt(std::span<uint8_t>(initial));
    // Sized once and filled in place: three appends after a reserve read, to GCC 12's optimiser, as
    // writes past a buffer of size 0 (a false -Wstringop-overflow in the Release build).
    std::vector<uint8_t> wrapped(c_encryptNotify.size() + digest.size() + initial.size());
    auto at = std::copy(c_encryptNotify.begin(), c_encryptNotify.end(), wrapped.begin());
    at = std::copy(digest.begin(), digest.end(), at);
    std::copy(initial.begin(), initial.end(), at);
    return wrapped;
}

std::optional<std::vector<uint8_t>> GameDataSaveManager::CheckAndUnHashArray(std::span<const uint8_t> loaded)
{
    const size_t marked = c_encryptNotify.size() + c_hashLength;
    // The size test comes first because std::equal reads as many bytes from loaded as the marker
    // has.
    const bool isMarked = loaded.size() >= c_encryptNotify.size() && std::equal(c_encryptNotify.begin(), c_encryptNotify.end(), loaded.begin());
    if (loaded.size() < c_hashLength || (isMarked && loaded.size() < marked))
    {
        Output::ErrorMsg("GameDataSaveManager.CheckAndUnHashArray: Data passed was smaller than its expected hash");
        return std::nullopt;
    }
    const std::span<const uint8_t> stored = loaded.subspan(isMarked ? c_encryptNotify.size() : 0, c_hashLength);
    std::vector<uint8_t> payload = UnHashArray(loaded, isMarked);
    const QuorvEngine::MD5Hasher::Digest digest = HashSystem().ComputeHash(payload);
    if (!std::equal(digest.begin(), digest.end(), stored.begin()))
    {
        Output::WarningMsg(fmt::format("Loaded Data had a different hash than expected, Loaded: {0}  -  Expected {1}", HexText(digest),
                                       HexText(stored)));
        return std::nullopt;
    }
    return payload;
}

std::vector<uint8_t> GameDataSaveManager::UnHashArray(std::span<const uint8_t> loaded, bool decryptAlso)
{
    // The 4 has to agree with c_encryptNotify.size(), which the caller uses to find the digest.
    const size_t offset = decryptAlso ? 4 + c_hashLength : c_hashLength;
    if (loaded.size() < offset)
        return {};
    std::vector<uint8_t> payload(loaded.begin() + static_cast<std::ptrdiff_t>(offset), loaded.end());
    // The same Encrypto call serves both directions, so a second pass has to undo the first.
    if (decryptAlso)
        Encrypto::EncryptoIt(std::span<uint8_t>(payload));
    return payload;
}
