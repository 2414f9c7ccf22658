#include "frontend/SceneSelectionUI.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIRawImage.h"
#include "foundation/output/Output.h"
#include "foundation/text/OmbrelLanguage.h"
#include "foundation/util/CEntityPool.h"
#include "foundation/util/CallRecorder.h"
#include "frontend/SceneSelectionWindow.h"
#include "frontend/SceneUI.h"
#include "storydata/EpisodeObject.h"
#include "storydata/LevelObject.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/widgets/ButtonMenu.h"
#include "ui/widgets/CTweenResetter.h"
#include "ui/windows/CUIEventReceiver.h"
#include "ui/windows/CUIManager.h"

QUORV_REGISTER_TYPE(SceneSelectionUI, "SceneSelectionUI", QuorvEngine::Component)
{
    type.Field("m_scene", &SceneSelectionUI::m_scene);
    type.Field("m_buttonMenu", &SceneSelectionUI::m_buttonMenu);
    type.Field("m_window", &SceneSelectionUI::m_window);
    type.Field("m_leftArrow", &SceneSelectionUI::m_leftArrow);
    type.Field("m_rightArrow", &SceneSelectionUI::m_rightArrow);
    type.Field("m_sceneGrid", &SceneSelectionUI::m_sceneGrid);
    type.Field("m_sceneSlider", &SceneSelectionUI::m_sceneSlider);
    type.Field("m_sceneTitle", &SceneSelectionUI::m_sceneTitle);
    type.Field("m_sceneDescription", &SceneSelectionUI::m_sceneDescription);
    type.Field("m_collectableModeDescLabel", &SceneSelectionUI::m_collectableModeDescLabel);
    type.Message("SliderFinished", &SceneSelectionUI::SliderFinished);
}

namespace {

QuorvEngine::TweenPosition* SlideTween(const QuorvEngine::Ref<CTweenResetter>& slider)
{
    CTweenResetter* resetter = slider.get();
    return resetter != nullptr ? dynamic_cast<QuorvEngine::TweenPosition*>(resetter->m_tween.get()) : nullptr;
}

void SetLabel(const QuorvEngine::Ref<OmbrelUiLabel>& label, const std::string& key)
{
    // A literal text drops the key, so the key comes last.
    if (OmbrelUiLabel* widget = label.get())
    {
        widget->SetText(OmbrelLanguage::Get(key));
        widget->SetTextKey(key);
    }
}

}  // namespace

SceneSelectionUI::SceneSelectionUI() = default;

SceneSelectionUI::SceneSelectionUI(const SceneSelectionUI& other)
    : Component(other),
      m_scene(other.m_scene),
      m_buttonMenu(other.m_buttonMenu),
      m_window(other.m_window),
      m_leftArrow(other.m_leftArrow),
      m_rightArrow(other.m_rightArrow),
      m_sceneGrid(other.m_sceneGrid),
      m_sceneSlider(other.m_sceneSlider),
      m_sceneTitle(other.m_sceneTitle),
      m_sceneDescription(other.m_sceneDescription),
      m_collectableModeDescLabel(other.m_collectableModeDescLabel)
{
}
SceneSelectionUI::~SceneSelectionUI() = default;

void SceneSelectionUI::Awake() { Init(); }

void SceneSelectionUI::Init()
{
    if (m_initialized)
        return;
    SceneUI* source = m_scene.get();
    if (source == nullptr)
        return;
    m_initialized = true;
    QuorvEngine::Entity* row = source->entity();
    // The pool copies the row at the scene root before moving it under the grid: an awake copy there
    // would give its widgets a panel of their own, which nothing draws. Inactive, they join the
    // window's panel when handed out.
    row->SetActive(false);
    m_scenePool = std::make_unique<CEntityPool>(row, row->transform()->parent(), c_maxScenes);
    CEntityPoolObject* poolObject = row->GetComponent<CEntityPoolObject>();
    if (poolObject == nullptr)
        poolObject = row->AddComponent<CEntityPoolObject>();
    m_scenePool->Add(poolObject);
    m_scenePool->AddObjects(c_maxScenes - 1);
    row->SetActive(false);
    m_activeScenes.reserve(c_maxScenes);

    QuorvEngine::Ref<SceneSelectionUI> self(this);
    if (CUIEventReceiver* left = m_leftArrow.get())
    {
        left->m_holdCallback = [self](CUIEventReceiver*) {
            if (SceneSelectionUI* list = self.get())
                list->LeftPressed();
        };
        left->m_clickedCallback = [self](CUIEventReceiver*) {
            if (SceneSelectionUI* list = self.get())
                list->LeftClicked();
        };
    }
    if (CUIEventReceiver* right = m_rightArrow.get())
    {
        right->m_holdCallback = [self](CUIEventReceiver*) {
            if (SceneSelectionUI* list = self.get())
                list->RightPressed();
        };
        right->m_clickedCallback = [self](CUIEventReceiver*) {
            if (SceneSelectionUI* list = self.get())
                list->RightClicked();
        };
    }
    const CUIManager* ui = CUIManager::Instance();
    const float width = ui != nullptr ? static_cast<float>(ui->ActiveWidth()) : 0.0f;
    const QuorvEngine::Transform* gridParent = m_sceneGrid ? m_sceneGrid->transform()->parent() : nullptr;
    m_leftOffset = -0.5f * width - (gridParent != nullptr ? gridParent->localPosition().x : 0.0f);
    m_rightOffset = width - std::abs(m_leftOffset);
    if (QuorvEngine::TweenPosition* tween = SlideTween(m_sceneSlider))
    {
        tween->onFinished.emplace_back([self] {
            if (SceneSelectionUI* list = self.get())
                list->SliderFinished();
        });
        tween->SetEnabled(false);
    }
}

float SceneSelectionUI::CellWidth() const { return m_sceneGrid ? m_sceneGrid->cellWidth : 0.0f; }

float SceneSelectionUI::GridX() const { return m_sceneGrid ? m_sceneGrid->transform()->localPosition().x : 0.0f; }

void SceneSelectionUI::SetGridX(float x)
{
    if (QuorvEngine::UIGrid* grid = m_sceneGrid.get())
    {
        QuorvEngine::Vector3 p = grid->transform()->localPosition();
        p.x = x;
        grid->transform()->SetLocalPosition(p);
    }
}

void SceneSelectionUI::SetArrowVisible(const QuorvEngine::Ref<CUIEventReceiver>& arrow, bool visible)
{
    if (CUIEventReceiver* receiver = arrow.get())
        receiver->entity()->SetActive(visible);
}

void SceneSelectionUI::Setup(BrimorData::EpisodeObject* episode)
{
    Init();
    m_episode = episode;
    if (OmbrelUiLabel* caption = m_collectableModeDescLabel.get())
    {
        caption->SetText("Collectors Mode");
        caption->SetTextKey("SCENESELECTION_UI_COLLECTORS_MODE");
    }
    if (ButtonMenu* menu = m_buttonMenu.get())
        menu->m_resetOnEnable = true;
    m_sceneData.clear();
    if (episode != nullptr)
        m_sceneData.assign(episode->levels.begin(), episode->levels.end());
    if (SceneSelectionWindow* window = m_window.get())
        window->SetOptions(true, false, episode == nullptr || episode->episodeNumber() < 4);
    BuildRows();
    const size_t count = m_activeScenes.size();
    const float keyArtWidth = m_window && m_window->m_keyArtBG ? static_cast<float>(m_window->m_keyArtBG->width()) : 0.0f;
    m_maxOffset = -(CellWidth() * static_cast<float>(count) - keyArtWidth + c_offset);
    SetGridX(0.0f);
    if (QuorvEngine::UIGrid* grid = m_sceneGrid.get())
        grid->Reposition();
    SetArrowVisible(m_leftArrow, false);
    // Shown even when everything fits: a press then only hides it.
    SetArrowVisible(m_rightArrow, true);
    if (ButtonMenu* menu = m_buttonMenu.get())
        menu->ResetMenu();
    entity()->SetActive(true);
    if (QuorvEngine::UIGrid* grid = m_sceneGrid.get())
        grid->Reposition();
}

void SceneSelectionUI::BuildRows()
{
    if (!m_scenePool)
        return;
    m_scenePool->ReleaseAllObjects();
    m_activeScenes.clear();
    ButtonMenu* menu = m_buttonMenu.get();
    if (menu != nullptr)
        menu->ClearButtons();
    if (m_sceneData.size() > static_cast<size_t>(c_maxScenes))
    {
        CommonTools::Output::ErrorMsg("SceneSelectionUI: episode {0} has {1} scenes; the list shows the first {2}",
                                      m_episode != nullptr ? m_episode->nodeName : std::string("none"), m_sceneData.size(), c_maxScenes);
    }
    const size_t count = std::min(m_sceneData.size(), static_cast<size_t>(c_maxScenes));
    for (size_t i = 0; i < count; ++i)
    {
        QuorvEngine::Entity* entity = m_scenePool->GetSceneEntity(true);
        SceneUI* row = entity != nullptr ? entity->GetComponent<SceneUI>() : nullptr;
        if (row == nullptr)
            break;
        // The grid lays rows out in sibling order, which the pool's hand-out order does not keep.
        entity->transform()->SetSiblingIndex(static_cast<int32_t>(i));
        row->Setup(m_sceneData[i]);
        entity->SetName(fmt::format("Scene{:02}", i));
        if (menu != nullptr)
            menu->AddButton(row, -1);
        m_activeScenes.push_back(row);
    }
}

void SceneSelectionUI::SetScene(BrimorData::EpisodeObject* episode, BrimorData::LevelObject* scene)
{
    if (CallRecorder::IsRecording())
        CallRecorder::Record("SceneSelectionUI.SetScene " + (episode != nullptr ? episode->nodeName : std::string("none")) + " " +
                             (scene != nullptr ? scene->nodeName : std::string("none")));
    Setup(episode);
    ButtonMenu* menu = m_buttonMenu.get();
    for (SceneUI* row : m_activeScenes)
    {
        if (row->CurrentData() != scene || menu == nullptr)
            continue;
        menu->m_resetOnEnable = false;
        menu->SetSelectedButton(row);
        if (QuorvEngine::TweenPosition* tween = SlideTween(m_sceneSlider))
        {
            tween->PlayReverse();
            tween->Sample(0.0f, true);
            tween->SetEnabled(false);
            CTweenResetter::SetDirection(tween, true);
        }
        UpdateArrows();
        break;
    }
    if (menu != nullptr)
        menu->m_resetOnEnable = true;
}

void SceneSelectionUI::SceneHighlighted(SceneUI* row, bool fromMouse)
{
    if (row == nullptr)
        return;
    m_currentScene = row;
    if (const BrimorData::LevelObject* scene = row->CurrentData())
    {
        SetLabel(m_sceneTitle, scene->nameKey);
        SetLabel(m_sceneDescription, scene->descriptionKey);
    }
    if (fromMouse)
        return;
    const float g = GridX();
    const float r = row->transform()->localPosition().x;
    const float half = CellWidth() * 0.5f;
    if (r - half < m_leftOffset - g)
        SlideTo(g + ((m_leftOffset - g) - (r - half)) + c_offset);
    else if (r + half > m_rightOffset - g)
        SlideTo(g + ((m_rightOffset - g) - (r + half)) - c_offset);
    else if (QuorvEngine::TweenPosition* tween = SlideTween(m_sceneSlider))
    {
        const QuorvEngine::Vector3 here = m_sceneGrid ? m_sceneGrid->transform()->localPosition() : QuorvEngine::Vector3::zero;
        tween->from = here;
        tween->to = here;
        tween->SetEnabled(false);
    }
}

void SceneSelectionUI::SlideTo(float target)
{
    QuorvEngine::TweenPosition* tween = SlideTween(m_sceneSlider);
    if (tween == nullptr || !m_sceneGrid)
    {
        SetGridX(target);
        UpdateArrows();
        return;
    }
    const QuorvEngine::Vector3 start = m_sceneGrid->transform()->localPosition();
    tween->from = start;
    QuorvEngine::Vector3 end = start;
    end.x = target;
    tween->to = end;
    tween->SetDuration(std::abs(target - start.x) * c_sliderSpeed);
    tween->ResetToBeginning();
    tween->SetEnabled(true);
    tween->PlayForward();
}

void SceneSelectionUI::UpdateArrows()
{
    const float x = GridX();
    SetArrowVisible(m_leftArrow, x < 0.0f);
    SetArrowVisible(m_rightArrow, x > m_maxOffset);
}

void SceneSelectionUI::SliderFinished() { UpdateArrows(); }

void SceneSelectionUI::LeftPressed()
{
    const float x = GridX();
    if (x < 0.0f)
    {
        SetGridX(std::min(x + c_slideSpeed, 0.0f));
        SetArrowVisible(m_rightArrow, true);
    }
    else
    {
        SetArrowVisible(m_leftArrow, false);
    }
}

void SceneSelectionUI::RightPressed()
{
    const float x = GridX();
    if (x > m_maxOffset)
    {
        SetGridX(std::max(x - c_slideSpeed, m_maxOffset));
        SetArrowVisible(m_leftArrow, true);
    }
    else
    {
        SetArrowVisible(m_rightArrow, false);
    }
}

void SceneSelectionUI::LeftClicked()
{
    if (m_leftArrow && m_leftArrow->IsHeld())
        return;
    const float x = GridX();
    const QuorvEngine::TweenPosition* tween = SlideTween(m_sceneSlider);
    const float from = tween != nullptr && tween->enabled() ? tween->value().x : x;
    if (x < 0.0f)
    {
        SlideTo(x + CellWidth() < 0.0f ? from + CellWidth() : 0.0f);
        SetArrowVisible(m_rightArrow, true);
    }
    else
    {
        SetArrowVisible(m_leftArrow, false);
    }
}

void SceneSelectionUI::RightClicked()
{
    if (m_rightArrow && m_rightArrow->IsHeld())
        return;
    const float x = GridX();
    const QuorvEngine::TweenPosition* tween = SlideTween(m_sceneSlider);
    const float from = tween != nullptr && tween->enabled() ? tween->value().x : x;
    if (x > m_maxOffset)
    {
        SlideTo(m_maxOffset < x - CellWidth() ? from - CellWidth() : m_maxOffset);
        SetArrowVisible(m_leftArrow, true);
    }
    else
    {
        SetArrowVisible(m_rightArrow, false);
    }
}

void SceneSelectionUI::UpdateTexture(BrimorData::LevelObject* scene)
{
    for (SceneUI* row : m_activeScenes)
        if (row->CurrentData() == scene && scene != nullptr)
            row->SetTexture(scene->keyArtTexture.get());
}

bool SceneSelectionUI::Back()
{
    m_activeScenes.clear();
    m_currentScene = nullptr;
    if (ButtonMenu* menu = m_buttonMenu.get())
        menu->ClearButtons();
    if (m_scenePool)
        m_scenePool->ReleaseAllObjects();
    m_sceneData.clear();
    m_episode = nullptr;
    entity()->SetActive(false);
    return true;
}

void SceneSelectionUI::UpdateAcceptingInput(bool accepting)
{
    if (ButtonMenu* menu = m_buttonMenu.get())
        menu->UpdateAcceptingInput(accepting);
}
