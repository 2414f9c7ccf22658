/*
 * Runs a credits roll from the loading of its bundle to the release of everything it used. An
 * episode's entry point opens the window, asks for the bundle, builds the rows and starts the
 * music; the bundle's handler then turns the credit lines into a queue of blocks. Update moves
 * blocks from that queue onto free rows and takes a row back once its end has risen past the queue
 * entity. A row sits in one of two deques, parked or active, and moves between them as it is
 * reused. Closing the window leads to EndRoll, which tells the listeners first and cleans up
 * afterwards.
 */
#include "frontend/CreditsUI.h"

#include <fmt/format.h>

#include <any>
#include <cmath>

#include "engine/assets/AssetBundle.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/assets/Resources.h"
#include "engine/core/Transform.h"
#include "engine/core/Utf8Append.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UIFont.h"
#include "foundation/output/Output.h"
#include "foundation/util/CallRecorder.h"
#include "game/assets/CLoadedAsset.h"
#include "game/assets/SimpleBundleLoader.h"
#include "game/levels/MenuLevel.h"
#include "game/master/GameMaster.h"
#include "audio/ZaltAudioVoice.h"
#include "screens/UserInformWindow.h"
#include "story/GraphManager.h"
#include "storydata/BrimorCreditsObject.h"
#include "storydata/CreditsGroup.h"
#include "storydata/SceneProject.h"
#include "ui/input/InputManager.h"
#include "foundation/text/OmbrelLanguage.h"
#include "ui/widgets/CreditsObject.h"
#include "ui/windows/CWindowManager.h"

using BrimorData::BrimorCreditsObject;
using QuorvEngine::Entity;

// Publishes two tuning values, which Update passes on to the rows when they change, and two
// container entities, which Awake creates itself when they are unset.
QUORV_REGISTER_TYPE(CreditsUI, "CreditsUI", CModalWindow)
{
    type.Field("m_creditSpeed", &CreditsUI::m_creditSpeed);
    type.Field("m_creditsOffset", &CreditsUI::m_creditsOffset);
    type.Field("m_UIQueue", &CreditsUI::m_UIQueue);
    type.Field("m_UIActive", &CreditsUI::m_UIActive);
}

namespace {

// The next code point of UTF-8 text at offset, advancing it; a broken byte stands for itself.
char32_t NextCodePoint(const std::string& text, size_t& offset)
{
    // Plain char may be signed; without the cast a byte such as 0xC3 would compare as negative and
    // pass for ASCII.
    const auto byte = [&text](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(offset);
    // The high bits of the lead byte give the length: 0xC3 >> 5 is 6, so two bytes; 0xE2 >> 4 is
    // 0xE, so three. A stray continuation byte such as 0x80 matches none of them and counts as
    // one.
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    // A sequence cut off by the end of the text is read as a single byte, which keeps the loop
    // below inside the string.
    if (offset + length > text.size())
        length = 1;
    char32_t cp = length == 1 ? lead : length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
    for (size_t i = 1; i < length; ++i)
    {
        // On a bad continuation byte only the lead is consumed, so the next call decodes that byte
        // afresh and no valid character after it is lost.
        if ((byte(offset + i) & 0xC0) != 0x80)
        {
            length = 1;
            cp = lead;
            break;
        }
        // Each continuation byte adds six bits: C3 A9 starts as 3, and 3 << 6 | 0x29 gives 233,
        // which is U+00E9.
        cp = (cp << 6) | (byte(offset + i) & 0x3F);
    }
    offset += length;
    return cp;
}

bool IsSpacing(char32_t cp) { return cp == U'\t' || cp == U'\n' || cp == U'\r' || cp == U' '; }

// Names what PrepareAudio loads. Only the fourth episode has a folder name that differs from its
// cue; any number outside 1 to 3 is treated as the fourth.
const char* CreditsFolder(int32_t episode)
{
    switch (episode)
    {
    case 1: return ZaltAudioManager::E1_CREDITS;
    case 2: return ZaltAudioManager::E2_CREDITS;
    case 3: return ZaltAudioManager::E3_CREDITS;
    default: return ZaltAudioManager::E4_CREDITS_BANK;
    }
}

const char* CreditsCue(int32_t episode)
{
    switch (episode)
    {
    case 1: return ZaltAudioManager::E1_CREDITS;
    case 2: return ZaltAudioManager::E2_CREDITS;
    case 3: return ZaltAudioManager::E3_CREDITS;
    default: return ZaltAudioManager::E4_CREDITS;
    }
}

}  // namespace

// Works in two passes: the first only looks and stops at the first missing glyph, so a complete
// text is returned without being rebuilt. With é missing, "aéb" becomes "a{{é}}b". A null font
// skips the check.
std::string CreditsUI::CheckGlyphs(const std::string& text, const QuorvEngine::UIFont* font)
{
    if (font == nullptr || text.empty())
        return text;
    bool complete = true;
    for (size_t at = 0; at < text.size() && complete;)
    {
        const char32_t cp = NextCodePoint(text, at);
        complete = IsSpacing(cp) || font->GetGlyph(static_cast<uint32_t>(cp)) != nullptr;
    }
    if (complete)
        return text;
    std::string marked;
    marked.reserve(text.size() + 8);
    for (size_t at = 0; at < text.size();)
    {
        const size_t start = at;
        const char32_t cp = NextCodePoint(text, at);
        if (IsSpacing(cp) || font->GetGlyph(static_cast<uint32_t>(cp)) != nullptr)
        {
            // Copies the source bytes between the two offsets, so a character the font has is
            // passed on exactly as it was written.
            marked.append(text, start, at - start);
            continue;
        }
        std::string character;
        QuorvEngine::AppendUtf8(character, cp);
        marked += "{{" + character + "}}";
        CommonTools::Output::Msg(fmt::format("This key does not exist {} keycode {}", character, static_cast<uint32_t>(cp)));
    }
    return marked;
}

// Groups lines by type. Header "A", title "B", bodies "c" and "d" give three blocks: an empty one
// closed by the header, one with "A", and one with "B" over "c\nd". Null lines are skipped. Blocks
// own their texts but only borrow their textures, so they must not outlive the bundle.
std::deque<CreditsUI::Credit> CreditsUI::BuildBlocks(const std::vector<BrimorCreditsObject*>& lines,
                                                     const std::vector<QuorvEngine::Texture2D*>& textures)
{
    std::deque<Credit> blocks;
    Credit current;
    const auto close = [&blocks, &current] {
        blocks.push_back(std::move(current));
        // The moved-from strings have no specified content, so the running block is replaced by a
        // fresh one before more lines go in.
        current = Credit();
    };
    for (const BrimorCreditsObject* line : lines)
    {
        if (line == nullptr)
            continue;
        switch (line->m_creditsType)
        {
        case BrimorCreditsObject::CreditType::kHeader:
            close();
            current.Header = CheckGlyphs(line->text, CreditsObject::s_HeaderFont.get());
            break;
        case BrimorCreditsObject::CreditType::kSubheader:
            close();
            current.Header2 = CheckGlyphs(line->text, CreditsObject::s_SubHeaderFont.get());
            break;
        case BrimorCreditsObject::CreditType::kTitle:
            // Body text alone does not close the block: a title that follows only body lines joins
            // them in the same block.
            if (!current.Header.empty() || !current.Header2.empty() || !current.Title.empty())
                close();
            current.Title = CheckGlyphs(line->text, CreditsObject::s_TitleFont.get());
            break;
        case BrimorCreditsObject::CreditType::kBody:
            if (!current.BodyText.empty())
                current.BodyText += '\n';
            current.BodyText += CheckGlyphs(line->text, CreditsObject::s_BodyFont.get());
            break;
        case BrimorCreditsObject::CreditType::kImage:
            // An image shares the block of the text before it and then closes it. When no texture
            // has the name, the picture stays null and the block is closed all the same.
            current.CreditImage = nullptr;
            for (QuorvEngine::Texture2D* texture : textures)
                if (texture != nullptr && texture->name() == line->text)
                {
                    current.CreditImage = texture;
                    break;
                }
            close();
            break;
        }
    }
    // The last block has no following line to close it. It is added even when empty, so the result
    // holds at least one block.
    blocks.push_back(std::move(current));
    return blocks;
}

void CreditsUI::Awake()
{
    CModalWindow::Awake();
    m_blockPause = true;
    if (!m_UIQueue)
    {
        Entity* queue = Entity::Create("CreditsQueue", entity()->scene());
        queue->transform()->SetParent(transform(), false);
        m_UIQueue = queue;
    }
    if (!m_UIActive)
    {
        Entity* active = Entity::Create("CreditsActive", entity()->scene());
        active->transform()->SetParent(transform(), false);
        m_UIActive = active;
    }
}

void CreditsUI::OnDestroy()
{
    // Comes before the containers go, because it reaches the rows parented under them through raw
    // pointers.
    CleanUp();
    if (Entity* queue = m_UIQueue.get())
        QuorvEngine::Destroy(queue);
    if (Entity* active = m_UIActive.get())
        QuorvEngine::Destroy(active);
    m_UIQueue = nullptr;
    m_UIActive = nullptr;
    CModalWindow::OnDestroy();
}

void CreditsUI::StartRoll(int32_t episode)
{
    CallRecorder::Record(fmt::format("CreditsUI.Episode{}Selected", episode));
    if (!PrepareAudio(episode))
        return;
    PlayCreditsMusic(episode);
}

// The window is opened before audio is looked for, so a missing audio manager costs only the
// music: false then keeps the callers from playing a cue while the roll goes on.
bool CreditsUI::PrepareAudio(int32_t episode)
{
    if (!SetupWindow())
        return false;
    ZaltAudioManager* audio = ZaltAudioManager::Singleton();
    if (audio == nullptr)
        return false;
    audio->startAllSounds();
    // Silences what was playing before the credits. Episode3End lifts this for the ending song
    // alone, EndRoll for everything.
    audio->PauseAllSounds(false, false);
    audio->loadAll(CreditsFolder(episode), "", false);
    return true;
}

// Fills the parameters afresh for each start. The clip name is kept in the member because EndRoll
// stops the music by that name and skips the stop when it is empty.
void CreditsUI::PlayCreditsMusic(int32_t episode)
{
    ZaltAudioManager* audio = ZaltAudioManager::Singleton();
    if (audio == nullptr)
        return;
    m_creditsPerams = ZaltAudioManager::ZaltPlayParams();
    m_creditsPerams.ClipName = CreditsCue(episode);
    m_creditsPerams.cueSheet = CreditsCue(episode);
    m_creditsPerams.Priority = ZaltAudioManager::ePriorityLevel::High;
    m_creditsTokenID = audio->PlaySound(m_creditsPerams, m_creditsToken, m_creditsTokenID, 0, c_musicFade, false);
}

void CreditsUI::Episode3End(ZaltAudioManager::PlayToken* token, uint32_t tokenID)
{
    CallRecorder::Record("CreditsUI.Episode3End");
    if (!PrepareAudio(3))
        return;
    ZaltAudioVoice* voice = token != nullptr ? token->GetVoice(tokenID) : nullptr;
    // With no voice left to wait for, the credits music starts at once.
    if (voice == nullptr)
    {
        PlayCreditsMusic(3);
        return;
    }
    // PrepareAudio has just paused all sounds, the ending song among them; it has to run again or
    // the wait would not see it finish.
    if (ZaltAudioManager* audio = ZaltAudioManager::Singleton())
        audio->UnpauseSound(token, tokenID);
    StartCoroutine(WaitForEndingSong(token, tokenID));
}

// Checks once per frame whether the token still has a voice for this id. The token is kept as a
// raw pointer between frames, so it has to stay alive until the wait is over.
QuorvEngine::Routine CreditsUI::WaitForEndingSong(ZaltAudioManager::PlayToken* token, uint32_t tokenID)
{
    while (token != nullptr && token->GetVoice(tokenID) != nullptr)
        co_await QuorvEngine::NextFrame{};
    // The roll may have ended during the wait; starting the music then would leave it playing with
    // no roll to stop it.
    if (m_creditsRolling)
        PlayCreditsMusic(3);
}

bool CreditsUI::SetupWindow()
{
    // Gives "Credits/ep1credits.dpf_ex.bytes", whichever episode was chosen.
    const std::string bundle = std::string(c_creditsBundle) + std::string(c_bundlePostfix);
    if (!SimpleBundleLoader::FileExists(bundle, false, true))
    {
        CommonTools::Output::Msg(fmt::format("CreditsUI: no credits bundle {}", bundle));
        CloseWindow();
        // Called directly because _Close skips EndRoll when nothing is rolling or loaded, and
        // listeners waiting for the end must still be told.
        EndRoll();
        return false;
    }
    SimpleBundleLoader::LoadDLCBundle(
        bundle, [this](QuorvEngine::AssetBundle* loaded, const std::any&) { return OnCreditsLoaded(loaded); }, std::any());
    CreatePool();
    // Set before the window opens: an Update that finds no roll and no active rows closes the
    // window again.
    m_creditsRolling = true;
    OpenWindow(false);
    entity()->SetActive(true);
    return true;
}

// Does nothing while rows exist in either deque, so a repeated start adds no second set. Without
// the row template the pool stays empty, and Update closes the window once the data has loaded.
void CreditsUI::CreatePool()
{
    if (!m_creditObjectPrefabsPool.empty() || !m_activeCreditObjectPrefabs.empty())
        return;
    const Entity* source = QuorvEngine::Resources::Load<Entity>(c_rowTemplate);
    if (source == nullptr)
    {
        CommonTools::Output::Msg(fmt::format("CreditsUI: no row template {}", c_rowTemplate));
        return;
    }
    QuorvEngine::Transform* parked = m_UIQueue ? m_UIQueue->transform() : transform();
    for (int32_t i = 0; i < m_creditBufferSize; ++i)
    {
        Entity* copy = QuorvEngine::Instantiate(source, parked, false);
        if (copy == nullptr)
            continue;
        copy->SetName(fmt::format("Credits{}", i));
        // A copy without the row component is left out, so the pool can hold fewer rows than
        // m_creditBufferSize.
        if (auto* row = copy->GetComponent<CreditsObject>())
            m_creditObjectPrefabsPool.push_back(row);
    }
}

// Sorts the bundle's assets into textures and one data object, reads the project from that object
// and builds the blocks. Only a null bundle gives false; a bundle without usable credits gives
// true but leaves m_dataLoaded unset.
bool CreditsUI::OnCreditsLoaded(QuorvEngine::AssetBundle* bundle)
{
    if (bundle == nullptr)
        return false;
    // Stored before anything is read, so CleanUp unloads the bundle even when the steps below find
    // no credits.
    m_creditsBundleObject = bundle;
    m_textures.clear();
    QuorvEngine::Object* data = nullptr;
    for (QuorvEngine::Object* asset : bundle->LoadAllAssets())
    {
        if (auto* texture = dynamic_cast<QuorvEngine::Texture2D*>(asset))
            m_textures.push_back(texture);
        else if (asset != nullptr)
            data = asset;
    }
    m_creditsProject.reset();
    m_currentCreditsGroup = nullptr;
    m_BrimorCreditObjects.clear();
    if (data != nullptr)
    {
        std::unique_ptr<QuorvEngine::Reflected> read = CLoadedAsset::DeserializeProto(CLoadedAsset::Contents(QuorvEngine::Ref<QuorvEngine::Object>(data)));
        if (auto* project = dynamic_cast<PlotloomData::SceneProject*>(read.get()))
        {
            // Ownership passes to m_creditsProject only after the cast has succeeded; a result of
            // another type is still freed by the unique_ptr.
            read.release();
            m_creditsProject.reset(project);
            m_currentCreditsGroup = static_cast<BrimorData::CreditsGroup*>(project->GetChildRecursive(BrimorData::CreditsGroup::StaticType()));
        }
    }
    if (m_currentCreditsGroup == nullptr)
    {
        CommonTools::Output::Msg("CreditsUI: the credits bundle holds no credits list");
        return true;
    }
    // The lines belong to the project, so this list is valid only as long as m_creditsProject is
    // held.
    m_currentCreditsGroup->GetChildrenOfType(m_BrimorCreditObjects);
    if (m_BrimorCreditObjects.empty())
    {
        CommonTools::Output::Msg("CreditsUI: the credits list has no lines");
        return true;
    }
    m_Credits = BuildBlocks(m_BrimorCreditObjects, m_textures);
    // Set last, since Update starts to take blocks as soon as it sees this flag.
    m_dataLoaded = true;
    CommonTools::Output::Msg(fmt::format("CreditsUI: {} credit blocks", m_Credits.size()));
    return true;
}

void CreditsUI::OnOpen()
{
    CModalWindow::OnOpen();
    MenuLevel::SetMenuSceneVisible(false);
}

void CreditsUI::_Close()
{
    CModalWindow::_Close();
    MenuLevel::SetMenuSceneVisible(true);
    // A window closed without a roll has nothing to end, so its listeners are not told. Any one of
    // the three signs is enough, as loading may have got only part of the way.
    if (m_creditsRolling || m_dataLoaded || m_creditsBundleObject != nullptr)
        EndRoll();
}

// The guard stops re-entry: a listener that closes the window from OnDoneScrolling comes back here
// through _Close and must not end the roll twice.
void CreditsUI::EndRoll()
{
    if (m_ending)
        return;
    m_ending = true;
    m_creditsRolling = false;
    m_endCredits = false;
    ZaltAudioManager* audio = ZaltAudioManager::Singleton();
    if (audio != nullptr && !m_creditsPerams.ClipName.empty())
        audio->StopSound(m_creditsPerams.ClipName, c_musicFade);
    if (audio != nullptr)
        audio->UnpauseAllSounds();
    CommonTools::Output::Msg("CreditsUI: roll ended");
    // Has to come before CleanUp, which drops the listeners.
    OnDoneScrolling.Invoke();
    CleanUp();
    if (audio != nullptr)
        audio->unloadAll();
    m_ending = false;
}

// Can be called repeatedly, since each step leaves its member empty or null. Both deques are
// walked, because rows still on screen are in the active one.
void CreditsUI::CleanUp()
{
    OnDoneScrolling.Clear();
    m_lastAdded = nullptr;
    if (m_creditsBundleObject != nullptr)
    {
        m_creditsBundleObject->Unload(true);
        m_creditsBundleObject = nullptr;
    }
    // The lines and the group point into the project, so these pointers are dropped before the
    // project is released.
    m_BrimorCreditObjects.clear();
    m_currentCreditsGroup = nullptr;
    m_creditsProject.reset();
    m_textures.clear();
    m_Credits.clear();
    m_dataLoaded = false;
    for (CreditsObject* row : m_creditObjectPrefabsPool)
        if (row != nullptr)
            QuorvEngine::Destroy(row->entity());
    for (CreditsObject* row : m_activeCreditObjectPrefabs)
        if (row != nullptr)
            QuorvEngine::Destroy(row->entity());
    m_creditObjectPrefabsPool.clear();
    m_activeCreditObjectPrefabs.clear();
}

// Puts up at most one block per call. With 20 rows and 50 blocks, the first 20 frames fill the
// rows if none has left yet; after that a block waits until a row comes back to the pool.
void CreditsUI::ShowNextBlock()
{
    if (m_Credits.empty() || m_creditObjectPrefabsPool.empty())
        return;
    CreditsObject* row = m_creditObjectPrefabsPool.front();
    m_creditObjectPrefabsPool.pop_front();
    const Credit& block = m_Credits.front();
    m_activeCreditObjectPrefabs.push_back(row);
    QuorvEngine::Transform* scroll = m_UIActive ? m_UIActive->transform() : transform();
    // The row also receives the entity of the row added before it, or null for the first. The
    // block is a reference to the front of the queue, so it is popped only after this call.
    row->activate(scroll, block.Header, block.Header2, block.Title, block.BodyText, block.CreditImage,
                  m_lastAdded != nullptr ? m_lastAdded->entity() : nullptr);
    m_lastAdded = row;
    m_Credits.pop_front();
}

// Handles one frame: tuning values, then input, then rows. Each path that closes the window
// returns at once or is the last step, because closing empties the deques used here.
void CreditsUI::Update()
{
    // The remembered values start at -1, so the first frame passes on the defaults 0.3 and 0;
    // after that only a change is written to the statics the rows share.
    if (m_creditSpeed != m_lastCreditSpeed)
    {
        CreditsObject::s_CreditsSpeed = m_creditSpeed;
        m_lastCreditSpeed = m_creditSpeed;
    }
    if (m_creditsOffset != m_lastCreditOffset)
    {
        CreditsObject::s_offset = m_creditsOffset;
        m_lastCreditOffset = m_creditsOffset;
    }
    GameMaster* master = GameMaster::Instance();
    if (m_accepting && master != nullptr && master->m_inputManager)
    {
        const InputManager& input = *master->m_inputManager;
        // Ends the roll on the back input or on the request that the hint's callback left in
        // m_endCredits. Neither counts before the data has loaded.
        if ((input.GetInputState(eGameInput::kZenMomentBack) == eInputState::kDown || m_endCredits) && m_dataLoaded)
        {
            CloseWindow();
            UserInformWindow::Clear();
            // The close ended the roll and cleaned up: nothing of this frame's rows is left to walk.
            return;
        }
        // Any other key, or a trigger moved beyond 0.1 either way, only brings up the exit hint; a
        // hint already on screen has its text updated.
        if ((std::fabs(input.GetAxis(eGameInput::kZenAxisTriggers)) > 0.1f || input.GetInputState(eGameInput::kAny) == eInputState::kDown) &&
            m_dataLoaded)
        {
            const std::string& hint = OmbrelLanguage::Get("GLOBAL_UI_EXIT");
            if (UserInformWindow::InformMessageRunning())
                UserInformWindow::UpdateInformMessage(hint);
            else
                UserInformWindow::ShowInformMessage(hint, c_exitHintSeconds,
                                                    master->m_graphManager ? master->m_graphManager->CurrentGraphNode() : nullptr,
                                                    eGameInput::kSkipCutscene, [this] { EndCredits(); });
        }
    }
    // With no roll running, one leftover row is parked per frame, so three rows take three frames
    // and the window closes in the third.
    if (!m_creditsRolling)
    {
        if (!m_activeCreditObjectPrefabs.empty())
        {
            CreditsObject* row = m_activeCreditObjectPrefabs.front();
            m_activeCreditObjectPrefabs.pop_front();
            row->deactivate(m_UIQueue ? m_UIQueue->transform() : transform());
            m_creditObjectPrefabsPool.push_back(row);
        }
        if (m_activeCreditObjectPrefabs.empty())
        {
            m_lastAdded = nullptr;
            CloseWindow();
        }
        return;
    }
    if (!m_dataLoaded)
        return;
    ShowNextBlock();
    // Still no active row after the attempt to add one means that no block or no row was
    // available, so there is nothing to scroll.
    if (m_activeCreditObjectPrefabs.empty())
    {
        CloseWindow();
        return;
    }
    // Rows are added in order, so the front one is the first to leave and the only one that needs
    // checking.
    CreditsObject* oldest = m_activeCreditObjectPrefabs.front();
    const float top = m_UIQueue ? m_UIQueue->transform()->position().y : transform()->position().y;
    Entity* end = oldest->getEnd();
    const float oldestEnd = end != nullptr ? end->transform()->position().y : oldest->transform()->position().y;
    // Height grows upwards: with the queue at 1.0, an end at 0.98 keeps the row and one at 1.01
    // sends it back to the pool.
    if (oldestEnd > top)
    {
        m_activeCreditObjectPrefabs.pop_front();
        oldest->deactivate(m_UIQueue ? m_UIQueue->transform() : transform());
        m_creditObjectPrefabsPool.push_back(oldest);
        if (m_activeCreditObjectPrefabs.empty())
        {
            m_lastAdded = nullptr;
            CloseWindow();
        }
    }
}
