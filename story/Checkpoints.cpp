/*
 * Turns a checkpoint identifier into a number by its place in the current episode's list.
 * GetCheckpointNumber takes the episode from the game data manager, EpisodeList picks the matching
 * constant table, and a linear search compares the text exactly. Nothing is cached, so the same
 * identifier can give another number once the episode changes.
 */
#include "story/Checkpoints.h"

#include <algorithm>
#include <span>

#include "game/catalogue/GameDataManager.h"
#include "game/master/GameMaster.h"

namespace PlotloomData {

// The order is the data: inserting, removing or moving an entry shifts the number of those behind
// it. Behind the two leading entries, E1_S01_A sits at index 2 and gets number 3. The array size
// is spelled out here and in the header, so both must change along with the list.
const std::array<std::string_view, 28> Checkpoints::m_e1Indentifiers = {
    "No checkpoint defined yet",
    "null checkpoint",
    "E1_S01_A",
    "E1S01A_BikerBacktalkFailed",
    "E1_S01_B",
    "E1S01B_CrowdEncounterEnd",
    "E1_S02_BUILD_AB",
    "E1_S02_BUILD_ABB",
    "E1_S02_BUILD_CD",
    "E1_S02_C_EndMerrowTalk",
    "E1_S02_BUILD_CDD",
    "E1_S02_D_EnterCar",
    "E1_S03",
    "E1_S04_A",
    "E1_S04_A_GetDVD",
    "E1_S04A_FinishedTabletopGame",
    "E1_S04_A_BrannocBacktalkEnd",
    "E1_S04_D",
    "E1_S05",
    "E1_S06",
    "E1_S06_GotQuarter",
    "E1_S06_ExitViewfinder",
    "E1_S08",
    "E1_S08_DorvinaLeaves",
    "E1_S08_SmashEverything",
    "E1_S09",
    "E1_S10_A",
    "E1_S10_B",
};

const std::array<std::string_view, 27> Checkpoints::m_e2Indentifiers = {
    "No checkpoint defined yet",
    "null checkpoint",
    "E2_S01_ABC",
    "E2_S01_ABCB",
    "E2_S01_ABCC",
    "E2_S01_D",
    "E2_S02_A",
    "E2_S02_A_BatteryDone",
    "E2_S02_A_CabFixed",
    "E2_S02_B",
    "E2_S02_C",
    "E2_S03",
    "E2_S03_GaveNotebook",
    "E2_S04_A",
    "E2_S04_A_GetKeys",
    "E2_S04_B",
    "E2_S04_B_BrannocsRoom",
    "E2_S05_A",
    "E2_S05_A_EnterTent",
    "E2_S05_A_InCostume",
    "E2_S05_B",
    "E2_S05_B_StageplayLines",
    "E2_S06",
    "E2_S06_AfterDestination",
    "E2_S07",
    "E2_S07_SetPlates",
    "E2_S07_SetGlass",
};

const std::array<std::string_view, 31> Checkpoints::m_e3Indentifiers = {
    "No checkpoint defined yet",
    "null checkpoint",
    "E3_S01A_StoryEnd",
    "E3_S01B_FreeroamEntry",
    "E3_S01B_StarProjector",
    "E3_S01_C",
    "E3_S02_A",
    "E3_S02A_ExitQuennaRoom",
    "E3_S02A_EnterCustomization",
    "E3_S02A_EnterCustomization_Searched",
    "E3_S02_B",
    "E3_S02B_HaveToGo",
    "E3_S03_EnterJunkShack",
    "E3_S03_DorvinaEntry",
    "E3_S04_AEBC",
    "E3_S04E_Tamsk_HOS_Main",
    "E3_S04B_Brannocs_Room",
    "E3_S04B_Pellos_Room",
    "E3_S04E_Return_HOS_Main",
    "E3_S04_D",
    "E3_S05",
    "E3_S05_FoundPhone",
    "E3_S05_BurnGlove",
    "E3_S05_DemandMoney",
    "E3_S05_FennickArrival",
    "E3_S06",
    "E3_S07_B",
    "E3_S07B_ExitFreeroam",
    "E3_S07B_WakeUp",
    "E3_S08",
    "Episode3End",
};

// No filler entries lead this list, so its first checkpoint, E4_S01_02A, gets number 1.
const std::array<std::string_view, 12> Checkpoints::m_e4Indentifiers = {
    "E4_S01_02A",
    "E4_S01_After_Tape",
    "E4_S01_02AA",
    "E4_S02_B",
    "E4_S02B_Squeeze1",
    "E4_S02B_Squeeze2",
    "E4_S03",
    "E4_S03_Return_with_Tape",
    "E4_S04",
    "E4_S04_FreeroamEntry",
    "E4_S04_QuennaConversation",
    "Episode4End",
};

namespace {

constexpr int32_t c_unlisted = 2;

// The span only views the static arrays, so returning it copies nothing and it stays valid.
std::span<const std::string_view> EpisodeList(int32_t episode)
{
    switch (episode)
    {
        case 1: return Checkpoints::m_e1Indentifiers;
        case 2: return Checkpoints::m_e2Indentifiers;
        case 3: return Checkpoints::m_e3Indentifiers;
        case 4: return Checkpoints::m_e4Indentifiers;
        default: return {};
    }
}

}  // namespace

int32_t Checkpoints::GetCheckpointNumber(std::string_view identifier)
{
    GameMaster* master = GameMaster::Instance();
    // Without a game master or data manager the episode becomes -1, which selects the empty list,
    // so the search fails and c_unlisted is returned.
    const int32_t episode = master != nullptr && master->m_gameDataManager ? master->m_gameDataManager->currentEpisodeNumber() : -1;
    const std::span<const std::string_view> list = EpisodeList(episode);
    const auto found = std::find(list.begin(), list.end(), identifier);
    // Indexes count from 0 and numbers from 1: in episode 2, E2_S01_D is at index 5 and yields 6.
    return found != list.end() ? static_cast<int32_t>(found - list.begin()) + 1 : c_unlisted;
}

}  // namespace PlotloomData
