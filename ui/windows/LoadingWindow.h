#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/windows/CWindow.h"

class OmbrelUiLabel;

namespace BrimorData {
class HintObject;
class LevelObject;
}  // namespace BrimorData

namespace QuorvEngine {
class Entity;
}

// The loading screen, the modal window "LoadingWindow": the current episode's loading art and a hint
// drawn for the level being loaded. While it is open the game is paused for loading (time still runs,
// so loading routines that wait for seconds go on); closing it releases every pause cause. The back
// key cannot leave it.
class LoadingWindow : public CModalWindow
{
    QUORV_TYPE(LoadingWindow, CModalWindow)

public:
    // While set, opening and closing the loading window leave the pause causes alone; level loading
    // and restart set it around an open or close that must not touch them.
    static inline bool s_disallowPausing = false;

    static constexpr std::string_view c_windowName = "LoadingWindow";
    // The key global hints are filed under; it sorts before every level name.
    static constexpr std::string_view c_globalKey = "0";

    // ---- template ----
    // One piece of loading art per episode, episode 1 first.
    std::vector<QuorvEngine::Ref<QuorvEngine::Entity>> m_episodeObjects;
    // Where the hint shows; may be absent.
    QuorvEngine::Ref<OmbrelUiLabel> m_hintLabel;

    // The hints by upper-cased level key ("0": shown everywhere), in key order.
    std::map<std::string, std::vector<BrimorData::HintObject*>, std::less<>> m_sortedHintObjects;

    void OnOpen() override;
    void _Close() override;
    void Back() override {}
    // Files the hint under the key, once; an empty key or no hint is ignored.
    void AddHint(std::string_view key, BrimorData::HintObject* hint);
    // A hint of the level's own key or of any key sorting before it (the global key among them); an
    // unknown level draws among every key; without a level, a global hint. None without hints.
    BrimorData::HintObject* GetRandomHint(const BrimorData::LevelObject* level) const;

protected:
    // Shows the first episode's art and files the catalogue's hints that are loaded already.
    void Awake() override;
};
