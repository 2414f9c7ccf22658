/*
 * Watches the lens that Telescope exposes and leaves the free-roam node once the player has held
 * it on a target. Update waits for Init to find the lens, then publishes the angular error, checks
 * its range, casts the view-centre ray and adds up hover time before it calls Solve. Each step can
 * end the frame early, so their order decides which state still changes. Solve searches the
 * current graph node's outputs for the named sequence and exits through it.
 */
#include "screens/TelescopePuzzle.h"

#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "effects/LevelEffectServices.h"
#include "engine/core/InvariantText.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "foundation/output/Output.h"
#include "game/master/GameMaster.h"
#include "screens/Telescope.h"
#include "story/EditableDataObjectGraphedConnection.h"
#include "story/FreeroamGraphObject.h"
#include "story/GameStateModel.h"
#include "story/GraphManager.h"
#include "story/OmbrelEventManager.h"
#include "story/SequenceGraphObject.h"

namespace Services = LevelEffectServices;

QUORV_REGISTER_TYPE(TelescopePuzzle, "TelescopePuzzle", QuorvEngine::Component)
{
    type.Field("m_targetZRotation", &TelescopePuzzle::m_targetZRotation);
    type.Field("m_errorRange", &TelescopePuzzle::m_errorRange);
    type.Field("m_hoverTime", &TelescopePuzzle::m_hoverTime);
    type.Field("m_maxRaycastDistance", &TelescopePuzzle::m_maxRaycastDistance);
    type.Field("m_nodeName", &TelescopePuzzle::m_nodeName);
    type.Field("m_lensAngleVariable", &TelescopePuzzle::m_lensAngleVariable);
}

namespace {

// The hits of the view-centre ray, kept between frames so a warm frame allocates nothing.
std::vector<QuorvEngine::RaycastHit>& Hits()
{
    // One buffer serves all puzzles, so its contents hold only until the next cast.
    static std::vector<QuorvEngine::RaycastHit> hits;
    return hits;
}

// The view-centre ray is a line: the thinnest sweep the collision world answers with every hit.
constexpr float c_rayRadius = 0.001f;

}  // namespace

float TelescopePuzzle::AngleError(float lensZ, float targetZ)
{
    // Angles from 180 up become negative: a lens at 350 reads as -10, and against a target of -12
    // the error is 2. The target is used as given, so it has to be set on the same -180..180
    // scale.
    const float z = lensZ >= 180.0f ? lensZ - 360.0f : lensZ;
    return std::fabs(z - targetZ);
}

void TelescopePuzzle::Init()
{
    // Update calls Init every frame until the lens exists; the flag keeps the callback from being
    // registered again each time.
    if (!m_hasRegisteredCallback && GameMaster::Instance() != nullptr)
        if (OmbrelEventManager* events = Services::Events())
        {
            events->RegisterCallback(c_telescopePuzzleKey, OmbrelEventManager::EventCallback::Of(this, &TelescopePuzzle::ActiveCallback));
            m_hasRegisteredCallback = true;
        }
    if (!entity()->activeSelf())
        entity()->SetActive(true);
    // Stays empty while there is no telescope or lens, which keeps initialized() false and makes
    // Update try again.
    m_Scope = QuorvEngine::Ref<QuorvEngine::Entity>(Telescope::Scope());
}

void TelescopePuzzle::ActiveCallback(const std::string& flag)
{
    if (flag.empty())
        return;
    std::vector<std::string_view> words;
    Services::SplitWords(flag, words);
    // -1 means neither word was seen and leaves the entity alone. Otherwise the last one counts:
    // "true false" ends at 0 and switches it off.
    int32_t last = -1;
    for (std::string_view word : words)
    {
        if (QuorvEngine::EqualsIgnoreCase(word, "true"))
            last = 1;
        else if (QuorvEngine::EqualsIgnoreCase(word, "false"))
            last = 0;
    }
    if (last >= 0)
        entity()->SetActive(last == 1);
}

void TelescopePuzzle::OnDestroy()
{
    // The callback points at this object and must not stay registered after it is destroyed.
    if (m_hasRegisteredCallback && GameMaster::Instance() != nullptr)
        if (OmbrelEventManager* events = Services::Events())
            events->RemoveCallback(c_telescopePuzzleKey, OmbrelEventManager::EventCallback::Of(this, &TelescopePuzzle::ActiveCallback));
    m_hasRegisteredCallback = false;
    m_Scope = QuorvEngine::Ref<QuorvEngine::Entity>();
}

void TelescopePuzzle::Update()
{
    if (!initialized())
    {
        Init();
        return;
    }
    if (!m_Scope->activeInHierarchy())
        return;
    m_puzzelActive = true;
    const float error = AngleError(m_Scope->transform()->localEulerAngles().z, m_targetZRotation);
    // Written before the range check, so the story also sees errors that are out of range.
    // Rounding is downwards: 5.3 is stored as 5, although it is still outside a range of 5.0.
    if (GameStateModel* model = Services::Model())
        model->SetValue(m_lensAngleVariable, static_cast<int32_t>(std::floor(error)));
    // Out of range the hover time stands: turning back in goes on from where it was.
    if (error > m_errorRange)
        return;
    if (!CentreRestsOnATarget())
    {
        // A good angle with the centre off the target starts the count again from zero.
        m_timeHovering = 0.0f;
        return;
    }
    // A hover time of 2 s takes about 100 frames of 0.02 s. The time is not cleared afterwards, so
    // if Solve finds no way on, the next frame that passes the checks calls it again.
    m_timeHovering += QuorvEngine::Time::deltaTime();
    if (m_timeHovering < m_hoverTime)
        return;
    Solve();
}

bool TelescopePuzzle::CentreRestsOnATarget()
{
    const QuorvEngine::Camera* camera = QuorvEngine::Camera::main();
    if (camera == nullptr)
        return false;
    // The viewport centre's ray runs along the camera's view.
    ray = QuorvEngine::Ray(camera->transform()->position(), camera->transform()->forward());
    std::vector<QuorvEngine::RaycastHit>& hits = Hits();
    // The mask ~0 leaves no layer out, and all returned hits are searched, so a nearer collider
    // does not hide the target. A hit on another entity with a TelescopePuzzle counts as well.
    QuorvEngine::Physics::SphereCastAll(ray, c_rayRadius, hits, m_maxRaycastDistance, ~0);
    for (const QuorvEngine::RaycastHit& hit : hits)
        if (hit.collider != nullptr && hit.collider->entity() != nullptr && hit.collider->entity()->GetComponent<TelescopePuzzle>() != nullptr)
            return true;
    return false;
}

void TelescopePuzzle::Solve()
{
    m_puzzelActive = false;
    GameMaster* master = GameMaster::Instance();
    // The default name "NULL" is ordinary text: it is not empty and is searched for like any other
    // name.
    if (master == nullptr || !master->m_graphManager || m_nodeName.empty())
        return;
    GraphManager& graph = *master->m_graphManager;
    DataEditor::Graph::EditableDataObjectGraphed* current = graph.CurrentGraphNode();
    if (current == nullptr)
        return;
    DataEditor::Graph::EditableDataObjectGraphed* target = nullptr;
    for (const DataEditor::Graph::EditableDataObjectGraphedConnection* connection : current->outputConnections)
    {
        const auto* node = connection != nullptr ? QuorvEngine::AsRegistered<PlotloomData::GraphObjects::SequenceGraphObject>(connection->to) : nullptr;
        const PlotloomData::Sequence* sequence = node != nullptr ? node->sequence() : nullptr;
        // Case is ignored, and the first matching connection wins if several lead to that name.
        if (sequence != nullptr && QuorvEngine::EqualsIgnoreCase(sequence->nodeName, m_nodeName))
        {
            target = connection->to;
            break;
        }
    }
    auto* freeRoam = QuorvEngine::AsRegistered<PlotloomData::GraphObjects::FreeroamGraphObject>(current);
    // Both are checked before anything is changed, so a failed search leaves the graph where it
    // was.
    if (target == nullptr || freeRoam == nullptr)
        return;
    float lens = m_Scope ? m_Scope->transform()->localEulerAngles().z : 0.0f;
    if (lens >= 180.0f)
        lens -= 360.0f;
    CommonTools::Output::Msg(fmt::format("TelescopePuzzle: found at lens angle {:.1f}, on to {}", lens, m_nodeName));
    // The exit has to be in place before the node is told to leave.
    freeRoam->m_exitGraphObject = target;
    graph.ExitCurrentNode();
}
