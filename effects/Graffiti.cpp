/*
 * Shows one of several graffiti designs according to a story variable. Start restores the saved
 * design quietly, then subscribes PlaceGraffiti to value changes. A change to this variable is
 * logged, stored, shown through UpdateGraffitiFromIndex and, in collectable mode, saved. The story
 * value counts designs from 1, while the stored float and the image and offset lists count from 0,
 * hence the repeated minus 1.
 */
#include "effects/Graffiti.h"

#include <algorithm>

#include "effects/LevelEffectServices.h"
#include "engine/core/Entity.h"
#include "engine/core/InvariantText.h"
#include "engine/core/Transform.h"
#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/master/GameMaster.h"
#include "game/master/GameModeManager.h"
#include "online/AnalyticFunctions.h"
#include "save/AchievementManager.h"
#include "story/BrimorRuntimeLevelBasedOperationsManager.h"
#include "story/GameStateManager.h"
#include "story/GameStateModel.h"
#include "story/GameStateVariableModel.h"
#include "ui/hub/BrimorUI.h"

using Log = BrimorRuntimeLevelBasedOperationsManager;
namespace Services = LevelEffectServices;

QUORV_REGISTER_TYPE(Graffiti, "Graffiti", QuorvEngine::Component)
{
    type.Field("variableName", &Graffiti::variableName);
    type.Field("graffitiImages", &Graffiti::graffitiImages);
    type.Field("m_graffitiOffsets", &Graffiti::m_graffitiOffsets);
    type.Field("m_usePreviousSaveForGraffitiAtStart", &Graffiti::m_usePreviousSaveForGraffitiAtStart);
    type.Field("m_hideNotification", &Graffiti::m_hideNotification);
    type.Field("m_isNotMaterialHandler", &Graffiti::m_isNotMaterialHandler);
    type.Field("m_sendAnalytic", &Graffiti::m_sendAnalytic);
}

namespace {

constexpr const char* c_graffitiCounter = "i32_Tgraffiti";

}  // namespace

void Graffiti::Start()
{
    // Taken before any offset is applied, since ApplyOffset measures from this rest position.
    m_basePosition = transform()->localPosition();
    myRenderer = GetComponent<QuorvEngine::MeshRenderer>();
    if (!myRenderer)
        myRenderer = entity()->AddComponent<QuorvEngine::MeshRenderer>();
    myRenderer->SetEnabled(false);

    GameMaster* master = GameMaster::Instance();
    GameStateManager* state = Services::GameState();
    int32_t v = -1;
    if (m_usePreviousSaveForGraffitiAtStart)
    {
        // A story value of 2 shows image 1; values outside 1 to 3 leave the renderer off.
        v = master != nullptr ? Services::StoryValue(variableName) : -1;
        if (v >= 1 && v <= 3)
            ShowSavedDesign(v - 1);
    }
    else if (master != nullptr && state != nullptr)
    {
        // Reads the upper-case key that PlaceGraffiti writes. That value already counts from 0,
        // and -1 stands for no design.
        v = static_cast<int32_t>(state->GetFloatValue(QuorvEngine::ToUpperInvariant(variableName), -1.0f));
        if (v >= 0 && v <= 2)
            ShowSavedDesign(v);
    }
    if (master == nullptr || state == nullptr)
        return;
    // Both branches log an index counted from 0: a story value of 2 is logged as 1, and a stored 1
    // stays 1.
    Log::LogEvent(entity(), Log::LogCallback::Of(this, &Graffiti::Restore), m_usePreviousSaveForGraffitiAtStart ? v - 1 : v,
                  Services::NodeName(entity()) + variableName);
    Log::PerformCheckpoint();
    state->OnValueChange.Subscribe(this, &Graffiti::PlaceGraffiti);
    m_subscribed = true;
}

// Restores the look only: no alert, counter or achievement, as the player placed this design
// earlier.
void Graffiti::ShowSavedDesign(int32_t index)
{
    if (index < 0 || static_cast<size_t>(index) >= graffitiImages.size())
        return;
    myRenderer->SetSharedMaterial(graffitiImages[static_cast<size_t>(index)].get());
    myRenderer->SetEnabled(true);
    ApplyOffset(index);
}

void Graffiti::PlaceGraffiti(GameStateObjectModel* changed)
{
    const GameStateVariableModel* variable = Services::AsVariable(changed);
    // The event also reports other variables, so anything but this graffiti's own is ignored,
    // whatever the case of its name.
    if (variable == nullptr || !QuorvEngine::EqualsIgnoreCase(variable->Name(), variableName))
        return;
    const int32_t a = Services::StoryValue(variableName);
    const std::string lower = QuorvEngine::ToLowerInvariant(variableName);
    if (std::find(GameStateModel::c_E4PHOTOS.begin(), GameStateModel::c_E4PHOTOS.end(), lower) != GameStateModel::c_E4PHOTOS.end())
        GameStateModel::s_changedPhotoVariable = true;
    Log::LogEvent(entity(), Log::LogCallback::Of(this, &Graffiti::Restore), a - 1);
    GameStateManager* state = Services::GameState();
    // Stored counted from 0 for the next Start: a story value of 3 is kept as 2.
    if (state != nullptr)
        state->SetFloatValue(QuorvEngine::ToUpperInvariant(variableName), static_cast<float>(a - 1));
    UpdateGraffitiFromIndex(a - 1, variable);
    const GameModeManager* modes = Services::Modes();
    if (state != nullptr && modes != nullptr && modes->collectableMode)
        state->SaveCurrentModel(true);
}

void Graffiti::UpdateGraffitiFromIndex(int32_t index, const GameStateVariableModel* model)
{
    QuorvEngine::MeshRenderer* renderer = myRenderer.get();
    // A story value of 0 gives -1 here, which hides the graffiti and returns before any alert or
    // progress.
    if (index < 0)
    {
        if (renderer != nullptr)
            renderer->SetEnabled(false);
        return;
    }
    if (static_cast<size_t>(index) < graffitiImages.size() && renderer != nullptr)
    {
        renderer->SetSharedMaterial(graffitiImages[static_cast<size_t>(index)].get());
        renderer->SetEnabled(true);
        ShowAlert();
        ApplyOffset(index);
    }
    else
    {
        // Reached when there is no image for the index or no renderer. Only an object flagged as
        // not handling a material goes on to the alert and the progress below.
        if (!m_isNotMaterialHandler)
            return;
        ShowAlert();
    }
    if (model == nullptr)
        return;
    GameMaster* master = GameMaster::Instance();
    AchievementManager* achievements = master != nullptr ? master->m_achievementManager.get() : nullptr;
    const std::string achievement = QuorvEngine::ToUpperInvariant(model->Name());
    // The achievement's existence gates everything after it: a graffiti without one raises neither
    // the counters nor the analytics event.
    if (achievements == nullptr || !achievements->AchievementExists(achievement))
        return;
    if (GameStateModel* current = Services::Model())
        ++current->m_graffitiSinceLastBoundary;
    // A missing counter reads as 0, so the first graffiti makes it 1.
    if (GameStateManager* state = Services::GameState())
        state->SetFloatValue(c_graffitiCounter, state->GetFloatValue(c_graffitiCounter, 0.0f) + 1.0f);
    if (m_sendAnalytic)
        AnalyticFunctions::LogGraffiti(model->Name());
    achievements->SetAchievementProgress(achievement);
}

void Graffiti::ShowAlert()
{
    if (m_hideNotification)
        return;
    GameMaster* master = GameMaster::Instance();
    if (BrimorUI* ui = master != nullptr ? master->m_brimorUI.get() : nullptr)
        ui->ShowmGraffitiAlertNotification();
}

void Graffiti::ApplyOffset(int32_t index)
{
    if (index < 0 || static_cast<size_t>(index) >= m_graffitiOffsets.size())
        return;
    const QuorvEngine::Vector3& offset = m_graffitiOffsets[static_cast<size_t>(index)];
    // Offsets shorter than 0.00001 are skipped. Others are added to the rest position, not the
    // current one, so going from an offset of 0.2 to 0.3 ends at 0.3, not 0.5.
    if (offset.x * offset.x + offset.y * offset.y + offset.z * offset.z >= 1e-10f)
        transform()->SetLocalPosition(m_basePosition + offset);
}

void Graffiti::OnDestroy()
{
    // Start may have returned before subscribing, and the state manager may already be gone, so
    // both are checked.
    if (m_subscribed)
        if (GameStateManager* state = Services::GameState())
            state->OnValueChange.Unsubscribe(this, &Graffiti::PlaceGraffiti);
    m_subscribed = false;
}
