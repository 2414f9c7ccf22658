/*
 * Schedules scene loads and unloads on the engine and hands back operations that complete later; a
 * request refused at once gets one that is already complete. A load finds the scene's text in an
 * open bundle, creates the scene, has its trees built and woken, then completes the operation and
 * raises the loaded event. An unload raises its event before the scene is destroyed. The plain
 * queries go to the current engine and give null, false or zero without one.
 */
#include "engine/assets/SceneManager.h"

#include "engine/assets/AssetBundle.h"
#include "engine/assets/EntityTreeReader.h"
#include "engine/core/Engine.h"
#include "engine/platform/Debug.h"

namespace QuorvEngine {

namespace {
// Drops the directories, and the file ending if the name is that of a scene file, so a path and a
// plain name compare equal in the check for loaded scenes.
std::string SceneNameOf(std::string_view nameOrPath)
{
    size_t slash = nameOrPath.find_last_of('/');
    std::string_view file = slash == std::string_view::npos ? nameOrPath : nameOrPath.substr(slash + 1);
    AssetNaming naming = ClassifyAssetFile(file);
    return naming.kind == AssetKind::kScene ? naming.name : std::string(file);
}

std::shared_ptr<AsyncOperation> Done()
{
    auto op = std::make_shared<AsyncOperation>();
    op->Complete();
    return op;
}
}  // namespace

// Made on the first call, so other static objects can subscribe whatever the order of
// initialization.
Event<Scene*, LoadSceneMode>& SceneManager::sceneLoaded()
{
    static Event<Scene*, LoadSceneMode> s_event;
    return s_event;
}

Event<Scene*>& SceneManager::sceneUnloaded()
{
    static Event<Scene*> s_event;
    return s_event;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view nameOrPath, LoadSceneMode mode)
{
    Engine* engine = Engine::Current();
    if (engine == nullptr)
    {
        Debug::LogError("SceneManager.LoadSceneAsync: no engine is running");
        return Done();
    }
    if (mode != LoadSceneMode::kAdditive)
        Debug::LogWarning("SceneManager.LoadSceneAsync: scenes load additively here; the entry scene stays");
    auto op = std::make_shared<AsyncOperation>();
    // A copy, since the caller's text may be gone when the scheduled work runs.
    std::string wanted(nameOrPath);
    engine->ScheduleAfterFrames(AssetBundle::s_asyncFrames, [op, wanted, mode] {
        Engine* running = Engine::Current();
        std::optional<std::string> text;
        AssetBundle* holder = nullptr;
        // The first bundle that has the scene wins. It is kept as the holder because the scene's
        // assets are looked up in it.
        for (AssetBundle* bundle : AssetBundle::GetAllLoadedAssetBundles())
            if ((text = bundle->ReadSceneText(wanted)))
            {
                holder = bundle;
                break;
            }
        if (!text)
        {
            Debug::LogError("SceneManager.LoadSceneAsync: no open bundle holds the scene " + wanted);
            op->Complete();
            return;
        }
        std::string name = SceneNameOf(wanted);
        // Checked when the work runs, not when it is asked for: of two waiting requests for one
        // scene, the second finds the first's scene and is refused.
        if (running->GetSceneByName(name) != nullptr)
        {
            Debug::LogError("SceneManager.LoadSceneAsync: the scene " + name + " is already loaded");
            op->Complete();
            return;
        }
        Scene* scene = running->CreateScene(name);
        if (!EntityTreeReader::ReadSceneInto(*text, *scene, wanted, holder))
        {
            // The scene was created before its text was read, so a failed read must remove it
            // again. The operation still completes, but no event is raised.
            running->UnloadSceneImmediate(scene);
            op->Complete();
            return;
        }
        op->Complete();
        sceneLoaded().Invoke(scene, mode);
    });
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene* scene)
{
    Engine* engine = Engine::Current();
    if (engine == nullptr || scene == nullptr || scene == engine->entryScene())
    {
        Debug::LogError("SceneManager.UnloadSceneAsync: no such scene, or it is the entry scene");
        return Done();
    }
    auto op = std::make_shared<AsyncOperation>();
    // The handle is kept instead of the pointer, as the scene may be destroyed by other code
    // before the work runs. If no scene has the handle by then, only the operation completes.
    int32_t handle = scene->handle();
    engine->ScheduleAfterFrames(AssetBundle::s_asyncFrames, [op, handle] {
        Engine* running = Engine::Current();
        for (int32_t i = 0; i < running->sceneCount(); ++i)
            if (Scene* s = running->GetSceneAt(i); s->handle() == handle)
            {
                // Raised first, so handlers still see a live scene. The loop must end after the
                // unload, because the scene list has changed.
                sceneUnloaded().Invoke(s);
                running->UnloadSceneImmediate(s);
                break;
            }
        op->Complete();
    });
    return op;
}

Scene* SceneManager::GetActiveScene() { return Engine::Current() ? Engine::Current()->activeScene() : nullptr; }
bool SceneManager::SetActiveScene(Scene* scene) { return Engine::Current() && Engine::Current()->SetActiveScene(scene); }
Scene* SceneManager::GetSceneByName(std::string_view name)
{
    return Engine::Current() ? Engine::Current()->GetSceneByName(std::string(name)) : nullptr;
}
int32_t SceneManager::sceneCount() { return Engine::Current() ? Engine::Current()->sceneCount() : 0; }
Scene* SceneManager::GetSceneAt(int32_t index) { return Engine::Current() ? Engine::Current()->GetSceneAt(index) : nullptr; }

}  // namespace QuorvEngine
