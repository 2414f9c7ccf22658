/*
 * Checks the envelope around save files: an optional four-byte marker, a sixteen-byte digest, then
 * the payload, which is scrambled in the marked form and plain in the unmarked one. GetHashedArray
 * builds the marked form, and CheckAndUnHashArray opens either form or refuses it with a logged
 * reason. The table covers sizes, both forms and single changed bits, and a second test opens the
 * stored fuzz seeds the same way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/FileSystem.h"
#include "foundation/files/Encrypto.h"
#include "save/GameDataSaveManager.h"
#include "support/CaptureOutput.h"
#include "support/BuildPaths.h"

namespace {

std::vector<uint8_t> Bytes(std::string_view text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// MD5 of nothing.
const std::vector<uint8_t> c_emptyDigest = {0xd4, 0x1d, 0x8c, 0xd9, 0x8f, 0x00, 0xb2, 0x04, 0xe9, 0x80, 0x09, 0x98, 0xec, 0xf8, 0x42, 0x7e};

TEST(GameDataSaveEnvelope, WrapsAndUnwrapsEveryFormAndRefusesWhatDoesNotCheck)
{
    BrimorTest::CaptureOutput output;
    GameDataSaveManager saves;
    std::vector<uint8_t> nothing;
    const std::vector<uint8_t> emptyEnvelope = saves.GetHashedArray(nothing);
    // An empty payload still gets a whole envelope: 4 marker bytes and 16 digest bytes make 20.
    ASSERT_EQ(emptyEnvelope.size(), 20u);
    EXPECT_EQ(std::vector<uint8_t>(emptyEnvelope.begin() + 4, emptyEnvelope.end()), c_emptyDigest);

    std::vector<uint8_t> payload = Bytes(R"({"$type":"OmbrelPrefs"})");
    // Copied before wrapping, because GetHashedArray works on its argument in place and the plain
    // text is needed for every later comparison.
    const std::vector<uint8_t> plain = payload;
    const std::vector<uint8_t> envelope = saves.GetHashedArray(payload);
    std::vector<uint8_t> scrambled = plain;
    Encrypto::EncryptoIt(std::span<uint8_t>(scrambled));
    EXPECT_EQ(payload, scrambled) << "the caller's buffer holds the scrambled payload";
    EXPECT_EQ(GameDataSaveManager::UnHashArray(envelope, true), plain);

    std::vector<uint8_t> unmarked = c_emptyDigest;
    std::vector<uint8_t> unmarkedText = c_emptyDigest;
    {
        // Builds the unmarked form by hand: the digest is taken from bytes 4 to 19 of a marked
        // envelope and put before the plain text. One digest fits both forms.
        std::vector<uint8_t> copy = plain;
        const std::vector<uint8_t> wrapped = saves.GetHashedArray(copy);
        unmarkedText.assign(wrapped.begin() + 4, wrapped.begin() + 20);
        unmarkedText.insert(unmarkedText.end(), plain.begin(), plain.end());
    }
    // Flips the lowest bit of one byte in a fresh copy, so each case has exactly one change.
    auto changed = [&envelope](size_t at) {
        std::vector<uint8_t> copy = envelope;
        copy[at] ^= 0x01;
        return copy;
    };
    struct Case
    {
        const char* name;
        std::vector<uint8_t> file;
        // An empty optional means refused, while an optional holding an empty vector means
        // accepted with nothing inside.
        std::optional<std::vector<uint8_t>> payload;
        const char* message;  // the refusal's, when there is one
    };
    const std::vector<uint8_t> marker = {0x51, 0x37, 0x6E, 0xAA};
    // Eighteen bytes would hold a digest alone, but a marked file needs 4 + 16 = 20, so the marker
    // must raise the least size.
    std::vector<uint8_t> markedShort = marker;
    markedShort.resize(18, 0);
    // The offsets follow the layout: byte 6 lies in the digest (4 to 19), byte 25 in the payload
    // (20 onwards) and byte 0 in the marker. With its marker damaged, the file is read as the
    // unmarked form, and its first 16 bytes do not match what follows them.
    const std::vector<Case> cases = {
        {"empty payload", emptyEnvelope, std::vector<uint8_t>{}, ""},
        {"digest of nothing, unmarked", unmarked, std::vector<uint8_t>{}, ""},
        {"marked, 18 bytes", markedShort, std::nullopt, "Data passed was smaller than its expected hash"},
        {"15 bytes", std::vector<uint8_t>(15, 0), std::nullopt, "Data passed was smaller than its expected hash"},
        {"unmarked form", unmarkedText, plain, ""},
        {"marked form", envelope, plain, ""},
        {"a digest byte changed", changed(6), std::nullopt, "Loaded Data had a different hash than expected, Loaded: "},
        {"a payload byte changed", changed(25), std::nullopt, "Loaded Data had a different hash than expected, Loaded: "},
        {"the marker damaged", changed(0), std::nullopt, "Loaded Data had a different hash than expected, Loaded: "},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        output.Clear();
        EXPECT_EQ(saves.CheckAndUnHashArray(c.file), c.payload);
        if (*c.message != '\0')
        {
            EXPECT_NE(output.Dump().find(c.message), std::string::npos) << output.Dump();
        }
        else
        {
            // An accepted file must log nothing at all, not even a warning.
            EXPECT_EQ(output.Count(), 0u) << output.Dump();
        }
    }
}

}  // namespace

namespace {

// The save-file fuzz target starts from real envelopes of each kind of record.
TEST(GameDataSaveEnvelope, TheFuzzSeedsAreEnvelopesThatCheck)
{
    GameDataSaveManager saves;
    for (const char* seed : {"header.save", "bonus.save", "prefs.save"})
    {
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(QuorvEngine::FileSystem::ReadAllBytes(std::string(BRIMOR_SOURCE_DIR) + "/tests/fuzz/corpus/SaveFiles/" + seed, bytes)) << seed;
        const std::optional<std::vector<uint8_t>> payload = saves.CheckAndUnHashArray(bytes);
        ASSERT_TRUE(payload.has_value()) << seed;
        // A leading brace shows that the payload came out as readable text and not still
        // scrambled.
        EXPECT_EQ(payload->front(), '{') << seed;
    }
}

}  // namespace
