/*
 * Keeps the menu cue lists and picks the entry that fits the current state. Hover, select and back
 * cues follow the shared s_MenuSounds index, while music and ambience follow the menu that the
 * game data reports at the moment of the call. InitSoundParams has to fill the lists before
 * SetCurrentMenuSounds can take effect, and ResetMenuSounds empties them again. The getters return
 * references into these lists, so a result must not be kept across a reset or a refill.
 */
#include "ui/hub/BrimorUI.h"

#include <algorithm>

#include "engine/core/InvariantText.h"
#include "foundation/util/CUtilFunctions.h"
#include "game/catalogue/GameDataManager.h"
#include "game/master/GameMaster.h"
#include "storydata/EpisodeObject.h"
#include "storydata/MenuLevelObject.h"

namespace {

using Params = BrimorUI::ZaltPlayParams;
using Priority = ZaltAudioManager::ePriorityLevel;

std::vector<Params> CueList(std::initializer_list<const char*> cues, Priority priority)
{
    std::vector<Params> list;
    for (const char* cue : cues)
        list.emplace_back(cue, "Global", nullptr, priority, 1.0f, 0, 1.0f, false, std::string(), 0.0f, std::string(), std::string(),
                          nullptr);
    return list;
}

// What a getter answers while its list is empty, which only a caller running before the hub's
// start could see.
const Params& NoCue()
{
    static const Params s_none;
    return s_none;
}

// An index outside the list is pulled to its nearest end. The finished menu of episode 3 gives
// index 3, which reads entry 2 of the three music cues, and an index of -1 reads entry 0.
const Params& Entry(const std::vector<Params>& list, int32_t index)
{
    if (list.empty())
        return NoCue();
    index = std::clamp(index, 0, static_cast<int32_t>(list.size()) - 1);
    return list[static_cast<size_t>(index)];
}

// Episode n's menu takes entry n - 1 and its finished-episode menu entry n; anything else entry 0.
int32_t EpisodeMenuIndex()
{
    const GameMaster* master = GameMaster::Instance();
    if (master == nullptr || !master->m_gameDataManager)
        return 0;
    const BrimorData::MenuLevelObject* menu = master->m_gameDataManager->GetMenu();
    if (menu == nullptr)
        return 0;
    const auto* episode = menu->GetAncestorOfType<BrimorData::EpisodeObject>();
    if (episode == nullptr)
        return 0;
    const int32_t n = episode->episodeNumber();
    return menu == episode->finishedEpisodeMenu ? n : n - 1;
}

}  // namespace

void BrimorUI::InitSoundParams()
{
    s_menuHoverOptionList = CueList({"PC_Switch", "SMS_Switch"}, Priority::Low);
    s_menuAmbienceList = CueList({"MenuAmb", "E2MenuAmb", "E3MenuAmb"}, Priority::High);
    // The third menu plays the first episode's music again.
    s_menuMusicList = CueList({"Ep1MenuMusic", "Ep2MenuMusic", "Ep1MenuMusic"}, Priority::High);
    s_menuSelectOptionList = CueList({"Select", "SMS_Select"}, Priority::Low);
    s_menuBackOptionList = CueList({"Back", "SMS_Back"}, Priority::Low);
}

void BrimorUI::ResetMenuSounds()
{
    for (auto* list : {&s_menuHoverOptionList, &s_menuSelectOptionList, &s_menuBackOptionList, &s_menuAmbienceList, &s_menuMusicList})
        list->clear();
    s_MenuSounds = eMenuSounds::kMenu;
}

void BrimorUI::SetCurrentMenuSounds(eMenuSounds sounds)
{
    // With fewer than two hover cues there is nothing to switch between, so the request is dropped
    // and the old index stays.
    if (s_menuHoverOptionList.size() <= 1)
        return;
    // The hover list sets the bound for the select and back cues too, so the three lists should
    // keep the same length. With two entries, a request for 5 is stored as 1.
    const int32_t last = static_cast<int32_t>(s_menuHoverOptionList.size()) - 1;
    s_MenuSounds = static_cast<eMenuSounds>(std::clamp(static_cast<int32_t>(sounds), 0, last));
}

const BrimorUI::ZaltPlayParams& BrimorUI::GetCurrentHoverSound()
{
    return Entry(s_menuHoverOptionList, static_cast<int32_t>(s_MenuSounds));
}

const BrimorUI::ZaltPlayParams& BrimorUI::GetCurrentSelectSound()
{
    return Entry(s_menuSelectOptionList, static_cast<int32_t>(s_MenuSounds));
}

const BrimorUI::ZaltPlayParams& BrimorUI::GetCurrentBackSound()
{
    return Entry(s_menuBackOptionList, static_cast<int32_t>(s_MenuSounds));
}

const BrimorUI::ZaltPlayParams& BrimorUI::GetCurrentMenuMusic() { return Entry(s_menuMusicList, EpisodeMenuIndex()); }

const BrimorUI::ZaltPlayParams& BrimorUI::GetCurrentAmbientSound() { return Entry(s_menuAmbienceList, EpisodeMenuIndex()); }

std::string BrimorUI::GetContactSprite(std::string_view contactName)
{
    // Upper case comes first so that the prefix is found however the caller wrote it:
    // "sms_character_mom" becomes "MOM", and then "Merrow".
    std::string name = QuorvEngine::ToUpperInvariant(contactName);
    constexpr std::string_view c_prefix = "SMS_CHARACTER_";
    // The search starts from the front after every cut, so a repeated prefix goes as well.
    for (size_t at = name.find(c_prefix); at != std::string::npos; at = name.find(c_prefix))
        name.erase(at, c_prefix.size());
    const std::string lower = QuorvEngine::ToLowerInvariant(name);
    if (lower == "mom")
        return "Merrow";
    if (lower == "vakko")
        return "Unknown";
    if (lower == "fakeharrowe")
        return "You";
    return CUtilFunctions::ToTitleCase(name);
}
