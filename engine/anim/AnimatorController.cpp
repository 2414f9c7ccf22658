/*
 * Builds an AnimatorController from parsed JSON, checking the names that Animator later looks
 * states up by. States are read in file order and the first error ends the loop; the default state
 * is checked only after the list is complete, so it may name any state in it. Structural errors
 * are logged and give null, while a clip that cannot be found gives only a warning.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/AssetManifests.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/JsonValues.h"
#include "engine/assets/Resources.h"
#include "engine/platform/Debug.h"
#include "engine/reflect/TypeRegistry.h"

namespace QuorvEngine {

QUORV_REGISTER_TYPE(AnimatorController, "QuorvEngine.AnimatorController", Object) {}

std::unique_ptr<AnimatorController> AnimatorController::Read(simdjson::dom::element root, std::string_view file, AssetBundle* bundle)
{
    auto controller = std::make_unique<AnimatorController>();
    simdjson::dom::array states;
    std::string error;
    if (root["states"].get_array().get(states) != simdjson::SUCCESS)
        error = "a controller needs a \"states\" list";
    else
        for (simdjson::dom::element e : states)
        {
            State state;
            std::string_view name, clip;
            if (e["name"].get_string().get(name) != simdjson::SUCCESS || name.empty())
            {
                error = "a state needs a \"name\"";
                break;
            }
            state.name = std::string(name);
            // Names must be unique because Animator selects states by name or by the hash of the
            // name.
            if (std::any_of(controller->states.begin(), controller->states.end(), [&](const State& s) { return s.name == name; }))
            {
                error = "the state \"" + state.name + "\" is named twice";
                break;
            }
            // Tells an absent speed, which keeps the state's default, from one that is present but
            // not a finite number, which fails the controller.
            if (e["speed"].error() == simdjson::SUCCESS && (!JsonNumberAt(e, "speed", state.speed) || !std::isfinite(state.speed)))
            {
                error = "the speed of \"" + state.name + "\" is not a finite number";
                break;
            }
            bool loop = true;
            // A missing or non-boolean value leaves the state's own default; the initial true
            // above is not used then.
            if (e["loop"].get_bool().get(loop) == simdjson::SUCCESS)
                state.loop = loop;
            if (e["clip"].get_string().get(clip) == simdjson::SUCCESS)
            {
                Object* asset = LoadNamedAsset(bundle, clip);
                // The cast gives null both for a missing asset and for one of another type, so
                // both end in the warning. The state is kept without a clip and has length 0 when
                // played.
                state.clip = dynamic_cast<AnimationClip*>(asset);
                if (!state.clip)
                    Debug::LogWarning("Controller " + std::string(file) + ": state \"" + state.name + "\" names the clip \"" +
                                      std::string(clip) + "\", which is not there");
            }
            controller->states.push_back(std::move(state));
        }
    std::string_view defaultState;
    // Leaving it out is valid: the name stays empty and Animator::EnsureStates starts with the
    // first state.
    if (error.empty() && root["defaultState"].get_string().get(defaultState) == simdjson::SUCCESS)
    {
        controller->defaultState = std::string(defaultState);
        if (std::none_of(controller->states.begin(), controller->states.end(), [&](const State& s) { return s.name == defaultState; }))
            error = "the default state \"" + controller->defaultState + "\" is not one of its states";
    }
    if (!error.empty())
    {
        Debug::LogError("Controller " + std::string(file) + ": " + error);
        // The partly filled controller is freed here, so a caller gets either a complete one or
        // null.
        return nullptr;
    }
    return controller;
}

}  // namespace QuorvEngine
