#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace BrimorContent {

// A level bundle's folder may carry "BakedAnimation.json", the recipe of its scene's baked animation:
//   { "scene": "E1_S01_A", "framesPerSecond": 30,
//     "rigs": [ { "template": "PellRig", "actor": "<unique id of the actor>" } ],
//     "sequences": [ { "sequence": "<unique id of the sequence>", "clips": [ "PellMouthOnTheSteps" ] } ] }
// Each rig is the folder's template NAME.template.json, standing for the level's actor of that id; each
// sequence gives one clip of the folder (NAME.anim.json) per rig in rig order, or null for a rig that
// sits the sequence out. The baker poses the rigs by their clips from time 0 to the end of the longest
// clip, one frame per 1/framesPerSecond, samples their face bones and writes the scene's two files,
// "anim_" plus the lower-cased scene name with ".bytes" (the scene header) and ".str.bytes" (the
// sequences), the names under which the game looks for a scene's baked animation in its level bundle.
constexpr const char* c_bakedAnimationRecipe = "BakedAnimation.json";

struct BakedAnimationRecipe
{
    struct Rig
    {
        std::string templateName;
        std::string actorId;
    };
    struct Sequence
    {
        std::string sequenceId;
        std::vector<std::optional<std::string>> clips;  // one per rig; none for a rig left out
    };
    std::string scene;
    int64_t framesPerSecond = 0;
    std::vector<Rig> rigs;
    std::vector<Sequence> sequences;
};

// The recipe's text read; false with the reason when it is not one.
bool ReadBakedAnimationRecipe(const std::string& text, BakedAnimationRecipe& recipe, std::string& error);

// Bakes the recipe of bundleFolder into outFolder. The recipe and the clips it names are sources, not
// shipped: their file names (relative to the folder) go to sources. False with the reason when the
// recipe is not one, names what the folder or the level's story data does not hold, or a rig has no
// face bones to bake.
bool BakeBundleAnimation(const std::string& bundleFolder, const std::string& outFolder, std::vector<std::string>& sources,
                         std::string& error);

}  // namespace BrimorContent
