#pragma once

#include <vector>

#include "camera/FablewickCameraManager.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "foundation/data/Ptr.h"
#include "tools/TranslateManipulator.h"

namespace PlotloomData {
class NoteEvent;
}
namespace DataEditor {
class SceneObject;
}

// The authoring client: the tool viewer's scene component that shows loading, holds the selection
// and the tool cameras. The loading window is opened and closed through it in every build target, so
// those two work without an instance; selection and cameras belong to the instance, which only the
// tool viewer's scene carries.
class PlotloomClient : public QuorvEngine::Component
{
    QUORV_TYPE(PlotloomClient, QuorvEngine::Component)

public:
    // One story frame.
    static constexpr float FrameRateInv = 1.0f / 30.0f;

    static PlotloomClient* Instance() { return s_instance; }

    // Opens the window "LoadingWindow", reopening it when it is open.
    static void ShowLoading();
    static void HideLoading();
    // Clears the selected scene object and the tool camera state.
    static void ClearSelection();

    // The authoring notes active now, which the tool shows; nothing else in play reads them.
    void AddActiveNote(PlotloomData::NoteEvent* note);
    void RemoveActiveNote(PlotloomData::NoteEvent* note);
    const std::vector<PlotloomData::NoteEvent*>& activeNotes() const { return m_activeNotes; }

    FablewickCameraManager camMgr;
    // The tool's own camera, which a location camera replaces while it is active; none when not cached.
    QuorvEngine::Ref<QuorvEngine::Camera> m_fablewickBaseCamera;
    TranslateManipulator m_translateManipulator;
    // The picture-in-picture view of the story camera, or none.
    QuorvEngine::Ref<QuorvEngine::Camera> m_pipCamera;
    // The selected story scene object, or none.
    DataEditor::Ptr<DataEditor::SceneObject> m_selectedObject;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline PlotloomClient* s_instance = nullptr;
    std::vector<PlotloomData::NoteEvent*> m_activeNotes;
};
