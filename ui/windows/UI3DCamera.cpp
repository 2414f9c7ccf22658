/*
 * Keeps one UI camera lined up with whichever main camera is in use. Awake claims the shared slot
 * in CUIManager and OnDestroy gives it up, while Update checks each frame whether the camera must
 * move to a new parent or back to the entry scene. Reset detaches it from its parent.
 */
#include "ui/windows/UI3DCamera.h"

#include <vector>

#include "camera/BrimorMainCamera.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "game/levels/LevelManager.h"
#include "game/master/GameMaster.h"
#include "ui/hub/BrimorUI.h"
#include "ui/windows/CUIManager.h"
#include "ui/windows/UiBlockingObject.h"

QUORV_REGISTER_TYPE(UI3DCamera, "UI3DCamera", QuorvEngine::Component) {}

void UI3DCamera::Awake()
{
    // A duplicate returns before it registers, so the slot keeps pointing at the first camera.
    if (CUIManager::s_ui3DCamera && CUIManager::s_ui3DCamera.get() != this) {
        QuorvEngine::Engine::Destroy(entity());
        return;
    }
    m_camera = GetComponent<QuorvEngine::Camera>();
    CUIManager::SetupUI3DCamera(this);
}

void UI3DCamera::Start()
{
    // The depth-only shader ships with the built-in resources; a copy already loaded is taken first.
    QuorvEngine::Shader* shader = QuorvEngine::Shader::FindLoaded("Hidden/DepthOnly");
    if (shader == nullptr)
        shader = QuorvEngine::Resources::Load<QuorvEngine::Shader>("Shaders/DepthOnly");
    // The three lookups stop at the first hit; if all fail, m_zOnlyMaterial stays null and users
    // must test it.
    if (shader == nullptr)
        shader = QuorvEngine::Shader::Find("Hidden/DepthOnly");
    if (shader != nullptr)
        m_zOnlyMaterial = QuorvEngine::Material::Create(*shader);
}

void UI3DCamera::Update()
{
    GameMaster* master = GameMaster::Instance();
    QuorvEngine::Camera* mainCamera = BrimorMainCamera::main();
    // A main camera switched off with its level counts as none, or the camera would follow it out.
    if (master == nullptr || mainCamera == nullptr || mainCamera == m_camera.get() || !mainCamera->enabled() ||
        !mainCamera->entity()->activeInHierarchy())
        return;
    QuorvEngine::Transform* mainNode = mainCamera->transform();
    // Already riding on this camera, so the pose below is set once per change of main camera and
    // not every frame.
    if (transform()->parent() == mainNode)
        return;
    const LevelManager* levels = master->levelManager();
    const std::string menuScene = levels != nullptr ? levels->MenuScene() : std::string();
    const QuorvEngine::Scene* cameraScene = mainCamera->entity()->scene();
    if (cameraScene == nullptr || cameraScene->name() != menuScene) {
        transform()->SetParent(mainNode, false);
        transform()->SetLocalPosition(QuorvEngine::Vector3::zero);
        transform()->SetLocalRotation(QuorvEngine::Quaternion::identity);
        transform()->SetLocalScale(QuorvEngine::Vector3::one);
        // The field of view is taken from the first main camera only: if that has 60 and a later
        // one 50, this stays at 60. The flag is set only when there is a camera to copy to.
        if (!m_copiedFieldOfView && m_camera) {
            m_camera->fieldOfView = mainCamera->fieldOfView;
            m_copiedFieldOfView = true;
        }
    } else if (entity()->scene() != master->entity()->scene()) {
        // Reached with a main camera from the menu scene; the scene comparison keeps the move from
        // being repeated every frame.
        GameMaster::MoveObjectToEntryScene(entity(), false);
    }
}

void UI3DCamera::OnDisable()
{
    GameMaster* master = GameMaster::Instance();
    if (master != nullptr && master->m_brimorUI)
        master->m_brimorUI->m_reset3DCam = true;
}

void UI3DCamera::OnDestroy()
{
    // A destroyed duplicate also comes through here, and without this test it would clear the slot
    // of the camera still in use.
    if (CUIManager::s_ui3DCamera.get() == this)
        CUIManager::SetupUI3DCamera(nullptr);
}

void UI3DCamera::Reset()
{
    // Detached first, so the local values set next are world values too.
    transform()->SetParent(nullptr, false);
    transform()->SetLocalPosition(QuorvEngine::Vector3::zero);
    transform()->SetLocalRotation(QuorvEngine::Quaternion::identity);
    transform()->SetLocalScale(QuorvEngine::Vector3::one);
    entity()->SetActive(true);
}

void UI3DCamera::AddBlocker(UiBlockingObject* blocker)
{
    if (blocker == nullptr)
        return;
    // Inactive nodes are skipped with their subtrees.
    std::vector<QuorvEngine::Renderer*> renderers = blocker->entity()->GetComponentsInChildren<QuorvEngine::Renderer>(false);
    for (QuorvEngine::Renderer* renderer : renderers) {
        // The mask is written to the material objects themselves, so another renderer holding the
        // same material shows it as well. Empty slots are skipped.
        for (const auto& material : renderer->sharedMaterials) {
            if (material)
                material->SetFloat("_HighlightMask", 1.0f);
        }
    }
}
