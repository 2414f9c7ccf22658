/*
 * Turns a recipe of rigs, clips and sequences into the baked animation files of a scene.
 * BakeBundleAnimation reads and checks the recipe, then, while WithLevelData has the level's
 * objects registered, makes a Bake and runs it. The Bake builds the rigs first, then takes the
 * sequences one by one: it loads their clips, plays them on the rigs and steps through time, the
 * baker recording a pose per frame. One index ties it together: rig i of the recipe is also
 * m_rigs[i], entry i of a sequence's clips and number i in the baker's active list.
 */
#include "app/content/BakedAnimBuilder.h"

#include <simdjson.h>

#include <cmath>
#include <memory>
#include <optional>

#include "actors/ActorInstance.h"
#include "actors/OMSkeleton.h"
#include "app/content/LevelDataCheck.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/assets/EntityTreeReader.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/InvariantText.h"
#include "engine/platform/FileSystem.h"
#include "foundation/data/EditableDataObjectManager.h"
#include "story/Sequence.h"
#include "storydata/SceneObject.h"
#include "storydata/SceneProject.h"
#include "timeline/AnimationBakeConstantData.h"
#include "timeline/AnimationBaker.h"

using namespace QuorvEngine;

namespace BrimorContent {

namespace {

// A missing key, a value of another type and an element that is no object all come back as a
// simdjson error, so one test covers them. An empty string is refused too, and out is left alone
// on failure. The text is copied because the view points into the parser's memory.
bool ReadString(simdjson::dom::element object, const char* key, std::string& out)
{
    std::string_view text;
    if (object[key].get_string().get(text) != simdjson::SUCCESS || text.empty())
        return false;
    out = std::string(text);
    return true;
}

// The recipe gives the scene by its nodeName, not by an id, so the registered objects are walked.
// The match is exact, case included, and found stays true once set, since the walk goes on after a
// hit.
bool HoldsSceneProject(const std::string& scene)
{
    bool found = false;
    DataEditor::EditableDataObjectManager::ForEachRegisteredObject([&](DataEditor::EditableDataObject* object) {
        found = found || (dynamic_cast<PlotloomData::SceneProject*>(object) != nullptr && object->nodeName == scene);
    });
    return found;
}

// The rigs and clips of one bake, built in the running engine and gone with it.
class Bake
{
public:
    // Both arguments are kept by reference and must outlive the Bake.
    Bake(const std::string& folder, const BakedAnimationRecipe& recipe) : m_folder(folder), m_recipe(recipe)
    {
        // An engine already running is used and left standing; one made here goes with the Bake.
        if (Engine::Current() == nullptr)
            m_engine = std::make_unique<Engine>();
    }

    // The body runs before the members are destroyed, so the rigs go while an engine made here
    // still lives. They go before the clips because their Animation components were given plain
    // pointers to them, and a Run that stopped early may have left clips attached.
    ~Bake()
    {
        for (const Ref<Entity>& rig : m_rigs)
            if (Entity* entity = rig.get())
                Engine::DestroyImmediate(entity);
        m_clips.clear();
        // The rate is a static shared with other bakes, so it is put back here, whichever return
        // Run took.
        BakedAnims::AnimationBakeConstantData::s_bakeFramesPerSecond = m_savedRate;
    }

    // Stops at the first failure with the reason in error. Nothing is undone on the way out: the
    // destructor clears up rigs, clips and rate.
    bool Run(const std::string& outFolder, std::string& error)
    {
        const auto fps = static_cast<float>(m_recipe.framesPerSecond);
        BakedAnims::AnimationBakeConstantData::s_bakeFramesPerSecond = fps;
        BakedAnims::AnimationBaker baker;
        // The scene "E1_S01_A" gives the path outFolder/anim_e1_s01_a.
        baker.StartBakeScene(outFolder + "/anim_" + ToLowerInvariant(m_recipe.scene));
        for (const BakedAnimationRecipe::Rig& rig : m_recipe.rigs)
        {
            OMSkeleton* skeleton = MakeRig(rig, error);
            if (skeleton == nullptr)
                return false;
            // Objects are added in recipe order, so the indices later passed as active mean the
            // same rigs to the baker.
            baker.AddObject(skeleton);
        }
        for (const BakedAnimationRecipe::Sequence& sequence : m_recipe.sequences)
        {
            if (DataEditor::EditableDataObjectManager::GetRegisteredObject<PlotloomData::Sequence>(sequence.sequenceId) == nullptr)
            {
                error = "the sequence " + sequence.sequenceId + " is no sequence of the level";
                return false;
            }
            // Holds the indices of the rigs that take part: the clips [A, null, B] give {0, 2}.
            std::vector<int32_t> active;
            float length = 0;
            for (size_t i = 0; i < sequence.clips.size(); ++i)
            {
                if (!sequence.clips[i])
                    continue;
                AnimationClip* clip = Clip(*sequence.clips[i], error);
                if (clip == nullptr)
                    return false;
                // The clip goes in under the name the recipe uses, which Clip has set on it;
                // GetState and RemoveClip below look it up by that name.
                Animation* animation = Animator(i);
                animation->AddClip(clip, clip->name());
                animation->Play(clip->name());
                length = std::max(length, clip->length);
                active.push_back(static_cast<int32_t>(i));
            }
            baker.StartBakeSequence(sequence.sequenceId, active);
            // Frame f shows time f / fps; the last frame reaches the end of the longest clip. Frame
            // numbers are 16 bits wide.
            const float lastFrame = std::ceil(length * fps - 1e-3f);
            // The test comes before the cast because a huge or infinite value would not fit an
            // int32_t. The highest last frame let through is 65534, which makes 65535 frames.
            if (!(lastFrame < 65535.0f))
            {
                error = "the sequence " + sequence.sequenceId + " runs past 65535 frames";
                return false;
            }
            // A clip of 2 s at 30 fps gives ceil(60 - 0.001) = 60, so 61 frames, 0 to 60. The
            // small subtraction keeps a product rounded up to 60.0001 from adding a frame. A
            // sequence whose clips are all null has length 0 and gets one frame.
            const auto frames = static_cast<int32_t>(lastFrame) + 1;
            for (int32_t f = 0; f < frames; ++f)
            {
                for (int32_t i : active)
                {
                    Animation* animation = Animator(static_cast<size_t>(i));
                    // The time is worked out afresh from f, not added up, so rounding errors do
                    // not build up over a long sequence.
                    animation->GetState(*sequence.clips[static_cast<size_t>(i)])->time = static_cast<float>(f) / fps;
                    animation->Sample();
                }
                // Called once per frame, after the loop has posed all active rigs; inside it,
                // later rigs would still show the frame before.
                baker.BakeFrame();
            }
            // The rigs serve all the sequences, so each one takes its clips off again before the
            // next adds its own. The clips stay in m_clips for reuse.
            for (int32_t i : active)
                Animator(static_cast<size_t>(i))->RemoveClip(*sequence.clips[static_cast<size_t>(i)]);
        }
        if (!baker.SaveBakedScene())
        {
            error = "the baked files cannot be written to " + outFolder;
            return false;
        }
        return true;
    }

private:
    // Builds the entity for one rig and ties it to its actor. The skeleton returned belongs to
    // that entity, so the caller must not delete it.
    OMSkeleton* MakeRig(const BakedAnimationRecipe::Rig& rig, std::string& error)
    {
        // The cast gives null both for an id that finds nothing and for an object that is no
        // actor, so one message serves both.
        auto* actor = dynamic_cast<PlotloomData::ActorInstance*>(DataEditor::EditableDataObjectManager::GetRegisteredObject(rig.actorId));
        if (actor == nullptr)
        {
            error = "the actor " + rig.actorId + " is no actor of the level";
            return nullptr;
        }
        const std::string file = m_folder + "/" + rig.templateName + ".template.json";
        std::string json;
        Entity* root = FileSystem::ReadAllText(file, json) ? EntityTreeReader::ReadTemplate(json, rig.templateName, file) : nullptr;
        if (root == nullptr)
        {
            error = "the rig " + rig.templateName + " cannot be read from " + file;
            return nullptr;
        }
        // Kept before the checks below, so that the destructor also removes a rig that fails them.
        // As Run stops at a failure, the positions here match the recipe's.
        m_rigs.emplace_back(root);
        auto* skeleton = root->GetComponent<OMSkeleton>();
        if (skeleton == nullptr || skeleton->GetBakedBones(BakedAnims::AnimationBaker::CreateBakeVersionNumber()).empty())
        {
            error = "the rig " + rig.templateName + " has no face bones to bake (an OMSkeleton whose m_faceRoot holds them)";
            return nullptr;
        }
        // The baked object is known by the actor the rig stands for.
        root->AddComponent<SceneObjectPointer>()->SceneObject = actor;
        // Animator's callers use the component without a null test, so each finished rig must have
        // one; a template that brings its own keeps it.
        if (root->GetComponent<Animation>() == nullptr)
            root->AddComponent<Animation>();
        return skeleton;
    }

    Animation* Animator(size_t rig) const { return m_rigs[rig]->GetComponent<Animation>(); }

    // Loads a clip once and shares it between the rigs and sequences that name it. The pointer
    // stays good as m_clips grows, because the vector moves the owning pointers and not the clips.
    AnimationClip* Clip(const std::string& name, std::string& error)
    {
        for (const auto& clip : m_clips)
            if (clip->name() == name)
                return clip.get();
        const std::string file = m_folder + "/" + name + ".anim.json";
        std::string text;
        simdjson::dom::parser parser;
        simdjson::dom::element root;
        std::unique_ptr<AnimationClip> clip;
        if (FileSystem::ReadAllText(file, text) && parser.parse(simdjson::padded_string(text)).get(root) == simdjson::SUCCESS)
            clip = AnimationClip::Read(root, file);
        if (!clip)
        {
            error = "the clip " + name + " cannot be read from " + file;
            return nullptr;
        }
        // The recipe's name replaces whatever name the clip was read with, since the search above
        // and the Animation lookups in Run go by it.
        clip->SetName(name);
        m_clips.push_back(std::move(clip));
        return m_clips.back().get();
    }

    const std::string& m_folder;
    const BakedAnimationRecipe& m_recipe;
    // Set when the object is constructed, before Run changes the static.
    const float m_savedRate = BakedAnims::AnimationBakeConstantData::s_bakeFramesPerSecond;
    // Declared before the clips and rigs so that it is destroyed after them.
    std::unique_ptr<Engine> m_engine;
    std::vector<std::unique_ptr<AnimationClip>> m_clips;
    std::vector<Ref<Entity>> m_rigs;
};

}  // namespace

// Checks the shape of the recipe; whether its ids and files exist comes out during the bake.
// Entries are appended, so recipe should come in fresh, and a failure leaves it partly filled.
bool ReadBakedAnimationRecipe(const std::string& text, BakedAnimationRecipe& recipe, std::string& error)
{
    // The parsed elements live in the parser, so it must outlast root and the arrays taken from
    // it.
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    if (parser.parse(simdjson::padded_string(text)).get(root) != simdjson::SUCCESS)
    {
        error = "is not valid JSON";
        return false;
    }
    simdjson::dom::array rigs, sequences;
    // The integer getter refuses a rate written with a fraction, such as 29.97.
    if (!ReadString(root, "scene", recipe.scene) || root["framesPerSecond"].get_int64().get(recipe.framesPerSecond) != simdjson::SUCCESS ||
        root["rigs"].get_array().get(rigs) != simdjson::SUCCESS || root["sequences"].get_array().get(sequences) != simdjson::SUCCESS)
    {
        error = "needs a \"scene\" name, a whole \"framesPerSecond\", a \"rigs\" list and a \"sequences\" list";
        return false;
    }
    // The scene header keeps the rate in 16 bits; a frame number too.
    if (recipe.framesPerSecond < 1 || recipe.framesPerSecond > 240)
    {
        error = "\"framesPerSecond\" must lie between 1 and 240";
        return false;
    }
    for (simdjson::dom::element rig : rigs)
    {
        BakedAnimationRecipe::Rig& made = recipe.rigs.emplace_back();
        if (!ReadString(rig, "template", made.templateName) || !ReadString(rig, "actor", made.actorId))
        {
            error = "a rig needs a \"template\" and an \"actor\"";
            return false;
        }
    }
    if (recipe.rigs.empty())
    {
        error = "bakes no rig";
        return false;
    }
    for (simdjson::dom::element sequence : sequences)
    {
        BakedAnimationRecipe::Sequence& made = recipe.sequences.emplace_back();
        simdjson::dom::array clips;
        // The rigs must be read by now for this count. With two rigs, ["A", null] passes and ["A"]
        // does not; Run relies on it when it uses a clip's index to pick a rig.
        if (!ReadString(sequence, "sequence", made.sequenceId) || sequence["clips"].get_array().get(clips) != simdjson::SUCCESS ||
            clips.size() != recipe.rigs.size())
        {
            error = "a sequence needs a \"sequence\" id and \"clips\", one per rig";
            return false;
        }
        for (simdjson::dom::element clip : clips)
        {
            std::string_view name;
            // Null becomes an empty optional, a rig that sits out; an empty string is an error and
            // not another way to write null.
            if (clip.is_null())
                made.clips.emplace_back();
            else if (clip.get_string().get(name) == simdjson::SUCCESS && !name.empty())
                made.clips.emplace_back(std::string(name));
            else
            {
                error = "a sequence's clip is a clip name or null";
                return false;
            }
        }
    }
    return true;
}

bool BakeBundleAnimation(const std::string& bundleFolder, const std::string& outFolder, std::vector<std::string>& sources,
                         std::string& error)
{
    const std::string recipeFile = bundleFolder + "/" + c_bakedAnimationRecipe;
    std::string text;
    BakedAnimationRecipe recipe;
    if (!FileSystem::ReadAllText(recipeFile, text) || !ReadBakedAnimationRecipe(text, recipe, error))
    {
        // A failed file read gives no reason of its own, so an empty error stands for it; this
        // needs error to be empty on entry.
        error = recipeFile + ": " + (error.empty() ? "cannot be read" : error);
        return false;
    }
    // Filled before the bake, so the list is there even when the bake fails. A clip used by two
    // sequences is listed twice, and rig templates are not added.
    sources.push_back(c_bakedAnimationRecipe);
    for (const BakedAnimationRecipe::Sequence& sequence : recipe.sequences)
        for (const auto& clip : sequence.clips)
            if (clip)
                sources.push_back(*clip + ".anim.json");

    // WithLevelData can succeed without calling the function, when the folder holds no level; this
    // flag tells that from a real bake.
    bool levelRead = false;
    const bool baked = WithLevelData(bundleFolder, [&](std::string& useError) {
        levelRead = true;
        if (!HoldsSceneProject(recipe.scene))
        {
            useError = "the scene " + recipe.scene + " is no scene project of the level";
            return false;
        }
        // Lives inside the callback, so the rigs, which point at the level's actors, are gone
        // before it returns.
        Bake bake(bundleFolder, recipe);
        return bake.Run(outFolder, useError);
    }, error);
    if (baked && !levelRead)
        error = "the folder holds no level (no stManifest.txt) to bake for";
    if (!baked || !levelRead)
    {
        error = recipeFile + ": " + error;
        return false;
    }
    return true;
}

}  // namespace BrimorContent
