#include "ui/windows/LoadingWindow.h"

#include <algorithm>
#include <cctype>
#include <iterator>

#include "audio/ZaltAudioManager.h"
#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/output/Output.h"
#include "foundation/text/OmbrelLanguage.h"
#include "game/catalogue/GameDataManager.h"
#include "game/master/GameMaster.h"
#include "game/master/GameModeManager.h"
#include "story/GraphManager.h"
#include "storydata/HintObject.h"
#include "storydata/LevelObject.h"
#include "storydata/SceneProject.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/windows/CWindowManager.h"

QUORV_REGISTER_TYPE(LoadingWindow, "LoadingWindow", CModalWindow)
{
    type.Field("m_episodeObjects", &LoadingWindow::m_episodeObjects);
    type.Field("m_hintLabel", &LoadingWindow::m_hintLabel);
}

namespace {

constexpr std::string_view c_subtitleWindow = "SubtitleWindow";

// The subtitle window hides its text while the loading window is open; it re-decides on this message.
void UpdateShowSubtitles()
{
    const CWindowManager* windows = CWindowManager::Singleton();
    if (CWindow* subtitles = windows != nullptr ? windows->GetWindow(c_subtitleWindow) : nullptr)
        subtitles->entity()->SendMessage("UpdateShowSubtitles");
}

QuorvEngine::Routine CR_UpdateShowSubtitlesNextFrame()
{
    co_await QuorvEngine::NextFrame{};
    UpdateShowSubtitles();
}

std::string Upper(std::string_view text)
{
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper;
}

}  // namespace

void LoadingWindow::Awake()
{
    CModalWindow::Awake();
    m_blockPause = true;
    for (size_t i = 0; i < m_episodeObjects.size(); ++i)
        if (QuorvEngine::Entity* art = m_episodeObjects[i].get())
            art->SetActive(i == 0);
    // The UI is announced on the hub's first frame so the saves start at once, before the UI bundles
    // bring this window: hints the catalogue loaded by then heard that announcement with no window to
    // file with. The window takes them as it arrives; each stops waiting for the announcement.
    GameMaster* master = GameMaster::Instance();
    const GameDataManager* data = master != nullptr ? master->m_gameDataManager.get() : nullptr;
    if (PlotloomData::SceneProject* catalogue = data != nullptr ? data->episodeData() : nullptr)
    {
        std::vector<BrimorData::HintObject*> hints;
        catalogue->GetChildrenOfTypeRecursively(hints);
        for (BrimorData::HintObject* hint : hints)
            hint->RegisterHint();
    }
}

void LoadingWindow::OnOpen()
{
    CModalWindow::OnOpen();
    GameMaster* master = GameMaster::Instance();
    if (!s_disallowPausing && master != nullptr)
        master->PauseGame(true, GameMaster::ePauseCause::kLoading, false);

    const GameDataManager* data = master != nullptr ? master->m_gameDataManager.get() : nullptr;
    if (OmbrelUiLabel* label = m_hintLabel.get())
    {
        const BrimorData::LevelObject* level = data != nullptr ? data->currentScene : nullptr;
        if (const BrimorData::HintObject* hint = GetRandomHint(level))
        {
            label->entity()->SetActive(true);
            if (OmbrelLanguage::s_useLocalization)
                label->SetTextKey(hint->localizedKey);
            else
                label->SetText(hint->HintText);
            CommonTools::Output::Msg("LoadingWindow: hint \"{0}\"", label->text());
        }
        else
        {
            label->SetTextKey(std::string());
            label->SetText(std::string());
            label->entity()->SetActive(false);
        }
    }

    UpdateShowSubtitles();

    for (const QuorvEngine::Ref<QuorvEngine::Entity>& art : m_episodeObjects)
        if (art)
            art->SetActive(false);
    const int32_t episode = data != nullptr ? data->currentEpisodeNumber() : 0;
    QuorvEngine::Entity* shown = nullptr;
    if (episode > 0 && static_cast<size_t>(episode) <= m_episodeObjects.size())
        shown = m_episodeObjects[static_cast<size_t>(episode - 1)].get();
    else if (!m_episodeObjects.empty())
        shown = m_episodeObjects.front().get();
    if (shown != nullptr)
        shown->SetActive(true);
}

void LoadingWindow::_Close()
{
    CModalWindow::_Close();
    GameMaster* master = GameMaster::Instance();
    // Loading is over: whatever paused the game meanwhile is released with it.
    if (!s_disallowPausing && master != nullptr)
        master->PauseGame(false, GameMaster::ePauseCause::kNone, false);
    if (ZaltAudioManager* audio = ZaltAudioManager::s_audioManager)
        audio->RestartAmbienceAtTime(GraphManager::m_totalTraversalTime);
    // The subtitle window shows its text again once the loading window is gone from the open set.
    if (master != nullptr)
        master->StartCoroutine(CR_UpdateShowSubtitlesNextFrame());
    // Setting the mode again tells the re-enter listeners that play goes on in it.
    if (master != nullptr && master->m_gameModeManager)
        master->m_gameModeManager->SetMode(master->m_gameModeManager->CurrentMode());
}

void LoadingWindow::AddHint(std::string_view key, BrimorData::HintObject* hint)
{
    if (key.empty() || hint == nullptr)
        return;
    auto found = m_sortedHintObjects.find(key);
    if (found == m_sortedHintObjects.end())
        found = m_sortedHintObjects.emplace(std::string(key), std::vector<BrimorData::HintObject*>{}).first;
    // A hint may reach the window both as it arrives and by the announcement; it is filed once.
    if (std::find(found->second.begin(), found->second.end(), hint) == found->second.end())
        found->second.push_back(hint);
}

BrimorData::HintObject* LoadingWindow::GetRandomHint(const BrimorData::LevelObject* level) const
{
    if (m_sortedHintObjects.empty())
        return nullptr;
    const std::vector<BrimorData::HintObject*>* hints = nullptr;
    if (level != nullptr)
    {
        const auto own = m_sortedHintObjects.find(Upper(level->nodeName));
        const int32_t last = own != m_sortedHintObjects.end() ? static_cast<int32_t>(std::distance(m_sortedHintObjects.begin(), own))
                                                                : static_cast<int32_t>(m_sortedHintObjects.size()) - 1;
        hints = &std::next(m_sortedHintObjects.begin(), QuorvEngine::Random::Range(0, last + 1))->second;
    }
    else
    {
        const auto global = m_sortedHintObjects.find(c_globalKey);
        if (global == m_sortedHintObjects.end())
            return nullptr;
        hints = &global->second;
    }
    if (hints->empty())
        return nullptr;
    return (*hints)[static_cast<size_t>(QuorvEngine::Random::Range(0, static_cast<int32_t>(hints->size())))];
}
