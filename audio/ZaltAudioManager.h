#pragma once

#include <cstdint>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/audio/ZaltAtomCueInfo.h"
#include "engine/audio/ZaltAtomEx3dListener.h"
#include "engine/audio/ZaltAtomListener.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/events/Event.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/master/eGameMode.h"

namespace PlotloomData {
class MonologueClip;
}
class ZaltAudioVoice;
class ZaltAudioEmitter;
namespace QuorvEngine {
class Transform;
class ZaltAtomCueSheet;
class ZaltAtomSource;
}  // namespace QuorvEngine

// The audio service: cue sheets, voices, emitters and the master volume. A scene component with a
// single instance, which may be absent: the first one created is the service and a later one stays
// idle. It keeps a fixed pool of 32 voices and 32 play tokens, made up front: a caller that must
// control a sound later starts it with PlaySound and keeps the token and its id; a stale id does
// nothing. When every voice is busy a more important request takes the voice of a less important
// sound. Cues are looked up in the cue sheets registered per sheet category; the packaged audio tree
// is copied to persistent storage at start-up and the global sheets are loaded from there.
class ZaltAudioManager : public QuorvEngine::Component
{
    QUORV_TYPE(ZaltAudioManager, QuorvEngine::Component)

public:
    static inline ZaltAudioManager* s_audioManager = nullptr;
    static ZaltAudioManager* Singleton() { return s_audioManager; }

    // How important a request is; a smaller number is more important.
    enum class ePriorityLevel : int32_t
    {
        High = 0,
        Medium = 1,
        Low = 2,
    };
    QUORV_DECLARE_NESTED_TYPE(ePriorityLevel)

    // Where the 3D listener sits.
    enum class eCameraMode : int32_t
    {
        Camera = 0,
        Character = 1,
    };

    // One play request, copied into every call, so the service's changes to it never reach the caller.
    struct ZaltPlayParams
    {
        std::string ClipName;  // the cue
        int32_t ClipID = 0;
        std::string cueSheet;  // a sheet category, a sheet "folder/name", or empty for every sheet
        QuorvEngine::Ref<QuorvEngine::Entity> FollowObject;  // the scene node the sound moves with
        ePriorityLevel Priority = ePriorityLevel::Low;
        float VolumeModifier = 1.0f;
        int32_t LoopCount = 0;  // 0 plays once, n more times, negative until stopped
        float Pitch = 1.0f;
        bool SpatialBlend = false;
        std::string SonvexName;
        float SonvexValue = 0.0f;
        std::string Selector;
        std::string Label;
        const PlotloomData::MonologueClip* AudioClip = nullptr;  // the spoken clip whose subtitle is shown

        ZaltPlayParams() = default;
        ZaltPlayParams(std::string cue, std::string sheet, QuorvEngine::Ref<QuorvEngine::Entity> follow, ePriorityLevel priority,
                       float volume, int32_t loopCount, float pitch, bool spatial, std::string sonvexName, float sonvexValue,
                       std::string selector, std::string label, const PlotloomData::MonologueClip* clip);

        // Empty names, low priority, volume 1, pitch 1, no loop, nothing followed, not spatial, no clip.
        static ZaltPlayParams DefaultPerams() { return ZaltPlayParams(); }
    };

    // A handle to the voice a PlaySound started, valid while the voice still carries its id.
    class PlayToken
    {
    public:
        // The voice while it lives and carries tokenID, else none.
        ZaltAudioVoice* GetVoice(uint32_t tokenID) const;
        QuorvEngine::ZaltAtomSource* getSource(uint32_t tokenID) const;
        ZaltAudioVoice* getManagerVoice() const { return m_tokenVoice; }
        void SetVoice(ZaltAudioVoice* voice, uint32_t TokenID)
        {
            m_tokenVoice = voice;
            m_playTokenID = TokenID;
        }

        ZaltAudioVoice* m_tokenVoice = nullptr;
        uint32_t m_playTokenID = 0;
    };

    // The result of a cue lookup: the resolved cue and the sheet holding it.
    struct ZaltAudioInfo
    {
        ZaltAudioInfo() = default;
        // Valid only when a loaded sheet of that name holds the cue.
        ZaltAudioInfo(const std::string& cue, const std::string& sheet);

        const std::string& name() const { return theCueName; }
        const std::string& Sheet() const { return SheetName; }
        bool valid() const { return isValid; }

        std::string theCueName;
        std::string SheetName;
        bool isValid = false;
    };

    // The same lookup without copying names: pointers into the loaded sheet, valid until sheets are
    // added or removed. The voices use it on every tick of a playing story sound.
    struct CueLookup
    {
        const QuorvEngine::ZaltAtomCueInfo* cue = nullptr;
        const std::string* sheet = nullptr;
    };

    static constexpr int32_t s_maxVoices = 32;
    // The cues that still play while new sounds are blocked.
    static constexpr const char* c_playExemptCues[] = {"S02A-Shower-Hope", "Witches"};

    // Sheet categories, in the order they are made.
    static constexpr const char* GLOBAL_AUDIO = "Global";
    static constexpr const char* DIALOGUE = "Dialogue";
    static constexpr const char* MONOLOGUE = "Monologue";
    static constexpr const char* E1_POSTER_VO = "E1PosterVO";
    static constexpr const char* E2_POSTER_VO = "E2PosterVO";
    static constexpr const char* E3_POSTER_VO = "E3PosterVO";
    static constexpr const char* E4_POSTER_VO = "E4PosterVO";
    static constexpr const char* E1_CREDITS = "E1Credits";
    static constexpr const char* E2_CREDITS = "E2Credits";
    static constexpr const char* E3_CREDITS = "E3Credits";
    static constexpr const char* E4_CREDITS = "E4Credits";
    static constexpr const char* c_sheetCategories[] = {GLOBAL_AUDIO, DIALOGUE,     MONOLOGUE,    "SFX",        "Music",
                                                        E1_POSTER_VO, E2_POSTER_VO, E3_POSTER_VO, E4_POSTER_VO, E1_CREDITS,
                                                        E2_CREDITS,   E3_CREDITS,   E4_CREDITS};
    static constexpr const char* E4_CREDITS_BANK = "E4_Credits";
    static constexpr const char* AUDIO_PATH = "/Audio";
    static constexpr const char* DEFAULT_DSP = "RedAroz";
    static constexpr float DEFAULT_FADE = 0.3f;
    static constexpr int32_t RELATIVE_DIRECTORY_DEPTH = 2;
    static constexpr const char* c_audioMovedToPersistant = "COPY_AUDIO_TO_PERSISTANT_STATUS";

    ZaltAudioManager();
    // A copy (of a template) takes the settings; its pools come with its own Awake.
    ZaltAudioManager(const ZaltAudioManager& other);
    ~ZaltAudioManager() override;

    // ---- play requests and tokens ----

    // Releases the caller's previous sound when token still holds it under tokenID, then plays the
    // request (start offset in milliseconds, negative taken as 0; fade-in seconds, 0 or less for the
    // three-frame ramp) and hands back the token through the reference. Returns the new id, or 0
    // (token cleared) when nothing played: not the single instance, no voice free or takeable, sounds
    // blocked for a cue that is not exempt, or the cue not found.
    uint32_t PlaySound(ZaltPlayParams playParams, PlayToken*& token, uint32_t tokenID, int64_t time, float fadeTime, bool isExempt);
    // Plays the request's cue without handing out a token; refuses everything while sounds are blocked.
    void Play(const ZaltPlayParams& playParams, int64_t time, float fadeTime, bool unloadExemption);
    // Stops the token's voice with the quick kill fade (an exempt voice of the global bank plays on),
    // returns the token to the pool and clears the caller's reference; nothing for a stale id.
    static void FreeToken(PlayToken*& tkn, uint32_t token);
    // FreeToken, only while the token's voice lives and carries that id.
    void KillSound(PlayToken*& token, uint32_t tokenID);
    void PauseSound(PlayToken*& token, uint32_t tokenID);
    void UnpauseSound(PlayToken*& token, uint32_t tokenID);
    // Stops every active voice playing the cue with the fade; an exempt one is released through its
    // token instead, and the search ends there.
    void StopSound(const std::string& cueName, float fadeTime);
    // An active voice plays the cue and is not stopping.
    bool isSoundPlaying(const ZaltPlayParams& perams) const;
    static bool IsExemptCue(std::string_view id);
    // The story event "exemptaudio": with exactly one word, every active voice playing that cue
    // (compared in lower case) joins the exemption list.
    void AddToExemptionList(const std::string& perams);
    bool IsExempt(const ZaltAudioVoice* voice) const;
    const std::vector<ZaltAudioVoice*>& activeVoices() const { return m_activeVoices; }
    size_t freeVoiceCount() const { return m_freeVoices.size(); }
    size_t freeTokenCount() const { return m_tokens.size(); }
    QuorvEngine::Entity* audioParent() const { return m_audioParent.get(); }

    // Returns a voice to the pool: reset, hidden under the voices' parent, its token released. An
    // exempt voice of the global bank only goes back under the parent and plays on.
    void FreeAudioVoice(ZaltAudioVoice* audio);
    // Frees the first active voice of the least important level below the request's; a Low request
    // frees nothing. True when a voice was freed.
    bool FreeLowerPriorityVoice(const ZaltPlayParams& perams);
    // The voice's cue is found in the "Global" or "E1PosterVO" categories.
    bool IsInGlobalBank(const ZaltAudioVoice* cue) const;
    // A new idle voice on its own inactive "AudioVoice" object under the voices' parent.
    ZaltAudioVoice* CreateNewVoice();
    static PlayToken* CreateNewToken();
    ZaltAudioVoice* setValues(uint32_t token, const ZaltPlayParams& perams, ZaltAudioVoice* voice);
    // The values a voice's source is reset to: no loop, priority 0, volume 1, pitch 1.
    void InitDefaults();
    bool DefLoop() const { return m_defLoop; }
    int32_t DefPriority() const { return m_defPriority; }
    float DefVolume() const { return m_defVolume; }
    float DefPitch() const { return m_defPitch; }

    // ---- voices by cue ----

    void setSelectorLabel(const std::string& cue, const std::string& selector, const std::string& label);
    // The first active voice playing the cue takes the next block (-1: the block it plays now, so it
    // repeats).
    void SetCueNextBlock(const std::string& cue, int32_t index);
    void SetCueNextBlock(ZaltAudioVoice* voice, int32_t index);
    // The block the voice's playback plays now; -1 when it is not block-sequenced.
    static int32_t GetNextBlockIndex(const ZaltAudioVoice* voice);
    // The sound-control parameter on every voice playing the cue in that sheet; both must be given.
    void setSoundSonvex(const std::string& cue, const std::string& sheet, const std::string& sonvexName, float value);
    // A sound-control parameter of a volume category; nothing for an empty name.
    void setCategorySonvex(const std::string& category, const std::string& sonvexName, float value);
    // The token's voice, while it carries tokenID, or every active voice of the cue (ignoring case).
    void SetSoundVolume(PlayToken* token, uint32_t tokenID, float volume);
    void SetSoundVolume(const std::string& cueName, float volume);
    // Every game variable of that name (exact), or of that id (low 16 bits), takes the value, or a
    // random one in 0..1 from the engine's seedable source.
    static void SetZaltGameVariable(std::string_view name, float value, bool random);
    static void SetZaltGameVariable(int32_t id, float value, bool random);
    // Every game variable back to 0.
    static void resetGlobalValues();

    // ---- audio data ----

    // Packaged folder + "/Audio/PC".
    static std::string GetActiveAudioDirectory();
    // The folders below the audio directory that hold cue sheets or other folders; none when the
    // audio directory was missing at set-up.
    const std::optional<std::vector<std::string>>& filePaths() const { return m_filePaths; }
    // Reads every name-tag table ("*.eb") below the folder, at any depth.
    void ProcessAllEBFiles(const std::string& folder);
    // One scrambled name-tag table: records of a tagged name and its plain name, each a 2-byte length
    // and UTF-8 text; a record that runs past the end ends the table. A tagged name keeps its first
    // plain name.
    void ProcessEbFile(const std::string& path);
    // The same over a table's bytes, unscrambled in place, into a lookup.
    static void ReadNameTags(std::vector<uint8_t>& bytes, std::unordered_map<std::string, std::string>& lookup);
    const std::unordered_map<std::string, std::string>& nameTagLookup() const { return m_nameTagLookup; }
    // Raised once the middleware's configuration file is registered.
    QuorvEngine::Event<> OnAcfRegister;
    bool ACFLoaded() const;
    // "Global" and the four poster voice-over folders.
    void LoadGlobalAudio();
    // Registers the cue sheets of an audio folder (found under the persistent "Audio" folder, or the
    // packaged one when the start-up copy was refused, its name compared without regard to case),
    // applying the DSP bus setting when one is named; with overridesDLC only the setting changes. Nothing for an empty folder or the current one. A sheet
    // that cannot be added ends the folder's load; with the in-game preview on, a persistent audio
    // tree that is missing turns the preview off and sets the service up afresh before one retry.
    void loadAll(const std::string& folder, const std::string& dsp, bool overridesDLC);
    // Registers one cue sheet (path without extension) under "folder/name" in the category its file
    // name gives; false for a sheet already added, one that does not load or a name that is no
    // category.
    bool InternalLoadCueSheet(const std::string& path);
    // The path part offset places from the end (1 is the last), mapped back when tagged ("_...");
    // none for a tagged name without an entry.
    std::optional<std::string> PathToSheetName(const std::string& path, int32_t offset) const;
    // The last offset parts of the path without extension, joined by "/".
    static std::string GetRelativePathName(const std::string& path, int32_t offset);
    static std::string getValidStreamingAssetsFilePath(const std::string& path);
    int32_t PathVarExists(const std::string& name) const;
    // Attaches a DSP bus setting when it differs from the attached one; always false.
    bool LoadDSPSetting(const std::string& name);
    // Zeroes the game variables, drops the sheets of every category but "Global" and the poster
    // voice-over ones, forgets the current project, empties the cue cache and, when a DSP bus setting
    // was attached, attaches "RedAroz".
    void unloadAll();
    const std::string& currentProject() const { return m_currentProject; }
    const std::string& currentAudioProject() const { return m_currentProject; }
    void ClearCurrentProject() { m_currentProject.clear(); }
    void RegisterDLCCueSheet(const std::string& folder, const std::string& mountName);
    const std::unordered_map<std::string, std::vector<std::string>>& dlcCueSheets() const { return m_dlcCueSheets; }
    // The middleware's loaded sheet of that name; none without a category table.
    const QuorvEngine::ZaltAtomCueSheet* CueSheetexists(const std::string& name) const;
    // The sheet names registered in a category; none for an unknown category.
    const std::vector<std::string>* GetcategoryCueSheets(const std::string& category) const;

    // Finds a cue: an empty category searches every loaded sheet; "folder/name" names one sheet (and
    // falls back to every sheet); a category searches its sheets in order, also for the cue plus
    // "_M"; an unknown category searches every sheet.
    ZaltAudioInfo Exists(const std::string& cueName, const std::string& cueCategory) const;
    ZaltAudioInfo ExistsInAnySheet(const std::string& cueName) const;
    ZaltAudioInfo ExistsInSheet(const std::string& cueName, const std::string& sheet) const;
    CueLookup FindCue(std::string_view cueName, std::string_view cueCategory) const;
    // The cue's information, fetched once per sheet and cue; all zero when not found.
    static const QuorvEngine::ZaltAtomCueInfo& GetCueInfo(const std::string& sheetName, const std::string& cueName);
    // Milliseconds; 0 when a name is empty or the cue is not found, negative for an endless cue.
    int64_t getLength(const std::string& cueName, const std::string& cueSheet) const;
    // Empties the cue cache (also done by unloadAll).
    static void ClearCueInfoCache();

    // Shows the authoring preview items; off unless the scene sets it.
    bool m_useInGamePreview = false;

    // ---- audio-wide controls ----

    // Volume categories of the middleware.
    static constexpr const char* MUSIC_CATEGORY = "Music";
    static constexpr const char* VO_CATEGORY = "VO";
    static constexpr const char* SFX_CATEGORY = "SFX";
    static constexpr const char* AMBIENT_VO = "Ambient";

    // Nothing when already paused; pauses every active voice (exempt ones only when asked: a spared
    // one loses its exemption) and, when asked, the sounds started from now on.
    void PauseAllSounds(bool PauseExemptList, bool pauseNewPlayedSounds);
    // Unpauses every active voice and clears the paused and pause-new-sounds flags.
    void UnpauseAllSounds();
    void PauseAllExempt();
    void UnpauseAllExempt();
    bool isPaused() const { return m_isPaused; }
    bool pausesNewSounds() const { return m_PauseNewlyPlayedSounds; }
    // Stops and frees every voice that is not exempt (with clearExempt the exempt list is emptied
    // first), releases every token, stops and resets every emitter, and refuses new sounds but the
    // exempt cues until startAllSounds. Exempt voices of the global bank play on.
    void StopAllSounds(bool clearExempt);
    // Lifts the block on new sounds.
    void startAllSounds();
    bool soundsBlocked() const { return m_blockSoundAlloc; }

    // Moves every playing sound forward by seconds (a skipped story), or every sound but the exempt
    // cues to a time (a fast-forwarded one); whole milliseconds, truncated.
    void AdvanceAllSounds(float seconds);
    void SetTimeAllSounds(float seconds);

    // Stops and replays the emitters that play on start and not by distance, and the rooms a story
    // event played, from a story time in seconds (negative taken as 0).
    void RestartEmitters(float seconds);
    void RestartRooms(float seconds);
    void RestartAmbienceAtTime(float seconds);
    void RestartAmbience() { RestartAmbienceAtTime(0.0f); }

    // The four volume settings; each applies master times its own to its category.
    float masterVolume() const { return m_MasterVol; }
    void SetMasterVolume(float volume);
    float MusicVolume() const { return m_musicVol; }
    void SetMusicVolume(float volume);
    float VoicesVolume() const { return m_voicesVol; }
    void SetVoicesVolume(float volume);
    float SFXVolume() const { return m_sfxVol; }
    void SetSFXVolume(float volume);
    // The volume a movie's sound is given.
    float MovieVolume() const { return m_musicVol * m_MasterVol; }
    // Game-mode listener: ambient voices are silent in cutscenes and follow the voice volume elsewhere.
    void muteAmbientVO(eGameMode current, eGameMode previous);

    // ---- the listener ----

    // The player character's head, heard from in free roam and in character camera mode.
    void registerCharatcerListener(QuorvEngine::Transform* head);
    void unregisterListenerTransform();
    QuorvEngine::Transform* mainCharacterListener() const { return m_mainCharacterListener.get(); }

    // Set by the scene's camera markers with the active story camera.
    eCameraMode cameraMode = eCameraMode::Camera;
    // The point emitters measure their ranges from: the camera (or head) moved along the camera's
    // forward direction by m_cameraListenerOffset.
    const QuorvEngine::Vector3& cameraListenerPosition() const { return m_cameraListenerPosition; }
    QuorvEngine::Vector3 m_cameraListenerPosition;
    float m_cameraListenerOffset = 0.0f;
    // The one middleware listener component, on the main camera; none when there was no camera.
    static inline QuorvEngine::Ref<QuorvEngine::ZaltAtomListener> s_listener;
    // Where the middleware hears from.
    const QuorvEngine::ZaltAtomEx3dListener* listener3D() const { return m_listener3D.get(); }

    // ---- emitters ----

    // Emitters whose voice a more important request took; replayed each frame until they play.
    const std::vector<QuorvEngine::Ref<ZaltAudioEmitter>>& emitterPriorityList() const { return m_EmitterPriorityList; }

protected:
    void Awake() override;
    // The voice sweep: dead voices are replaced, voices still sounding are stepped, the others go back
    // to the pool.
    void Update() override;
    void OnDestroy() override;

private:
    // A first-in first-out queue of pooled items that never allocates: each pool holds s_maxVoices.
    template <class T>
    class PoolQueue
    {
    public:
        bool empty() const { return m_count == 0; }
        size_t size() const { return m_count; }
        T* front() const { return m_items[m_head]; }
        T*& front() { return m_items[m_head]; }
        void pop_front()
        {
            m_head = (m_head + 1) % m_items.size();
            --m_count;
        }
        // False, and nothing queued, when the queue is full.
        bool push_back(T* item)
        {
            if (m_count == m_items.size())
                return false;
            m_items[(m_head + m_count) % m_items.size()] = item;
            ++m_count;
            return true;
        }
        bool contains(const T* item) const
        {
            for (size_t i = 0; i < m_count; ++i)
                if (m_items[(m_head + i) % m_items.size()] == item)
                    return true;
            return false;
        }
        void clear() { m_head = m_count = 0; }

    private:
        std::array<T*, s_maxVoices> m_items{};
        size_t m_head = 0;
        size_t m_count = 0;
    };

    struct SheetCategory
    {
        std::string name;
        std::vector<std::string> sheets;
    };

    void SetUpService();
    // Keeps one middleware listener, on the main camera, and makes the stand-alone 3D listener.
    void AttachListener();
    // The per-frame listener placement and the emitter retries.
    void UpdateListener();
    void RetryEmitters();
    void GetAllAudioFiles();
    // Adds the categories the table lacks; a set-up run again keeps the sheets already registered.
    void CreateSheetCategories();
    void StartMiddleware();
    // The preview retry of loadAll: preview off, the middleware's initialiser gone, the set-up again.
    void RestartWithoutPreview();
    enum class eSheetLoad
    {
        kRegistered,
        kAlreadyAdded,
        kNotAdded,
        kNoCategory,
    };
    eSheetLoad LoadCueSheet(const std::string& path);
    QuorvEngine::Routine CR_CopyAndLoadACF();
    // The front of the free queue; a dead one is replaced first.
    ZaltAudioVoice* TakeFreeVoice();
    void ReplaceVoice(ZaltAudioVoice* dead, ZaltAudioVoice* fresh);
    void RemoveExempt(const ZaltAudioVoice* voice);
    void ReleaseTokenOf(const ZaltAudioVoice* voice);
    SheetCategory* FindCategory(std::string_view name);
    const SheetCategory* FindCategory(std::string_view name) const;

    std::vector<ZaltAudioVoice*> m_activeVoices;
    std::vector<PlayToken*> m_activeTokens;
    std::vector<ZaltAudioVoice*> m_exemptAudio;
    PoolQueue<ZaltAudioVoice> m_freeVoices;
    PoolQueue<PlayToken> m_tokens;
    bool m_blockSoundAlloc = false;
    bool m_PauseNewlyPlayedSounds = false;
    QuorvEngine::Ref<QuorvEngine::Entity> m_audioParent;
    bool m_defLoop = false;
    int32_t m_defPriority = 0;
    float m_defVolume = 1.0f;
    float m_defPitch = 1.0f;
    float m_MasterVol = 1.0f;
    float m_musicVol = 1.0f;
    float m_voicesVol = 1.0f;
    float m_sfxVol = 1.0f;
    bool m_isPaused = false;
    QuorvEngine::Ref<QuorvEngine::Transform> m_mainCharacterListener;
    std::unique_ptr<QuorvEngine::ZaltAtomEx3dListener> m_listener3D;
    std::vector<QuorvEngine::Ref<ZaltAudioEmitter>> m_EmitterPriorityList;
    bool m_isService = false;

    // Owners of every voice and token made; the lists above only point into them.
    std::vector<std::unique_ptr<ZaltAudioVoice>> m_voices;
    std::vector<std::unique_ptr<PlayToken>> m_tokenPool;

    std::optional<std::vector<SheetCategory>> m_registeredSheets;
    std::optional<std::vector<std::string>> m_filePaths;
    std::unordered_map<std::string, std::vector<std::string>> m_dlcCueSheets;
    std::string m_currentProject;
    std::unordered_map<std::string, std::string> m_nameTagLookup;
    // The packaged audio tree, read in place when the start-up copy was refused (a link on its way,
    // where the copy would have landed, or a folder it could not make); empty while the persistent
    // copy serves.
    std::string m_refusedCopyRoot;
};
