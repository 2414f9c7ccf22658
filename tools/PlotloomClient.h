#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "camera/FablewickCameraManager.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "foundation/data/Ptr.h"
#include "tools/editing/RotateManipulator.h"
#include "tools/editing/ScaleManipulator.h"
#include "tools/editing/TranslateManipulator.h"

namespace DataEditor {
class SceneObject;
}
namespace PlotloomData {
class NoteEvent;
class SceneObjectEditor;
}
class ExpandedCameraNavigation;
class VirtualKeyboard;

// The authoring client. The whole story leans on it in every build target (the story frame rate, the
// loading window, the story-camera manager), so every entry scene carries exactly one; the selection,
// the handles and the notes are what the authoring tool drives through it.
class PlotloomClient : public QuorvEngine::Component
{
    QUORV_TYPE(PlotloomClient, QuorvEngine::Component)

public:
    static constexpr int32_t FrameRate = 30;
    // One story frame and half of one, as single-precision floats.
    static constexpr float FrameRateInv = 1.0f / 30.0f;
    static constexpr float HalfFrameRateInv = 1.0f / 60.0f;

    PlotloomClient();
    ~PlotloomClient() override;

    static PlotloomClient* Instance() { return s_instance; }

    // Opens the window "LoadingWindow", reopening it when it is open; works without an instance.
    static void ShowLoading();
    static void HideLoading();
    // Forgets both selections and the camera manager's cameras, and empties the sampling caches.
    // A pending selection survives it. Level unloading calls it.
    static void ClearSelection();

    // By unique id: false while the object is not registered yet (the id then waits and is retried
    // every frame) and when the click is refused; true once handled.
    bool Select(std::string_view objectId);
    // A game-side editor and one of its components.
    void Select(PlotloomData::SceneObjectEditor* editor, int32_t componentIndex);
    DataEditor::SceneObject* GetSelectedObject() const { return m_selectedObject.Get(); }
    PlotloomData::SceneObjectEditor* GetGameSelectedObject() const;

    void BindManipulators(DataEditor::SceneObject* object);
    void BindManipulators(PlotloomData::SceneObjectEditor* editor, int32_t componentIndex);
    void UpdateManipulators();
    void DisableManipulators();

    // Puts the selected object 2 units in front of the active story camera, kept there against keys.
    void MoveSelectedEDOToCamera();
    // Logs the sequences whose timelines key the selected object.
    void PrintActiveTimelinesForSceneObject();

    // The authoring notes active now, in the order they became active.
    void AddActiveNote(PlotloomData::NoteEvent* note);
    void RemoveActiveNote(PlotloomData::NoteEvent* note);
    const std::vector<PlotloomData::NoteEvent*>& activeNotes() const { return m_activeNotes; }
    // Empties the tool UI's note display.
    void HideNote();

    bool IsMouseInWindow() const { return m_mouseInWindow; }
    bool IsButtonDownInWindow() const { return m_mouseButtonDownInWindow; }
    bool RejectFocus() const { return m_rejectFocus; }
    void SetRejectFocus(bool reject) { m_rejectFocus = reject; }

    // Keys compare lower-cased (invariant).
    static bool HasCmdLineParam(std::string_view key);
    // The argument after the first match; empty when none matches or it is the last argument.
    static std::string GetParamValueFromCmdLine(std::string_view key);

    // The three handles, each on a scene node of its own; set by the viewer that builds them from its
    // templates, else made bare (without parts) when the client wakes.
    QuorvEngine::Ref<TranslateManipulator> m_translateManipulator;
    QuorvEngine::Ref<RotateManipulator> m_rotateManipulator;
    QuorvEngine::Ref<ScaleManipulator> m_scaleManipulator;
    // The tool's camera navigation, set up with the component; may be none.
    ExpandedCameraNavigation* m_camNav = nullptr;
    // The picture-in-picture view of the story camera, or none.
    QuorvEngine::Ref<QuorvEngine::Camera> m_pipCamera;
    // The tool's own camera, whose settings a location camera copies; none when not set up.
    QuorvEngine::Ref<QuorvEngine::Camera> m_fablewickBaseCamera;
    FablewickCameraManager camMgr;

    std::string m_pendingSelect;
    bool m_mouseButtonDownInWindow = false;
    bool m_mouseInWindow = false;
    QuorvEngine::Vector3 m_lastMousePos;
    // The selected story scene object, or none; reads as none once its project unloads. The look-at
    // editor drops it when it binds the handle.
    DataEditor::Ptr<DataEditor::SceneObject> m_selectedObject;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    // Under the tool viewer, with the workspace camera in charge: one navigation input and movement step.
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void MakeMissingManipulators();

    static inline PlotloomClient* s_instance = nullptr;

    // Owned by its data object; level unloading clears it with the rest of the selection.
    PlotloomData::SceneObjectEditor* m_gameSelectedObject = nullptr;
    int32_t m_selectedIndex = -1;
    bool m_rejectFocus = false;
    std::vector<PlotloomData::NoteEvent*> m_activeNotes;
    std::unique_ptr<VirtualKeyboard> m_virtualKeyboard;
};
