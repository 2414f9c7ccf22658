#pragma once

#include <string>
#include <string_view>

namespace QuorvEngine {

// The platform's protected key-value store for credentials (texts only). It is one file,
// "protectedprefs.bin" in the persistent data folder, encrypted and authenticated with AES-256-GCM under
// a 32-byte key the host provides in a file only its owner may read; every write takes a fresh nonce,
// goes to a file beside the store with mode 0600 and is renamed over it. Without a key nothing is
// written: values live in memory for the run, with one warning, and a store already on disk is left
// unread. A damaged file (empty, not in the store's form, larger than a store) reads as an empty store
// with an error giving the reason and is set aside as "protectedprefs.bin.damaged" (or .damaged.2 and
// on: no earlier copy is replaced); the next write makes a new store. A file in the store's form that
// does not open with the key may be another key's store (the key file changed): like a file that is
// there but cannot be read (no permission, a folder or a link to nothing in its place), it is named in
// an error and left as it is, and the values live in memory for the run, no write touching it. Values
// and the key never reach a log line. Main thread only.
class ProtectedPrefs {
public:
    static constexpr const char* c_fileName = "protectedprefs.bin";
    static constexpr size_t c_keySize = 32;

    // Takes the key from the file: exactly 32 bytes, a regular file owned by this user and closed to
    // everyone else. Otherwise the key is refused with an error naming the file, and values stay in
    // memory. Drops what was read under an earlier key.
    static bool UseKeyFile(std::string_view path);
    // The same, giving why a refused file is refused ("the key file \"FILE\" is refused: ...") instead
    // of logging it, for a caller that refuses the run with it.
    static bool UseKeyFile(std::string_view path, std::string& refused);
    // Whether values reach the disk.
    static bool IsPersistent();
    // Whether a store file was there but did not open with the key (another key, damage) or could not
    // be read at all, so that what it held is not there for this run; the engine's log says so, and
    // callers that lose a credential by it tell theirs.
    static bool WasUnreadable();
    // What the last read found wrong with the file, given once (then empty), for the game's own log,
    // which runs while the engine's is off. Never holds a value or the key.
    static std::string TakeReadNotice();
    // Why values the store file may hold are out of this run's reach although it was not set aside:
    // the key file given was refused, a store is on disk but no key was given, the file does not open
    // with the key given, or it is there and cannot be read (or cannot even be looked at, with the
    // reason). Names the file; empty when nothing stored is out of reach. Nothing is written over the
    // file in such a run.
    static std::string LeftUnreadCause();
    // The name the read set the damaged file aside under, or "" when it set none aside.
    static std::string DamagedCopy();

    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static bool HasKey(std::string_view key);
    // Stores the value and writes the store at once. True only when the value is on disk; a failed
    // write is logged and the value is still held for the run.
    static bool SetString(std::string_view key, std::string_view value);
    // The same rule for a removal.
    static bool DeleteKey(std::string_view key);

    static std::string FilePath();

    // Forgets the values and the key (the next use reads the file again, once a key is given).
    static void Reset();
};

}  // namespace QuorvEngine
