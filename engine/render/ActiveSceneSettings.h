#pragma once

#include "engine/core/Engine.h"

namespace QuorvEngine {

// The settings of the active scene that the static settings classes (RenderSettings, LightmapSettings)
// read and write: none without an engine or an active scene, when reads give the defaults.
template <class T>
T* ActiveSceneSettings(T Scene::*member)
{
    Engine* engine = Engine::Current();
    Scene* scene = engine != nullptr ? engine->activeScene() : nullptr;
    return scene != nullptr ? &(scene->*member) : nullptr;
}

template <class T>
const T& ActiveSceneSettingsOrDefaults(T Scene::*member)
{
    static const T c_defaults;
    const T* settings = ActiveSceneSettings(member);
    return settings != nullptr ? *settings : c_defaults;
}

}  // namespace QuorvEngine
