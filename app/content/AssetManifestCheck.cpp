#include "app/content/AssetManifestCheck.h"

#include <simdjson.h>

#include <memory>
#include <string_view>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetManifests.h"
#include "engine/assets/AssetObjects.h"
#include "engine/assets/Resources.h"
#include "engine/core/InvariantText.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/LogMessages.h"
#include "foundation/json/JsonSyntaxScanner.h"

using namespace QuorvEngine;

namespace BrimorContent {

namespace {

using DataEditor::JsonSyntaxScanner;

// The first error the engine logs while it is alive: the readers report what they skip or miss
// through the engine's log and still hand back an object.
class FirstEngineError
{
public:
    FirstEngineError()
    {
        LogMessages::Subscribe(this, [this](std::string_view message, std::string_view, LogMessageType type) {
            if (m_text.empty() && type != LogMessageType::Warning && type != LogMessageType::Log)
                m_text = message;
        });
    }
    ~FirstEngineError() { LogMessages::Unsubscribe(this); }
    FirstEngineError(const FirstEngineError&) = delete;
    FirstEngineError& operator=(const FirstEngineError&) = delete;

    const std::string& text() const { return m_text; }

private:
    std::string m_text;
};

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
    if (naming.kind == AssetKind::kTemplate || naming.kind == AssetKind::kScene)
        return true;
    FirstEngineError errors;
    const std::unique_ptr<Object> read = ReadAssetObject(naming.kind, naming.name, file, bytes, bundle);
    if (read != nullptr && errors.text().empty())
        return true;
    finding = errors.text().empty() ? std::string("the game cannot read it as its kind of asset") : errors.text();
    return false;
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

}  // namespace BrimorContent
