#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "foundation/util/CTimer.h"
#include "frontend/HighlightButton.h"
#include "ui/input/InputTypes.h"

class BottomRightButtons;
class ButtonMenu;
class CEntityPool;
class CEntityPoolObject;
class CTweenResetter;
class CUIEventReceiver;
class JukeboxPlaylistUI;
class OmbrelUiLabel;
class ZenJukeboxWindow;
namespace BrimorData {
class SongObject;
}
namespace QuorvEngine {
class Entity;
class UIScrollView;
class UITable;
}  // namespace QuorvEngine

// One song row of the jukebox: title, artist and its place in the playlist (empty when not in it).
class JukeboxSongUI : public HighlightButton
{
    QUORV_TYPE(JukeboxSongUI, HighlightButton)

public:
    static constexpr int32_t c_inPlaylistIndex = 1;
    static constexpr int32_t c_notInPlaylistIndex = 3;

    QuorvEngine::Ref<OmbrelUiLabel> m_title;
    QuorvEngine::Ref<OmbrelUiLabel> m_artist;
    QuorvEngine::Ref<OmbrelUiLabel> m_number;
    QuorvEngine::Ref<QuorvEngine::Entity> m_arrows;
    QuorvEngine::Ref<QuorvEngine::Entity> m_add;
    QuorvEngine::Ref<CEntityPoolObject> m_poolObject;
    // Title first, artist second: the scale while moving, then the pulse once it has grown.
    std::array<QuorvEngine::Ref<CTweenResetter>, 2> m_selectTweens;
    std::array<QuorvEngine::Ref<CTweenResetter>, 2> m_pulseTweens;
    JukeboxPlaylistUI* m_playlist = nullptr;
    int32_t m_index = -1;
    BrimorData::SongObject* m_song = nullptr;
    bool m_inPlaylist = false;

    bool UseTweens() const override { return false; }
    float SelectTweenTo() const override { return 1.05f; }
    float PulseTweenTo() const override { return 1.1f; }
    float PulseTweenDuration() const override { return 0.5f; }
    void Init() override;
    void Highlight(bool select, bool immediate, bool fromMouse) override;
    void ResizeFinished() override;
    void ResetTweens() override;

    void Setup(int32_t index, BrimorData::SongObject* song);
    // Selected for moving: the arrows replace the number.
    void Select(bool selected, bool immediate);
    void Added();
    void Removed();
    // Shows i + 1, nothing for a negative i.
    void NumberUpdate(int32_t index);
    void UpdateFontColors();
    void OnClick() override;
    const std::string& NumberText() const { return m_numberText; }

private:
    // A copied row carries its template's tweens; the finished hook must name this row.
    void BindResizeFinished();
    std::string m_numberText;
    bool m_tweensMade = false;
};

// The jukebox's playlist editor: every listed song is a row; the playlist's rows come first, numbered
// in play order, the others follow in catalogue order. The playlist is kept in "ZenPlaylist" as the
// songs' node names joined by commas.
class JukeboxPlaylistUI : public QuorvEngine::Component
{
    QUORV_TYPE(JukeboxPlaylistUI, QuorvEngine::Component)

public:
    static constexpr int32_t c_numSongs = 10;
    static constexpr int32_t c_numSongsAtOnce = 8;
    static constexpr float c_threshold = 0.1f;
    static constexpr float c_delayTime = 0.5f;
    static constexpr std::string_view c_saveName = "ZenPlaylist";
    static constexpr float c_amtPerSong = 57.0f;
    static constexpr float c_scrollSpeed = 2.5f;
    // One hold step of a scroll arrow, in view heights.
    static constexpr float s_scrollAmt = 0.04f;

    QuorvEngine::Ref<JukeboxSongUI> m_song;
    QuorvEngine::Ref<QuorvEngine::UITable> m_table;
    QuorvEngine::Ref<QuorvEngine::UIScrollView> m_scrollView;
    QuorvEngine::Ref<CUIEventReceiver> m_arrowUp;
    QuorvEngine::Ref<CUIEventReceiver> m_arrowDown;
    // Navigation over the rows, playlist rows first, and the corner buttons: 0 add, 1 select, 2 done,
    // 3 remove, 4 start zen.
    QuorvEngine::Ref<ButtonMenu> m_buttons;
    QuorvEngine::Ref<BottomRightButtons> m_options;
    ZenJukeboxWindow* m_window = nullptr;
    std::vector<JukeboxSongUI*> m_songs;
    std::vector<JukeboxSongUI*> m_selectedSongs;
    JukeboxSongUI* m_selected = nullptr;
    JukeboxSongUI* m_highlighted = nullptr;
    CTimer m_moveTimer;
    std::string m_currentSheetName;
    int32_t m_currentEpisode = 0;
    float m_scrollStartingPos = 0.0f;
    bool m_initialized = false;

    JukeboxPlaylistUI();
    ~JukeboxPlaylistUI() override;
    JukeboxPlaylistUI(const JukeboxPlaylistUI& other);

    const std::vector<JukeboxSongUI*>& Playlist() const { return m_selectedSongs; }
    JukeboxSongUI* SelectedSong() const { return m_selected; }

    // First call: the row pool (the template row and ten copies) and the arrows' hold steps. Later
    // calls: the list for the highest playable episode, the stored playlist, no row moving.
    void Init();
    // At each opening: Init, the list, the view back at its start and the menu reset.
    void Setup();
    // Lists the songs (only those without a sheet name, each once) on rows copied from the template.
    void UpdateSongObjects(const std::vector<BrimorData::SongObject*>& songs);
    void LoadPlaylist();
    void SavePlaylist() const;
    void SelectAll();
    void ClearPlaylist();
    void RefreshSongList();
    void RefreshNumbers();
    void SongClicked(JukeboxSongUI* row);
    void SongHighlighted(JukeboxSongUI* row, bool highlighted, bool fromMouse);
    // The highlighted row joins the end of the playlist and starts moving.
    void AddPressed();
    void SelectPressed();
    void DonePressed();
    void RemovePressed();
    void MoveUpPressed();
    void MoveDownPressed();
    void MoveSelected(int32_t index);
    // Corner buttons 0 to 4 in that order, the strip repositioned after the last.
    void SetOptions(bool add, bool select, bool done, bool remove, bool start);
    // The held navigation while a row moves: a move at most every 0.5 s.
    void StepMove(float upAxis, float downAxis, float deltaTime);
    // One frame: the held move while a row moves, the select input choosing the menu's row otherwise.
    void StepFrame(float upAxis, float downAxis, bool selectDown, bool acceptingInput, float deltaTime);
    void ScrollUpPressed();
    void ScrollDownPressed();
    void OnPan(float delta);
    void UpdateAcceptingInput(bool accepting);
    void SetControlType() {}
    // More rows than fit show the down arrow.
    bool ShowsDownArrow() const { return static_cast<int32_t>(m_songs.size()) > c_numSongsAtOnce; }

protected:
    void OnDisable() override;
    void Update() override;

private:
    JukeboxSongUI* TakeRow();
    void UpdateArrows();
    // The scroll view's range from the listed rows.
    void UpdateContentHeight();
    std::unique_ptr<CEntityPool> m_songPool;
    bool m_built = false;
};
