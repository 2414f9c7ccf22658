#include "app/content/AssetManifestCheck.h"

#include <simdjson.h>

#include <memory>
#include <string_view>
#include <vector>

#include "app/content/MessageTally.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetManifests.h"
#include "engine/assets/AssetObjects.h"
#include "engine/assets/EntityTreeReader.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/InvariantText.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "foundation/json/JsonSyntaxScanner.h"

using namespace QuorvEngine;

namespace BrimorContent {

namespace {

using DataEditor::JsonSyntaxScanner;

// A file the game reads as a JSON manifest of an asset (a JSON file of no asset kind is a text asset,
// which the game hands over as it is).
bool IsManifest(const std::string& entry, AssetNaming& naming)
{
    naming = ClassifyAssetFile(entry);
    return naming.kind != AssetKind::kTextAsset && EndsWithIgnoreCase(entry, ".json");
}

// True when the manifest reads whole; else what is wrong with it.
bool CheckManifest(const AssetNaming& naming, const std::string& file, const std::vector<uint8_t>& bytes, AssetBundle* bundle,
                   std::string& finding)
{
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // The game's parser only says that the text is no JSON; the place is what lets someone mend it.
    finding = JsonSyntaxScanner::SyntaxFinding(text, simdjson::DEFAULT_MAX_DEPTH);
    if (!finding.empty())
        return false;
    // Templates and scenes are read once every bundle is built (CheckEntityTrees): they may name the
    // assets of another.
    if (naming.kind == AssetKind::kTemplate || naming.kind == AssetKind::kScene)
        return true;
    // The readers report what they skip or miss and still hand back an object: whole means no error.
    return ReadsWhole([&] { return ReadAssetObject(naming.kind, naming.name, file, bytes, bundle) != nullptr; }, file,
                      "the game cannot read it as its kind of asset", finding);
}

struct Manifest
{
    std::string file;
    std::string entry;  // the path under the folder
    AssetNaming naming;
};

std::vector<Manifest> ManifestsUnder(const std::string& folder)
{
    std::vector<Manifest> found;
    for (const std::string& file : FileSystem::GetFiles(folder, "*", true))
    {
        Manifest manifest{file, file.substr(folder.size() + 1), {}};
        if (IsManifest(manifest.entry, manifest.naming))
            found.push_back(std::move(manifest));
    }
    return found;
}

bool CheckAll(const std::vector<Manifest>& manifests, AssetBundle* bundle, const std::string& label, std::string& error)
{
    for (const Manifest& manifest : manifests)
    {
        std::vector<uint8_t> bytes;
        std::string finding = "cannot be read";
        // In a bundle a manifest is known by its entry, as the game's messages name it.
        if (!FileSystem::ReadAllBytes(manifest.file, bytes) ||
            !CheckManifest(manifest.naming, bundle != nullptr ? manifest.entry : manifest.file, bytes, bundle, finding))
        {
            error = label + "/" + manifest.entry + ": " + finding;
            return false;
        }
    }
    return true;
}

}  // namespace

bool ReadsWhole(const std::function<bool()>& read, std::string_view file, std::string_view otherwise, std::string& finding)
{
    MessageTally::Scope errors;
    const bool gave = read();
    if (gave && errors.tally().errors() == 0)
        return true;
    finding = errors.tally().errors() == 0 ? std::string(otherwise) : errors.tally().firstError();
    // The finding is named by the file already.
    if (!file.empty() && finding.size() > file.size() + 2 && finding.compare(0, file.size(), file) == 0 &&
        finding.compare(file.size(), 2, ": ") == 0)
        finding.erase(0, file.size() + 2);
    return false;
}

bool CheckResourceManifests(const std::string& resourcesFolder, const std::string& label, std::string& error)
{
    const std::vector<Manifest> manifests = ManifestsUnder(resourcesFolder);
    if (manifests.empty())
        return true;
    // The game finds what a built-in manifest names in its resources folder: here, the one just built.
    const std::string previous = Application::resourcesPath();
    Application::SetResourcesPath(resourcesFolder);
    Resources::Refresh();
    const bool whole = CheckAll(manifests, nullptr, label, error);
    Application::SetResourcesPath(previous);
    Resources::Refresh();
    return whole;
}

bool CheckBundleManifests(const std::string& packedFolder, const std::string& bundleFile, const std::string& label,
                          std::string& error)
{
    const std::vector<Manifest> manifests = ManifestsUnder(packedFolder);
    if (manifests.empty())
        return true;
    AssetBundle* bundle = AssetBundle::LoadFromFile(bundleFile);
    if (bundle == nullptr)
    {
        error = label + ": the bundle built from it does not open";
        return false;
    }
    const bool whole = CheckAll(manifests, bundle, label, error);
    bundle->Unload(true);
    return whole;
}

namespace {

// A template or scene, read by the game's own reader as the game reads it: a template from its bundle
// (or the resources), a scene's trees built but never woken, so that nothing of the game runs. What
// is built goes again at once.
bool CheckEntityTree(const AssetNaming& naming, const std::string& file, std::string_view text, AssetBundle* bundle,
                     std::string& finding)
{
    const auto read = [&] {
        if (naming.kind == AssetKind::kScene)
        {
            Scene* scene = Engine::Current()->CreateScene("ContentCheck " + naming.name);
            const bool whole = EntityTreeReader::CheckScene(text, *scene, file, bundle);
            Engine::Current()->UnloadSceneImmediate(scene);
            return whole;
        }
        Object* made = bundle != nullptr ? bundle->LoadAsset(file) : EntityTreeReader::ReadTemplate(text, naming.name, file);
        if (made != nullptr && bundle == nullptr)
            Engine::DestroyImmediate(made);
        return made != nullptr;
    };
    return ReadsWhole(read, file, "the game cannot read it", finding);
}

bool CheckBundleTrees(AssetBundle& bundle, const std::string& label, std::string& error)
{
    for (const AssetBundle::Entry& entry : bundle.entries())
    {
        if (entry.kind != AssetKind::kTemplate && entry.kind != AssetKind::kScene)
            continue;
        const std::string text = entry.kind == AssetKind::kScene ? bundle.ReadSceneText(entry.path).value_or(std::string()) : std::string();
        std::string finding;
        if (!CheckEntityTree(ClassifyAssetFile(entry.path), entry.path, text, &bundle, finding))
        {
            error = label + "/" + entry.path + ": " + finding;
            return false;
        }
    }
    return true;
}

bool CheckResourceTrees(const std::string& resourcesFolder, const std::string& label, std::string& error)
{
    for (const Manifest& manifest : ManifestsUnder(resourcesFolder))
    {
        if (manifest.naming.kind != AssetKind::kTemplate && manifest.naming.kind != AssetKind::kScene)
            continue;
        std::string text;
        std::string finding = "cannot be read";
        // Known by its path under the folder, as the game asks for it, not by where the build stands.
        if (!FileSystem::ReadAllText(manifest.file, text) || !CheckEntityTree(manifest.naming, manifest.entry, text, nullptr, finding))
        {
            error = label + "/" + manifest.entry + ": " + finding;
            return false;
        }
    }
    return true;
}

}  // namespace

bool CheckEntityTrees(const std::vector<BuiltBundle>& bundles, const std::string& resourcesFolder, const std::string& resourcesLabel,
                      std::string& error)
{
    // The trees are built in an engine without a window: the running one (a test's), or one made for
    // the check, which outlives the bundles and what they read.
    const std::unique_ptr<Engine> engine = Engine::Current() == nullptr ? std::make_unique<Engine>() : nullptr;
    const std::string previous = Application::resourcesPath();
    Application::SetResourcesPath(resourcesFolder);
    Resources::Refresh();
    // Every bundle is open, as the shared ones are in the game when a screen names their fonts.
    std::vector<AssetBundle*> open;
    bool whole = true;
    for (const BuiltBundle& built : bundles)
    {
        AssetBundle* bundle = AssetBundle::LoadFromFile(built.file);
        if (bundle == nullptr)
        {
            error = built.label + ": the bundle built from it does not open";
            whole = false;
            break;
        }
        open.push_back(bundle);
    }
    for (size_t i = 0; whole && i < open.size(); ++i)
        whole = CheckBundleTrees(*open[i], bundles[i].label, error);
    whole = whole && CheckResourceTrees(resourcesFolder, resourcesLabel, error);
    for (AssetBundle* bundle : open)
        bundle->Unload(true);
    Application::SetResourcesPath(previous);
    Resources::Refresh();
    return whole;
}

}  // namespace BrimorContent
