#pragma once

class CLoadedAsset;

namespace DataEditor {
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

    // Every registered object owned by the project leaves the registry and loses its owning project.
    static void DestroyObjects(DataEditor::ProjectObject* project);
    // Empties the registry and the fix-up queue and forgets the current bundle.
    static void Restart();
};
