#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/windows/CWindow.h"

namespace DataEditor {
class TimelineEvent;
}
namespace PlotloomData {
class ActorInstance;
}
namespace QuorvEngine {
class UIScrollView;
}
class OmbrelUiLabel;

// What one actor was touched by since the last print: event class names and animation frames.
struct EventList
{
    std::vector<std::string> m_eventList;
    std::vector<std::string> m_animList;
};

// The story-information overlay: the current scene, mode, camera and main-timeline time, and per actor
// the timeline events and animations that applied to it. While it shows, the frame updater reports
// each event that applies, and its late step prints both labels.
class FWInfoWindow : public COverlayWindow
{
    QUORV_TYPE(FWInfoWindow, COverlayWindow)

public:
    static constexpr const char* c_windowName = "FWInfoWindow";

    // The registered window named "FWInfoWindow", or none.
    static FWInfoWindow* Instance();
    // The window while it shows, for the timeline code's reports; none otherwise.
    static inline FWInfoWindow* s_active = nullptr;

    void OnOpen() override;
    void ResetWindow() override;

    void AddEvent(DataEditor::TimelineEvent* event);
    void PrintSeqInfo();
    void PrintActorInfo();

    QuorvEngine::Ref<OmbrelUiLabel> m_seqInfo;
    QuorvEngine::Ref<OmbrelUiLabel> m_actorInfo;
    QuorvEngine::Ref<QuorvEngine::UIScrollView> m_scrollView;
    std::string m_sceneName;
    std::string m_seqTime;
    std::string m_modeName;
    std::string m_cameraName;
    const std::string m_emptyText = "(none)";
    const std::string m_eventString = ":\n\t\t- Events: ";
    const std::string m_animString = "\n\t\t- Anims: ";
    const std::string m_newLine = "\n";
    // In the order the actors were first met.
    std::vector<std::pair<PlotloomData::ActorInstance*, EventList>> m_actorList;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
};
