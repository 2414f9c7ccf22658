#pragma once

#include <memory>
#include <string>
#include <string_view>

class CLoadedAsset;

namespace DataEditor {
class EditableDataObject;
class EditableDataObjectAsset;
class ProjectObject;
}

// The process-wide front through which the readers learn which loaded bundle they are reading, and
// through which a project's objects leave the registry.
class EditableDataObjectFactory
{
public:
    EditableDataObjectFactory() = delete;

    // The bundle whose contents are being read; set by the loaders around a read.
    static CLoadedAsset* m_currentLoadedAsset;

    // The project manager takes an asset reference a reader has read from the bundle being read,
    // resolves it and records it on the project being read, which gives it back when it unloads.
    using AssetReadHandler = void (*)(DataEditor::EditableDataObjectAsset& asset, CLoadedAsset* loadedAsset);
    // The project manager installs its handler when it is made; until then asset references stay
    // unresolved after a read.
    static void SetAssetReadHandler(AssetReadHandler handler);
    // Both readers hand over every asset reference they have read; one stored in a bundle (named, and
    // marked as bundled) goes to the handler with the current bundle.
    static void AssetReferenceRead(DataEditor::EditableDataObjectAsset& asset);

    // The authoring viewer's reads and writes of whole data trees in the JSON form. LoadData runs the
    // fix-up pass after the read; what cannot resolve yet stays queued for the next loader. Both
    // reads answer null (reported) for text that holds no data object (a project, for the second).
    static std::unique_ptr<DataEditor::EditableDataObject> LoadData(std::string_view json);
    static std::unique_ptr<DataEditor::ProjectObject> LoadProjectDebug(std::string_view json);
    // The streamlined text; empty, reported, when the tree cannot be written.
    static std::string SaveProject(const DataEditor::EditableDataObject& root);

    // Every registered object owned by the project leaves the registry and loses its owning project.
    static void DestroyObjects(DataEditor::ProjectObject* project);
    // Empties the registry and the fix-up queue and forgets the current bundle.
    static void Restart();
};
