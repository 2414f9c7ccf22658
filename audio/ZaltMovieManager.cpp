/*
 * Plays a queue of movies in turn on one mesh while the game is paused, with colour fades,
 * subtitles and an optional cue alongside. PlayQuad turns names into paths, and SetFiles gives the
 * front entry to a free player, which sits in the buffer list while it prepares. The frame step
 * makes the oldest buffered player current, starts it once it is ready, and at its end goes on to
 * the next or to HasEnded. An entry leaves the queue only when a player becomes current. The end
 * brings back the camera, the sounds and the running game.
 */
#include "audio/ZaltMovieManager.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <utility>

#include <fmt/format.h>

#include "audio/ZaltAudioVoice.h"
#include "camera/BrimorMainCamera.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/movie/ZaltMovieMaterial.h"
#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UIWidget.h"
#include "foundation/files/FileUtils.h"
#include "foundation/output/Output.h"
#include "frontend/EndOfEpisodeWindow.h"
#include "game/content/DLCManagerBase.h"
#include "game/master/GameMaster.h"
#include "screens/SubtitleWindow.h"
#include "ui/hub/BrimorUI.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/windows/CWindowManager.h"

using QuorvEngine::Color;
using QuorvEngine::Color32;
using QuorvEngine::Entity;
using QuorvEngine::Vector3;
using QuorvEngine::ZaltMovieMaterial;
using QuorvEngine::ZaltMoviePlayer;
using Status = QuorvEngine::ZaltMoviePlayer::Status;
using CommonTools::Output;

QUORV_REGISTER_TYPE(ZaltMovieManager, "ZaltMovieManager", QuorvEngine::Component)
{
    // The copy constructor lists the same settings, so one added here belongs there as well, or a
    // copy made from a template would start without it.
    type.Field("m_movieManagerParent", &ZaltMovieManager::m_movieManagerParent);
    type.Field("m_renderer", &ZaltMovieManager::m_renderer);
    type.Field("m_originalMaterial", &ZaltMovieManager::m_originalMaterial);
    type.Field("m_foregroundTween", &ZaltMovieManager::m_foregroundTween);
    type.Field("m_numberOfPlayers", &ZaltMovieManager::m_numberOfPlayers);
    type.Field("m_movieSize", &ZaltMovieManager::m_movieSize);
    type.Field("m_movieTransform", &ZaltMovieManager::m_movieTransform);
    type.Field("m_identifier", &ZaltMovieManager::m_identifier);
}

namespace {

// Fade seconds passed to PlaySound when a movie brings a cue; the longer time below goes to the
// voice's Stop in HasEnded.
constexpr float c_trackFadeSeconds = 0.25f;
constexpr float c_trackEndFadeSeconds = 1.0f;
// The overlay sits this far in front of the movie, and a subtitle this much further.
constexpr float c_overlayOffset = 3.0f;
constexpr float c_subtitleOffset = 5.0f;
const Color c_black(0.0f, 0.0f, 0.0f, 1.0f);

// A failed player counts as done, so that one bad movie moves the queue on instead of holding it
// up.
bool IsDone(Status status) { return status == Status::Stop || status == Status::PlayEnd || status == Status::Error; }

std::string Lower(std::string_view text)
{
    std::string out(text);
    // tolower is undefined for negative values, and a plain char with its high bit set can be
    // negative, so the byte passes through unsigned char first.
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Null without a game master or when that has no UI, so callers must test the result.
BrimorUI* Hub()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr ? master->m_brimorUI.get() : nullptr;
}

}  // namespace

ZaltMovieManager::ZaltMoviePeram::ZaltMoviePeram(std::string video, float fadeInTime, float fadeOutTime, Color32 colorIn,
                                                 Color32 colorOut, ZaltAudioManager::ZaltPlayParams playParams)
    : m_video(std::move(video)),
      m_FadeInTime(fadeInTime),
      m_FadeOutTime(fadeOutTime),
      m_colorIn(colorIn),
      m_colorOut(colorOut),
      m_optionalPlayPerams(std::move(playParams))
{
}

// A copy (of a template) takes the settings; players and queues come with its own initialisation.
ZaltMovieManager::ZaltMovieManager(const ZaltMovieManager& other)
    : Component(other),
      m_movieManagerParent(other.m_movieManagerParent),
      m_renderer(other.m_renderer),
      m_originalMaterial(other.m_originalMaterial),
      m_foregroundTween(other.m_foregroundTween),
      m_numberOfPlayers(other.m_numberOfPlayers),
      m_movieSize(other.m_movieSize),
      m_movieTransform(other.m_movieTransform),
      m_identifier(other.m_identifier)
{
}

ZaltMovieManager::~ZaltMovieManager() = default;

// Integer division drops the fraction: 30000 over 1001 gives 29 rather than 29.97, so a fade-out
// timed from it starts slightly later than the exact rate would have it.
uint32_t ZaltMovieManager::WholeFramesPerSecond(uint32_t numerator, uint32_t denominator)
{
    // A rate without a denominator is no rate: no fade-out is timed from it.
    return denominator == 0 ? 0u : numerator / denominator;
}

ZaltMovieMaterial* ZaltMovieManager::currentPlayer() const { return m_currentPlayer.get(); }

void ZaltMovieManager::SetCurrentPlayer(ZaltMovieMaterial* player)
{
    // The outgoing player goes back to the pool before the slot is overwritten, or it would be
    // lost for later movies. Setting the same player again leaves it running.
    if (m_currentPlayer && m_currentPlayer.get() != player)
        FreeCurrentPlayer();
    m_currentPlayer = player;
}

// ---- set-up ----

void ZaltMovieManager::Start()
{
    if (!m_initialized)
        Init();
}

void ZaltMovieManager::OnDestroy() { m_initialized = false; }

// Called by Start or by the first PlayQuad, whichever comes first, since a queue may arrive before
// Start. The renderer's material has to be read before the players are made, because CreatePlayer
// hands it to each of them.
void ZaltMovieManager::Init()
{
    m_initialized = true;
    // References that are already set win; the search through the children only fills the gaps.
    if (!m_movieManagerParent)
        m_movieManagerParent = entity()->GetComponentInChildren<QuorvEngine::UIWidget>(true);
    if (!m_renderer)
        m_renderer = entity()->GetComponentInChildren<QuorvEngine::MeshRenderer>(true);

    if (QuorvEngine::MeshRenderer* renderer = m_renderer.get())
    {
        renderer->transform()->SetLocalScale(m_movieSize);
        renderer->transform()->SetLocalPosition(m_movieTransform);
        m_originalMaterial = renderer->sharedMaterial();
    }
    else
        Output::ErrorMsg("ZaltMovieManager.Init: the movie player has no mesh renderer to show the movie on");

    for (int32_t i = 0; i < m_numberOfPlayers; ++i)
        CreatePlayer();

    m_bufferedPlayers.clear();
    if (Entity* overlay = OverlayNode())
        if (auto* renderer = overlay->GetComponent<QuorvEngine::MeshRenderer>())
            if (QuorvEngine::Material* material = renderer->material())
                material->SetColor("_Color", c_black);
    Resize();
}

void ZaltMovieManager::CreatePlayer()
{
    // The pool node is made on first need, and again should the reference have become empty.
    // Players live on entities of their own below it and start out free.
    if (!m_parentObject)
    {
        Entity* pool = Entity::Create("ZaltMoviePlayerPool", entity()->scene());
        pool->transform()->SetParent(transform(), false);
        pool->transform()->SetLocalPosition(Vector3(0.0f, 0.0f, 0.0f));
        m_parentObject = pool;
    }
    Entity* node = Entity::Create("MoviePlayer", entity()->scene());
    node->transform()->SetParent(m_parentObject->transform(), false);
    auto* player = node->AddComponent<ZaltMovieMaterial>();
    player->material = m_originalMaterial;
    player->player().SetSubtitleChannel(0);
    m_freeMoviePlayerPool.emplace_back(player);
}

Entity* ZaltMovieManager::OverlayNode() const
{
    QuorvEngine::TweenAlpha* tween = m_foregroundTween.get();
    return tween != nullptr ? tween->entity() : nullptr;
}

// The position field serves twice: the movie takes the parent's depth, then z is lowered for the
// overlay and stays that way. With a depth of 10 the movie sits at 10 and the overlay at 7, and
// SetSubtitle, which starts from the field, puts the speech label at 2.
void ZaltMovieManager::Resize()
{
    if (QuorvEngine::UIWidget* parent = m_movieManagerParent.get())
    {
        m_movieSize.x = static_cast<float>(parent->width());
        m_movieSize.y = static_cast<float>(parent->height());
        // Reading the depth afresh undoes the overlay offset that the previous call left in z.
        m_movieTransform.z = static_cast<float>(parent->depth());
    }
    if (QuorvEngine::MeshRenderer* renderer = m_renderer.get())
    {
        renderer->transform()->SetLocalScale(m_movieSize);
        renderer->transform()->SetLocalPosition(m_movieTransform);
    }
    m_movieTransform.z -= c_overlayOffset;
    if (Entity* overlay = OverlayNode())
    {
        overlay->transform()->SetLocalScale(m_movieSize);
        overlay->transform()->SetLocalPosition(m_movieTransform);
    }
}

// ---- accepting and starting a queue ----

bool ZaltMovieManager::PlayEp3Ending(MovieQueue* movies)
{
    // Set before the start so that HasEnded takes the branch that hands the audio track to the
    // ending window.
    m_isEp3End = true;
    return PlayQuad(movies, false);
}

// Returns true at once when a movie is already playing, leaving the new queue untouched, and false
// for a null or empty queue without calling the handlers. A queue that cannot be resolved or
// started does call them, so that a caller waiting for the end is not left waiting.
bool ZaltMovieManager::PlayQuad(MovieQueue* movies, bool canSkip)
{
    if (!m_initialized)
        Init();
    if (ZaltMovieMaterial* player = currentPlayer(); player != nullptr && player->player().status() == Status::Playing)
        return true;
    if (movies == nullptr || movies->empty())
        return false;

    Resize();
    m_canSkip = canSkip;
    if (QuorvEngine::TweenAlpha* tween = m_foregroundTween.get())
        tween->SetValue(1.0f);

    if (GetMoviePaths(movies))
    {
        if (PlayInternal())
        {
            if (QuorvEngine::TweenAlpha* tween = m_foregroundTween.get())
            {
                tween->PlayForward();
                tween->ResetToBeginning();
                tween->SetEnabled(false);
            }
            // The black hub fade hides the gap while the first player prepares, and LateUpdate
            // lifts it once the player is playing. The main camera stays off until HasEnded.
            HoldBlackFade(true);
            SetMainCameraEnabled(false);
            return true;
        }
        Output::ErrorMsg("ZaltMovieManager.PlayQuad: Failed to play movie, file does not exist or could not be found.");
    }
    if (!OnMovieFinished.Empty())
        OnMovieFinished.Invoke();
    return false;
}

// Moves the caller's entries into the manager's own list, so the caller need not keep its queue
// alive afterwards. One missing file refuses the whole queue: with A, B and C where B is missing,
// A and B have been taken, C is still with the caller, and m_currentMovies is as it was before.
bool ZaltMovieManager::GetMoviePaths(MovieQueue* movies)
{
    m_tempList.clear();
    while (!movies->empty())
    {
        ZaltMoviePeram entry = std::move(movies->front());
        movies->pop_front();
        std::string path = FindFile(entry.m_video);
        if (path.empty())
        {
            Output::ErrorMsg(entry.m_video + " was not found ");
            return false;
        }
        entry.m_video = std::move(path);
        m_tempList.push_back(std::move(entry));
    }
    m_currentMovies = &m_tempList;
    return true;
}

// Looks in the packaged folder, then in the persistent one, and asks the DLC manager to mount a
// package only when both lack the file. An empty result means not found. With no DLC manager to
// ask, the persistent path comes back untested.
std::string ZaltMovieManager::FindFile(const std::string& name)
{
    if (name.empty())
        return std::string();
    std::string packaged =
        FileUtils::PathCombine(QuorvEngine::Application::streamingAssetsPath() + c_RELATIVE_VIDEO_FOLDER, name);
    if (FileUtils::FileExists(packaged))
        return packaged;
    std::string persistent =
        FileUtils::PathCombine(QuorvEngine::Application::persistentDataPath() + c_RELATIVE_VIDEO_FOLDER, name);
    GameMaster* master = GameMaster::Instance();
    if (FileUtils::FileExists(persistent) || master == nullptr || !master->m_dlcManager)
        return persistent;
    std::string mounted = master->m_dlcManager->MountPackageFromName(name);
    if (!mounted.empty() && FileUtils::FileExists(mounted))
        return mounted;
    return std::string();
}

bool ZaltMovieManager::PlayInternal()
{
    if (QuorvEngine::UIWidget* parent = m_movieManagerParent.get())
        parent->entity()->SetActive(true);
    if (QuorvEngine::TweenAlpha* tween = m_foregroundTween.get())
        tween->ResetToBeginning();
    // The first player is set up before anything is paused, so a failure returns with the game
    // still running. For the same reason m_playing is set last: Update does nothing until then.
    if (!SetFiles())
        return false;
    if (GameMaster* master = GameMaster::Instance())
        if (!master->Paused())
        {
            // Taking the cause lets every sound play again; then only the exempt ones are let on.
            master->PauseGame(true, GameMaster::ePauseCause::kVideo, false);
            if (ZaltAudioManager* audio = ZaltAudioManager::s_audioManager)
            {
                audio->PauseAllSounds(true, false);
                audio->UnpauseAllExempt();
            }
        }
    m_playing = true;
    return true;
}

// ---- players ----

bool ZaltMovieManager::SetFiles()
{
    if (m_currentMovies == nullptr)
    {
        Output::ErrorMsg("Error in ZaltMovieManager.SetFiles - current movie list is null");
        return false;
    }
    // With no free player this simply returns false, and StepPlayback tries again on later frames
    // until one has been released.
    if (m_freeMoviePlayerPool.empty() || m_currentMovies->empty())
        return false;
    Player player = m_freeMoviePlayerPool.front();
    m_freeMoviePlayerPool.pop_front();
    // The entry is only read here and stays at the front; GetBufferedPlayer removes it when a
    // player becomes current.
    return prepareNext(player.get(), m_currentMovies->front());
}

bool ZaltMovieManager::prepareNext(ZaltMovieMaterial* player, const ZaltMoviePeram& entry)
{
    if (player == nullptr || entry.m_video.empty())
        return false;
    // SetFiles has already taken the player out of the pool, so a refused file must put it back.
    // On success the player joins the end of the buffer list and prepares while the current movie
    // is still playing.
    if (!player->player().SetFile(entry.m_video))
    {
        m_freeMoviePlayerPool.emplace_back(player);
        return false;
    }
    m_bufferedPlayers.emplace_back(player);
    player->player().Prepare();
    return true;
}

// Makes the oldest buffered player current, which also frees the one before it, and takes the
// front entry off the queue as m_currentPeram, so that fade and cue settings change together with
// the player. An empty queue gives default settings. True means that a list element was taken,
// even if its player no longer exists.
bool ZaltMovieManager::GetBufferedPlayer()
{
    if (m_bufferedPlayers.empty())
        return false;
    Player next = m_bufferedPlayers.front();
    m_bufferedPlayers.pop_front();
    SetCurrentPlayer(next.get());
    m_previousPeram = std::move(m_currentPeram);
    if (m_currentMovies != nullptr && !m_currentMovies->empty())
    {
        m_currentPeram = std::move(m_currentMovies->front());
        m_currentMovies->pop_front();
    }
    else
        m_currentPeram = ZaltMoviePeram();
    if (ZaltMovieMaterial* player = next.get())
    {
        // A newly made player arrives with channel 0 and one released by FreeCurrentPlayer with
        // -1; going through -1 gives both the same change to 0.
        player->player().SetSubtitleChannel(-1);
        player->player().SetSubtitleChannel(0);
    }
    return true;
}

// StepPlayback hands out no further entry while this is true. A player that is Ready has finished
// preparing and no longer counts.
bool ZaltMovieManager::PlayerIsBuffering() const
{
    for (const Player& player : m_bufferedPlayers)
        if (player)
        {
            Status status = player->player().status();
            if (status == Status::Dechead || status == Status::WaitPrep || status == Status::Prep)
                return true;
        }
    return false;
}

void ZaltMovieManager::FreeCurrentPlayer()
{
    // The slot is cleared first, and a player that is already gone is just forgotten instead of
    // being put into the pool as an empty reference.
    ZaltMovieMaterial* player = m_currentPlayer.get();
    m_currentPlayer = nullptr;
    if (player == nullptr)
        return;
    m_freeMoviePlayerPool.emplace_back(player);
    player->player().Stop();
    player->player().SetSubtitleChannel(-1);
}

void ZaltMovieManager::StopAndFreeAll()
{
    // Entries still in the queue are not touched here; Reset and Ep3HasEnded clear them after
    // Close.
    while (!m_bufferedPlayers.empty())
    {
        Player player = m_bufferedPlayers.front();
        m_bufferedPlayers.pop_front();
        if (player)
        {
            player->player().Stop();
            m_freeMoviePlayerPool.push_back(player);
        }
    }
    FreeCurrentPlayer();
}

// ---- the frame ----

void ZaltMovieManager::Update()
{
    if (!m_playing)
        return;
    // Picks up the first player of a queue. With a single player it also picks up the later ones,
    // because that path leaves the current slot empty until the next frame.
    if (!m_currentPlayer && !GetBufferedPlayer())
        return;
    // A failure is logged and goes no further, so it does not break the frame for the caller.
    // m_playing stays set, and the next frame tries again.
    try
    {
        StepPlayback();
    }
    catch (const std::exception& e)
    {
        QuorvEngine::Debug::LogError("Something happened");
        QuorvEngine::Debug::LogError(std::string("Message ") + e.what());
    }
    catch (...)
    {
        QuorvEngine::Debug::LogError("Something happened");
        QuorvEngine::Debug::LogError("Message unknown failure");
    }
}

void ZaltMovieManager::StepPlayback()
{
    // Prepares the next movie while the current one plays, to shorten the gap between them. With a
    // single player the pool is empty at this point, and the end branch further down does the work
    // instead.
    if (!PlayerIsBuffering() && m_currentMovies != nullptr && !m_currentMovies->empty())
        SetFiles();

    ZaltMovieMaterial* current = currentPlayer();
    if (current == nullptr)
        return;
    ZaltMoviePlayer& player = current->player();
    // The status is read anew for each test below, so a player started here can reach the playing
    // branch in the same frame.
    if (player.status() == Status::Ready)
        StartShowing(current);

    if (player.status() == Status::Playing)
    {
        // The view points into the player's buffer and is compared with the copy in m_subtitle, so
        // the window is updated only when the text changes, which includes becoming empty.
        std::span<const uint8_t> buffer = player.subtitleBuffer();
        std::string_view text(reinterpret_cast<const char*>(buffer.data()), buffer.size());
        if (text != m_subtitle)
            SetSubtitle(text);

        QuorvEngine::TweenAlpha* tween = m_foregroundTween.get();
        QuorvEngine::ZaltMovieInfo info;
        // An enabled tween means that a fade is under way, and it is left alone rather than
        // restarted on each frame.
        if (tween != nullptr && !tween->enabled() && player.GetMovieInfo(info))
        {
            const uint32_t fps = WholeFramesPerSecond(info.framerateN, info.framerateD);
            const int64_t framesLeft = static_cast<int64_t>(info.totalFrames) - player.frameNumber();
            // Starts the fade-out once fewer frames remain than it needs. For 0.5 seconds at a
            // whole rate of 29 the limit is 14.5, so it starts with 14 frames left. A fade time or
            // rate of 0 starts none while frames remain.
            if (m_currentPeram.m_FadeOutTime * static_cast<float>(fps) > static_cast<float>(framesLeft))
            {
                tween->SetDuration(m_currentPeram.m_FadeOutTime);
                SetFadeColor(m_currentPeram.m_colorOut);
                tween->PlayReverse();
                tween->ResetToBeginning();
                tween->SetEnabled(true);
            }
        }
    }

    if (!IsDone(player.status()))
        return;
    if (player.status() == Status::Error)
        QuorvEngine::Debug::LogError("ZaltMovieManager.Update: movie player error playing " + player.file());

    // The next player becomes current even if it is still preparing, as LateUpdate keeps the
    // screen covered until it plays. The fade is armed afterwards because GetBufferedPlayer has
    // just replaced m_currentPeram.
    if (!m_bufferedPlayers.empty())
    {
        GetBufferedPlayer();
        ArmFadeIn(m_currentPeram);
        return;
    }
    // A single player cannot prepare ahead: it has to be freed before SetFiles can find it in the
    // pool again.
    if (m_numberOfPlayers == 1 && m_currentMovies != nullptr && !m_currentMovies->empty())
    {
        FreeCurrentPlayer();
        SetFiles();
        // No player has become current yet, so the coming entry is still at the front of the queue
        // and m_currentPeram still describes the finished movie.
        ArmFadeIn(m_currentMovies->front());
        return;
    }
    HasEnded();
}

void ZaltMovieManager::StartShowing(ZaltMovieMaterial* current)
{
    ZaltMoviePlayer& player = current->player();
    Resize();
    ZaltAudioManager* audio = ZaltAudioManager::s_audioManager;
    if (audio != nullptr)
        player.SetVolume(audio->MovieVolume());
    player.Start();
    // Logs the bare file name. Without a slash find_last_of gives npos, and npos + 1 wraps to 0,
    // so the whole text is kept.
    Output::Msg(fmt::format("ZaltMovieManager: playing {}", player.file().substr(player.file().find_last_of('/') + 1)));
    if (QuorvEngine::TweenAlpha* tween = m_foregroundTween.get())
    {
        tween->PlayForward();
        tween->ResetToBeginning();
        tween->SetDuration(m_currentPeram.m_FadeInTime);
        SetFadeColor(m_currentPeram.m_colorIn);
        tween->Play(true);
    }
    if (QuorvEngine::MeshRenderer* renderer = m_renderer.get())
        renderer->SetEnabled(true);

    const ZaltAudioManager::ZaltPlayParams& cue = m_currentPeram.m_optionalPlayPerams;
    if (audio == nullptr)
        return;
    // A running track is left alone when the movie names no cue or the same one, so music named by
    // two movies in a row plays on without a restart. Only the newest track is remembered, and
    // that is the one HasEnded stops.
    ZaltAudioVoice* voice = m_currentAudioTrack != nullptr ? m_currentAudioTrack->GetVoice(m_currentAudioTrackID) : nullptr;
    if (m_currentAudioTrack != nullptr && !ZaltAudioVoice::isDonePlaying(voice))
    {
        // A different cue sounds alongside the one playing, which runs to its own end.
        if (!cue.ClipName.empty() && (voice == nullptr || cue.ClipName != voice->cueName()))
        {
            // A separate token variable is passed, so that the token of the track still playing is
            // not handed to the new sound.
            ZaltAudioManager::PlayToken* fresh = nullptr;
            m_currentAudioTrackID = audio->PlaySound(cue, fresh, 0, 0, c_trackFadeSeconds, false);
            m_currentAudioTrack = fresh;
        }
    }
    else if (!cue.ClipName.empty())
        m_currentAudioTrackID = audio->PlaySound(cue, m_currentAudioTrack, m_currentAudioTrackID, 0, c_trackFadeSeconds, false);
}

// Sets the fade-in up but leaves the tween disabled. StartShowing sets it going when the player is
// ready; enabled now, it would use up its time while there is no picture yet.
void ZaltMovieManager::ArmFadeIn(const ZaltMoviePeram& entry)
{
    QuorvEngine::TweenAlpha* tween = m_foregroundTween.get();
    if (tween == nullptr)
        return;
    tween->SetDuration(entry.m_FadeInTime);
    SetFadeColor(entry.m_colorIn);
    tween->PlayForward();
    tween->ResetToBeginning();
    tween->SetEnabled(false);
}

void ZaltMovieManager::LateUpdate()
{
    if (!m_playing)
        return;
    ZaltMovieMaterial* current = currentPlayer();
    if (current == nullptr || current->player().status() != Status::Playing)
    {
        // Keeps the screen covered until the player is playing. A movie with a fade-in holds the
        // overlay at 1, and one without it relies on the hub's black fade to cover the gap.
        if (m_currentPeram.m_FadeInTime > 0.0f)
        {
            if (QuorvEngine::TweenAlpha* tween = m_foregroundTween.get())
                tween->SetValue(1.0f);
        }
        else
            HoldBlackFade(true);
        Resize();
    }
    else if (m_internalBlackout)
        HoldBlackFade(false);
}

void ZaltMovieManager::SetFadeColor(Color32 color)
{
    Entity* overlay = OverlayNode();
    auto* renderer = overlay != nullptr ? overlay->GetComponent<QuorvEngine::MeshRenderer>() : nullptr;
    if (renderer == nullptr)
        return;
    // Bytes are scaled to the range 0 to 1, so 51 becomes 0.2. The given alpha is ignored and 1
    // used in its place, as the fading is the tween's work.
    if (QuorvEngine::Material* material = renderer->material())
        material->SetColor("_Color", Color(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, 1.0f));
}

void ZaltMovieManager::HoldBlackFade(bool hold)
{
    if (BrimorUI* hub = Hub())
        hub->UpdateFade(hold ? 1.0f : 0.0f, c_black);
    // Records that this manager holds the black fade, so that LateUpdate and Close lift it only if
    // it was set from here. It is kept even when there is no hub.
    m_internalBlackout = hold;
}

void ZaltMovieManager::SetMainCameraEnabled(bool enabled)
{
    if (QuorvEngine::Camera* camera = BrimorMainCamera::main())
        camera->SetEnabled(enabled);
}

// ---- the end ----

void ZaltMovieManager::HasEnded()
{
    SetMainCameraEnabled(true);
    if (ZaltAudioManager* audio = ZaltAudioManager::s_audioManager)
    {
        audio->RestartEmitters(0.0f);
        audio->RestartRooms(0.0f);
    }
    // The episode ending branches off here because its audio track must outlive the movie, while
    // the steps below stop and forget the track.
    if (m_isEp3End)
    {
        Ep3HasEnded();
        return;
    }
    SetSubtitle({});
    // The handlers hear of the end once the manager is idle again, and are dropped before they run: a
    // handler that starts the next queue (the story moving on to more video) gets this manager with
    // its player free, keeps its own subscription, and is not reset or un-paused by this end.
    MovieFinished finished = OnMovieFinished;
    // Has to come before Reset, which clears the token and the id needed to reach the voice.
    if (m_currentAudioTrack != nullptr)
        if (ZaltAudioVoice* voice = m_currentAudioTrack->GetVoice(m_currentAudioTrackID))
            voice->Stop(m_currentAudioTrackID, c_trackEndFadeSeconds);
    Reset();
    if (ZaltAudioManager* audio = ZaltAudioManager::s_audioManager)
        audio->UnpauseAllSounds();
    m_playing = false;
    if (GameMaster* master = GameMaster::Instance())
        master->PauseGame(false, GameMaster::ePauseCause::kVideo, false);
    if (!finished.Empty())
        finished.Invoke();
}

void ZaltMovieManager::Ep3HasEnded()
{
    SetSubtitle({});
    if (!OnMovieFinished.Empty())
        OnMovieFinished.Invoke();
    // Close rather than Reset, because the track and its id must still be set when they are passed
    // to the ending window below.
    Close();
    if (CWindowManager* windows = CWindowManager::WindowManager())
        if (auto* ending = windows->GetWindow<EndOfEpisodeWindow>(EndOfEpisodeWindow::c_windowName))
        {
            ending->OpenWindow(false);
            ending->Episode3Ending(m_currentAudioTrack, m_currentAudioTrackID);
        }
    m_playing = false;
    if (m_currentMovies != nullptr)
        m_currentMovies->clear();
    if (GameMaster* master = GameMaster::Instance())
        master->PauseGame(false, GameMaster::ePauseCause::kVideo, false);
    m_isEp3End = false;
}

// Drops the handlers too, so whoever wants to call them afterwards must copy them first, as
// HasEnded does. The list is emptied through m_currentMovies before that pointer is cleared.
void ZaltMovieManager::Reset()
{
    SetSubtitle({});
    Close();
    OnMovieFinished.Clear();
    m_currentAudioTrack = nullptr;
    m_currentAudioTrackID = 0;
    if (m_currentMovies != nullptr)
        m_currentMovies->clear();
    m_currentMovies = nullptr;
    if (QuorvEngine::TweenAlpha* tween = m_foregroundTween.get())
    {
        tween->PlayForward();
        tween->ResetToBeginning();
        tween->SetEnabled(false);
    }
    m_canSkip = false;
    m_isEp3End = false;
}

// Frees the players and takes the movie off the screen, but leaves the queue, the handlers and the
// audio track to the caller.
void ZaltMovieManager::Close()
{
    StopAndFreeAll();
    m_playing = false;
    if (CWindowManager* windows = CWindowManager::WindowManager())
        windows->CloseWindow("MovieWindow");
    if (m_internalBlackout)
        HoldBlackFade(false);
}

// ---- pause, focus and subtitles ----

void ZaltMovieManager::PauseQuad(bool pause)
{
    ZaltMovieMaterial* current = currentPlayer();
    if (current == nullptr)
        return;
    ZaltMoviePlayer& player = current->player();
    if (ZaltAudioManager* audio = ZaltAudioManager::s_audioManager)
    {
        // Fetched on each call, since the setting may have changed after the movie started.
        player.SetVolume(audio->MovieVolume());
        player.Update();
        if (pause)
            audio->PauseAllExempt();
        else
            audio->UnpauseAllExempt();
    }
    if (m_currentAudioTrack != nullptr)
        if (ZaltAudioVoice* voice = m_currentAudioTrack->GetVoice(m_currentAudioTrackID))
        {
            if (pause)
                voice->Pause(m_currentAudioTrackID);
            else
                voice->Unpause(m_currentAudioTrackID);
        }
    // The sounds above are paused or resumed whatever state the player is in. The player itself
    // and m_isPaused change only while it is Playing and only on a real change, so a second pause
    // in a row does not reach it.
    if (pause == m_isPaused || player.status() != Status::Playing)
        return;
    m_isPaused = pause;
    player.Pause(pause);
    if (QuorvEngine::UIWidget* parent = m_movieManagerParent.get())
        parent->entity()->SetActive(!pause);
}

void ZaltMovieManager::OnApplicationFocus(bool hasFocus)
{
    ZaltAudioManager* audio = ZaltAudioManager::s_audioManager;
    if (audio == nullptr)
        return;
    Output::Msg(fmt::format("Gained Outside Define setting volume {}", audio->MovieVolume()));
    ZaltMovieMaterial* current = currentPlayer();
    if (current == nullptr)
        return;
    // Losing focus mutes the movie without pausing it. On return the volume comes from the audio
    // manager again, not from a saved value.
    if (hasFocus)
    {
        current->player().SetVolume(audio->MovieVolume());
        Output::Msg(fmt::format("Gained Focus setting volume {}", audio->MovieVolume()));
    }
    else
    {
        Output::Msg("Lost Focus setting volume 0");
        current->player().SetVolume(0.0f);
    }
    current->player().Update();
}

void ZaltMovieManager::SetSubtitle(std::string_view text)
{
    // The text is copied first because it may be a view into the player's buffer. This also
    // happens when there is no window, or StepPlayback would take the same text for new on each
    // frame.
    m_subtitle.assign(text);
    if (!m_subtitle.empty())
        Output::Msg("ZaltMovieManager: subtitle " + m_subtitle);
    CWindowManager* windows = CWindowManager::WindowManager();
    if (windows == nullptr)
        return;
    // The window is looked up once and kept, and looked up again only if the reference is empty.
    if (!m_subtitleWindow)
        m_subtitleWindow = windows->GetWindow<SubtitleWindow>(SubtitleWindow::c_windowName);
    SubtitleWindow* window = m_subtitleWindow.get();
    if (window == nullptr)
        return;
    window->ForceOverrideSubtitle(m_subtitle);
    if (!m_subtitle.empty())
        if (OmbrelUiLabel* speech = window->m_speech.get())
        {
            const Vector3 own = window->transform()->localPosition();
            speech->transform()->SetLocalPosition(Vector3(own.x, own.y, m_movieTransform.z - c_subtitleOffset));
        }
}

// ---- the file test for trailer buttons ----

bool ZaltMovieManager::FileExists(const std::string& path)
{
    // Tries the path as given, then searches the packaged folder and its subfolders for a .usm
    // file whose path contains it, ignoring case: "intro" matches "Intro_EN.usm". This is a wider
    // test than that of FindFile, which joins the exact name to the folder.
    QuorvEngine::Debug::Log("Checking Videos: FileExits npath " + path);
    if (FileUtils::FileExists(path))
        return true;
    const std::string folder = QuorvEngine::Application::streamingAssetsPath() + c_RELATIVE_VIDEO_FOLDER;
    QuorvEngine::Debug::Log("Checking Videos: FileExits streaming assets path " + folder);
    if (!FileUtils::DirectoryExists(folder))
        return false;
    const std::string wanted = Lower(path);
    for (const std::string& file : FileUtils::DirectoryGetFiles(folder, "*.usm", SearchOption::AllDirectories))
        if (Lower(file).find(wanted) != std::string::npos)
        {
            QuorvEngine::Debug::Log("Checking Videos: FileExits streaming assets path found " + folder);
            return true;
        }
    return false;
}
