/*
 * Checks the file helper against real files below the fixture's folders: plain text, key and value
 * lists, integer lists and a scrambled text form, along with the AES helpers, which work in memory
 * only. Names pass through MakeFilename, which places short names in the persistent folder, and a
 * name that leads outside the permitted folders is refused with a warning. Failures come back as
 * false, an empty optional or, for scrambled text, an empty string. The tests therefore look at
 * the return value, the warnings and the files left on disk.
 */
#include "foundation/files/CFileWriter.h"

#include "FilesTestFolder.h"

#include "foundation/files/Utf16.h"

#include "engine/platform/DebugConsole.h"

using namespace std::string_literals;

using CFileWriterTest = FilesTestFolder;

namespace {

// Turns pairs of hex digits into bytes. The condition i + 1 < size stops before a lone last digit
// and, unlike size - 1, cannot wrap around for an empty text.
std::vector<uint8_t> Hex(std::string_view hex)
{
    std::vector<uint8_t> bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return bytes;
}

} // namespace

TEST_F(CFileWriterTest, ShortNamesLandInThePersistentFolder)
{
    EXPECT_EQ(CFileWriter::MakeFilename("a.txt"), m_persistent + "/a.txt");
    // A name that already starts with the persistent folder is not prefixed again, so the result
    // can be passed back in.
    EXPECT_EQ(CFileWriter::MakeFilename(m_persistent + "/a.txt"), m_persistent + "/a.txt");
    // Full names below a registered ignore path are also kept as they are.
    CFileWriter::AddIgnorePath(m_root + "/exports/");
    EXPECT_EQ(CFileWriter::MakeFilename(m_root + "/exports/b.txt"), m_root + "/exports/b.txt");
}

TEST_F(CFileWriterTest, TextsSurviveSaveAndLoadWithEveryLine)
{
    const std::string texts[] = {
        "one line", "first\nsecond\nthird", "", "ends with a break\n", "windows\r\nlines", "\xC3\xA9t\xC3\xA9 \xF0\x9F\x98\x80",
    };
    for (const std::string& text : texts) {
        ASSERT_TRUE(CFileWriter::SaveText("note.txt", text));
        // SaveText adds exactly one line break and LoadText takes exactly one off. An empty text
        // is stored as "\n" and comes back empty; "ends with a break\n" is stored with two breaks
        // and keeps its own.
        EXPECT_EQ(ReadFile(m_persistent + "/note.txt"), text + "\n");
        EXPECT_EQ(CFileWriter::LoadText("note.txt"), text);
    }
    EXPECT_TRUE(std::find(m_engineLog.begin(), m_engineLog.end(),
                          "=============== Save text file " + m_persistent + "/note.txt") != m_engineLog.end());
    // A missing file gives no value, which differs from a stored empty text.
    EXPECT_FALSE(CFileWriter::LoadText("missing.txt").has_value());

    // Saving does not create missing folders; the write fails and the warning carries the full
    // path.
    EXPECT_FALSE(CFileWriter::SaveText("no_such_folder/note.txt", "x"));
    EXPECT_TRUE(EngineWarned("CFileWriter::Save() opening file for writing failed: " + m_persistent +
                             "/no_such_folder/note.txt"));
}

TEST_F(CFileWriterTest, KeyValueFilesRoundTripInOrder)
{
    CFileWriter writer("settings.txt");
    EXPECT_TRUE(writer.Add("volume", "7"));
    EXPECT_TRUE(writer.Add("name", ""));
    EXPECT_TRUE(writer.Add("volume", "9"));  // keys may repeat; the first one answers
    // The file has one line per key and one per value, so a line break inside either would shift
    // the pairs after it. The rejected pair is not added: three keys remain below.
    EXPECT_FALSE(writer.Add("motto", "two\nlines"));
    EXPECT_TRUE(EngineWarned("CFileWriter::Add() a key or value with a line break cannot be stored: motto"));
    writer.Remove("absent");
    ASSERT_EQ(writer.keys().size(), 3u);
    ASSERT_TRUE(writer.Save());
    // An empty value is written as an empty line, which keeps the alternation of key and value
    // intact.
    EXPECT_EQ(ReadFile(m_persistent + "/settings.txt"), "volume\n7\nname\n\nvolume\n9\n");

    CFileWriter reader("settings.txt");
    // Read replaces what is in memory, so this entry must be gone afterwards.
    reader.Add("stale", "x");
    reader.Read();
    EXPECT_EQ(reader.keys(), (std::vector<std::string>{"volume", "name", "volume"}));
    EXPECT_EQ(reader.GetData("volume"), "7");
    EXPECT_EQ(reader.GetData("name"), "");
    EXPECT_FALSE(reader.GetData("stale").has_value());
    // Remove takes out only the first entry with that key. The 7 goes, and the later 9 now
    // answers.
    reader.Remove("volume");
    EXPECT_EQ(reader.GetData("volume"), "9");
    reader.Clear();
    EXPECT_TRUE(reader.keys().empty() && reader.values().empty());

    // A key on the last line has no value.
    WriteFile(m_persistent + "/odd.txt", "a\r\n1\r\nb");
    CFileWriter odd("odd.txt");
    odd.Read();
    ASSERT_EQ(odd.keys(), (std::vector<std::string>{"a", "b"}));
    // The "\r" of a Windows line end is not part of the value. For the last key the value is
    // absent, not empty.
    EXPECT_EQ(odd.values()[0], "1");
    EXPECT_FALSE(odd.values()[1].has_value());
}

TEST_F(CFileWriterTest, IntegerFilesRoundTripAndRejectOtherLines)
{
    // The smallest int32 is written as a subtraction because 2147483648 does not fit an int before
    // the minus is applied.
    const std::vector<int32_t> ints = {0, -5, 42, 2147483647, -2147483647 - 1};
    ASSERT_TRUE(CFileWriter::SaveInts("ints.txt", ints));
    EXPECT_EQ(ReadFile(m_persistent + "/ints.txt"), "0\n-5\n42\n2147483647\n-2147483648\n");
    EXPECT_EQ(CFileWriter::ReadInts("ints.txt"), ints);

    EXPECT_FALSE(CFileWriter::ReadInts("missing.txt").has_value());
    // One bad line rejects the whole file, even when the lines before it were good. The cases are
    // a word, an empty line in the middle, a number one above the int32 maximum, and a fraction.
    for (const char* bad : {"1\nabc\n", "1\n\n2\n", "2147483648\n", "1.5\n"}) {
        WriteFile(m_persistent + "/bad.txt", bad);
        EXPECT_FALSE(CFileWriter::ReadInts("bad.txt").has_value()) << bad;
    }
}

TEST_F(CFileWriterTest, ScrambledTextUsesTwentyEntriesOfTheTable)
{
    // 20 characters make 40 bytes: the stream's entries 0 to 19, twice; entry 20 takes no part.
    const std::string text = "scrambled text form!";
    ASSERT_TRUE(CFileWriter::SaveTextEncrypted("a.txt", text));
    // The ending ".gz" is added to the given name, and no file is left under the name without it.
    EXPECT_TRUE(Exists(m_persistent + "/a.txt.gz"));
    EXPECT_FALSE(Exists(m_persistent + "/a.txt"));
    const std::string stored = ReadFile(m_persistent + "/a.txt.gz");
    const std::vector<uint8_t> plain = CommonTools::Utils::EncodeUtf16LE(text);
    ASSERT_EQ(stored.size(), 40u);
    for (std::size_t i = 0; i < stored.size(); ++i) {
        // The position in the table starts again after 20 bytes: byte 25, for example, uses entry
        // 5. Changing this cycle would make files already saved unreadable.
        EXPECT_EQ(static_cast<uint8_t>(stored[i]), plain[i] ^ CFileWriter::m_xor[i % 20]) << i;
    }
    EXPECT_EQ(CFileWriter::LoadTextEncrypted("a.txt"), text);

    const std::string lines = "first\nsecond \xE2\x82\xAC \xF0\x9F\x98\x80";
    // A name that already ends in ".gz" is used as it stands, without a second ending.
    ASSERT_TRUE(CFileWriter::SaveTextEncrypted("b.gz", lines));
    EXPECT_TRUE(Exists(m_persistent + "/b.gz"));
    EXPECT_EQ(CFileWriter::LoadTextEncrypted("b.gz"), lines);
}

TEST_F(CFileWriterTest, PlainTextMigratesIntoTheScrambledForm)
{
    const std::string text = "line one\nline two";
    ASSERT_TRUE(CFileWriter::SaveText("profile.txt", text));
    // Only the plain file exists at this point. The load returns its text, writes the scrambled
    // copy and then removes the plain file; the repeated load further down reads the copy.
    EXPECT_EQ(CFileWriter::LoadTextEncrypted("profile.txt"), text);
    EXPECT_FALSE(Exists(m_persistent + "/profile.txt"));
    EXPECT_TRUE(Exists(m_persistent + "/profile.txt.gz"));
    EXPECT_TRUE(CFileWriter::FileExistsEncrypted("profile.txt"));
    EXPECT_EQ(CFileWriter::LoadTextEncrypted("profile.txt"), text);

    // When the scrambled copy cannot be written the plain file stays: nothing is lost.
    ASSERT_TRUE(CFileWriter::SaveText("stuck.txt", text));
    // A folder occupies the name of the temporary file, so the scrambled copy cannot be written.
    // The plain file may be deleted only after that write has succeeded.
    std::filesystem::create_directories(m_persistent + "/stuck.txt.gz.tmp");
    EXPECT_EQ(CFileWriter::LoadTextEncrypted("stuck.txt"), text);
    EXPECT_EQ(CFileWriter::LoadText("stuck.txt"), text);
    EXPECT_FALSE(Exists(m_persistent + "/stuck.txt.gz"));

    // A missing file gives an empty string here, where LoadText would give no value.
    EXPECT_EQ(CFileWriter::LoadTextEncrypted("nothing.txt"), "");
    QuorvEngine::DebugConsole::SetPlayerBuild(false);
    WriteFile(m_persistent + "/empty.gz", "");
    EXPECT_EQ(CFileWriter::LoadTextEncrypted("empty.gz"), "");
    ASSERT_EQ(QuorvEngine::DebugConsole::Lines().size(), 1u);
    EXPECT_EQ(QuorvEngine::DebugConsole::Lines()[0].text, "encrypted text is null/empty: empty.gz");
}

TEST_F(CFileWriterTest, AesHelpersRoundTripAndMatchTheStandardCipher)
{
    // The first block of the standard CBC-AES128 example; PKCS#7 adds a whole block of padding.
    const std::vector<uint8_t> key = Hex("2b7e151628aed2a6abf7158809cf4f3c");
    const std::vector<uint8_t> iv = Hex("000102030405060708090a0b0c0d0e0f");
    const std::vector<uint8_t> block = Hex("6bc1bee22e409f96e93d7e117393172a");
    const std::optional<std::vector<uint8_t>> known =
        CFileWriter::EncryptStringToByteArray(std::string(block.begin(), block.end()), key, iv);
    ASSERT_TRUE(known.has_value());
    // 16 bytes of text plus 16 of padding make 32. Only the first half is compared, since the
    // second is the encrypted padding and no part of the example.
    ASSERT_EQ(known->size(), 32u);
    EXPECT_EQ(std::vector<uint8_t>(known->begin(), known->begin() + 16), Hex("7649abac8119b246cee98e9b12e9197d"));

    const std::string text = "multi\nline \xC3\xA9t\xC3\xA9";
    // These are the three key lengths of AES: 128, 192 and 256 bits. The initialization vector
    // stays at 16 bytes, the block size, for each of them.
    for (const std::size_t keyLength : {16u, 24u, 32u}) {
        std::vector<uint8_t> k(keyLength);
        for (std::size_t i = 0; i < keyLength; ++i) {
            k[i] = static_cast<uint8_t>(i * 7 + 1);
        }
        const auto cipher = CFileWriter::EncryptStringToByteArray(text, k, iv);
        ASSERT_TRUE(cipher.has_value()) << keyLength;
        EXPECT_EQ(cipher->size() % 16, 0u);
        EXPECT_EQ(CFileWriter::DecryptString(*cipher, k, iv), text) << keyLength;
    }
    // Successful calls must leave no warning behind.
    EXPECT_TRUE(m_engineWarnings.empty());
}

TEST_F(CFileWriterTest, AesHelpersReportBadArguments)
{
    const std::vector<uint8_t> key(16, 1);
    const std::vector<uint8_t> iv(16, 2);
    const std::vector<uint8_t> none;
    EXPECT_FALSE(CFileWriter::EncryptStringToByteArray("", key, iv).has_value());
    // The warning names the argument that was at fault, so the checks below tell the cases apart
    // by that name.
    EXPECT_TRUE(EngineWarned("plainText"));
    EXPECT_FALSE(CFileWriter::EncryptStringToByteArray("x", none, iv).has_value());
    EXPECT_TRUE(EngineWarned("Key"));
    EXPECT_FALSE(CFileWriter::DecryptString(none, key, iv).has_value());
    EXPECT_TRUE(EngineWarned("cipherText"));
    // The key stands in as cipher text only because it is not empty; this lets the call get as far
    // as the check of the IV.
    EXPECT_FALSE(CFileWriter::DecryptString(key, key, none).has_value());
    EXPECT_TRUE(EngineWarned("IV"));
    EXPECT_FALSE(CFileWriter::EncryptStringToByteArray("x", std::vector<uint8_t>(20, 1), iv).has_value());
    EXPECT_FALSE(CFileWriter::EncryptStringToByteArray("x", key, std::vector<uint8_t>(8, 1)).has_value());

    // Damaged bytes fail the padding check instead of giving garbage.
    auto cipher = CFileWriter::EncryptStringToByteArray("secret", key, iv);
    ASSERT_TRUE(cipher.has_value());
    // "secret" and its padding fill a single block, so changing one byte of it scrambles the whole
    // decrypted block, padding included. Key, IV and text are fixed, so the outcome is the same on
    // each run.
    cipher->back() ^= 0x55;
    EXPECT_FALSE(CFileWriter::DecryptString(*cipher, key, iv).has_value());
    EXPECT_TRUE(EngineWarned("decryption failed"));
}

TEST_F(CFileWriterTest, NamesThatLeaveTheFolderAreRefused)
{
    WriteFile(m_root + "/victim.txt", "keep");
    // The names cover climbing out with either slash, absolute and drive forms, and an embedded
    // zero character, which needs the s suffix to survive in the string. The last one shares its
    // leading text with the persistent folder but lies in a sibling folder, so comparing prefixes
    // without a separator would let it through.
    const std::string names[] = {
        "../victim.txt",
        "sub/../../victim.txt",
        "..\\victim.txt",
        "/etc/brimor.txt",
        "\\brimor.txt",
        "C:brimor.txt",
        "a\0b.txt"s,
        m_persistent + "/../victim.txt",
        m_persistent + "X/neighbour.txt",
    };
    for (const std::string& name : names) {
        // Cleared for each name, so that the warning found below belongs to this one.
        m_engineWarnings.clear();
        EXPECT_FALSE(CFileWriter::SaveText(name, "overwritten")) << name;
        EXPECT_FALSE(CFileWriter::SaveInts(name, {1})) << name;
        EXPECT_FALSE(CFileWriter::SaveTextEncrypted(name, "x")) << name;
        CFileWriter writer(name);
        writer.Add("k", "v");
        EXPECT_FALSE(writer.Save()) << name;
        // These two return nothing that is checked; the surviving victim file and the warning show
        // that they were refused as well.
        CFileWriter::FileDelete(name);
        CFileWriter::RemoveFile(name);
        EXPECT_TRUE(EngineWarned("refusing a name that leaves its folder")) << name;
    }
    EXPECT_FALSE(CFileWriter::SaveText("", "x"));
    EXPECT_EQ(ReadFile(m_root + "/victim.txt"), "keep");
    EXPECT_FALSE(Exists(m_persistent + "X"));
    EXPECT_FALSE(Exists(m_root + "/victim.txt.gz"));

    // Names that stay inside are fine, including full paths into the folder and ignore paths.
    EXPECT_TRUE(CFileWriter::SaveText("sub.dir..name.txt", "ok"));
    EXPECT_TRUE(CFileWriter::SaveText(m_persistent + "/full.txt", "ok"));
    std::filesystem::create_directories(m_root + "/exports");
    CFileWriter::AddIgnorePath(m_root + "/exports/");
    EXPECT_TRUE(CFileWriter::SaveText(m_root + "/exports/out.txt", "ok"));
    // The name begins with the ignore path yet leaves it again, so matching the beginning is not
    // enough.
    EXPECT_FALSE(CFileWriter::SaveText(m_root + "/exports/../victim.txt", "overwritten"));
    EXPECT_EQ(ReadFile(m_root + "/victim.txt"), "keep");
}

// A folder of the persistent folder that is a link would take a write or a delete where it points.
TEST_F(CFileWriterTest, NamesReachedThroughALinkAreRefused)
{
    WriteFile(m_root + "/outside/victim.txt", "keep");
    std::filesystem::create_directories(m_persistent + "/deep");
    std::filesystem::create_directory_symlink(m_root + "/outside", m_persistent + "/linked");
    // The second link sits one level further down, so checking only the first folder of a name
    // would miss it.
    std::filesystem::create_directory_symlink(m_root + "/outside", m_persistent + "/deep/linked");
    // linked/new.txt does not exist yet, so the refusal cannot depend on finding the target file.
    for (const std::string& name : {"linked/victim.txt"s, "linked/new.txt"s, m_persistent + "/deep/linked/victim.txt"})
    {
        m_engineWarnings.clear();
        EXPECT_FALSE(CFileWriter::SaveText(name, "overwritten")) << name;
        EXPECT_FALSE(CFileWriter::SaveInts(name, {1})) << name;
        CFileWriter::FileDelete(name);
        EXPECT_TRUE(EngineWarned("refusing a name reached through a link")) << name;
    }
    EXPECT_EQ(ReadFile(m_root + "/outside/victim.txt"), "keep");
    EXPECT_FALSE(Exists(m_root + "/outside/new.txt"));
    EXPECT_TRUE(CFileWriter::SaveText("deep/plain.txt", "ok")) << "a real folder is written as ever";
}

TEST_F(CFileWriterTest, StragglersAreRemovedAndGoodNamesKept)
{
    for (const char* name : {"slot_1.sav", "slot_2.sav", "slot_old.tmp", "other.txt"}) {
        WriteFile(m_persistent + "/" + name, "x");
    }
    WriteFile(m_persistent + "/slot_dir/slot_3.sav", "x");  // only the folder itself is searched
    // FindFiles matches the beginning of the file name and returns full paths, here in
    // alphabetical order.
    EXPECT_EQ(CFileWriter::FindFiles("slot_"),
              (std::vector<std::string>{m_persistent + "/slot_1.sav", m_persistent + "/slot_2.sav",
                                        m_persistent + "/slot_old.tmp"}));
    // The names to keep are given without a folder, unlike the full paths that FindFiles returns.
    CFileWriter::RemoveStragglers("slot_", {"slot_1.sav"});
    EXPECT_TRUE(Exists(m_persistent + "/slot_1.sav"));
    EXPECT_FALSE(Exists(m_persistent + "/slot_2.sav"));
    EXPECT_FALSE(Exists(m_persistent + "/slot_old.tmp"));
    EXPECT_TRUE(Exists(m_persistent + "/other.txt"));
    EXPECT_TRUE(Exists(m_persistent + "/slot_dir/slot_3.sav"));

    // An empty list keeps nothing: it removes the remaining files with the prefix, so it must not
    // be passed to mean "leave things alone".
    CFileWriter::RemoveStragglers("slot_", {});
    EXPECT_FALSE(Exists(m_persistent + "/slot_1.sav"));

    CFileWriter writer("other.txt");
    // The member form deletes the file named in the constructor; the static form used earlier
    // takes the name as an argument.
    writer.RemoveFile();
    EXPECT_FALSE(CFileWriter::FileExists("other.txt"));
}
