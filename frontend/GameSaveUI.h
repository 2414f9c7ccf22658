#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/reflect/TypeBuilder.h"

class ButtonTweener;
class GameDataSave;
class OmbrelUiLabel;
class SaveSelectionUI;

namespace QuorvEngine {
class Entity;
}

// One row of the save-slot screen: what slot m_index holds (episode, scene or status, date, a "new"
// marker for an empty slot, a bonus-episode badge), the current-slot marker, and the selection and
// erase of the slot.
class GameSaveUI : public QuorvEngine::Component
{
    QUORV_TYPE(GameSaveUI, QuorvEngine::Component)

public:
    enum class eEbbmarkExists : int32_t
    {
        kUnknown = -1,
        kEbbmarkDoesNotExist = 0,
        kEbbmarkExists = 1,
    };
    QUORV_DECLARE_NESTED_TYPE(eEbbmarkExists)

    static constexpr float c_menuLoadWaitTimeout = 45.0f;

    QuorvEngine::Ref<SaveSelectionUI> m_selectionUI;
    QuorvEngine::Ref<ButtonTweener> m_button;
    QuorvEngine::Ref<OmbrelUiLabel> m_episode;
    QuorvEngine::Ref<OmbrelUiLabel> m_scene;
    QuorvEngine::Ref<OmbrelUiLabel> m_date;
    QuorvEngine::Ref<QuorvEngine::Entity> m_new;
    QuorvEngine::Ref<ButtonTweener> m_trash;
    QuorvEngine::Ref<QuorvEngine::Entity> m_currentSlot;
    QuorvEngine::Ref<QuorvEngine::Entity> m_ebbmarkBackground;
    QuorvEngine::Ref<OmbrelUiLabel> m_ebbmarkText;
    int32_t m_index = 0;
    bool m_showingTrash = false;
    bool m_newSave = false;
    eEbbmarkExists m_ebbmarkExists = eEbbmarkExists::kUnknown;

    // A slot selection is under way; further selections are ignored.
    static inline bool s_processing = false;
    // A new save or an erase is under way: the catalogue's save-data step leaves the bonus save alone.
    static inline bool s_haltEbbmarkLoad = false;

    void Setup(int32_t index);
    // The row button's action.
    void SaveSelected();
    void TrashSave();
    void ConfirmTrash();
    void DenyTrash();
    // The slot holds data: the "new" marker is not shown.
    bool HasData() const;
    void SetControlType();

    void LoadComplete();
    void SaveComplete();
    // A user prompt ends the selection: the loading window closes and true is returned.
    static bool CheckUserChange();

    static void ResetStatics();

protected:
    void Awake() override;
    void OnDestroy() override;
    bool TakesFrameSteps() const override { return false; }

private:
    const GameDataSave* Header() const;
    void ShowBadge(bool show, const char* key);
    // A load or save that did not start: the selection is undone and the previous slot is current again.
    void UndoSelection(int32_t previousSlot);
    static void RestartMenuSound();
    static QuorvEngine::Routine CR_WaitForMenuLevelLoad(QuorvEngine::Ref<GameSaveUI> self);
};
