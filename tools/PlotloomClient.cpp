#include "tools/PlotloomClient.h"

#include <algorithm>

#include "engine/reflect/TypeRegistry.h"
#include "foundation/util/CallRecorder.h"
#include "ui/windows/CWindowManager.h"

QUORV_REGISTER_TYPE(PlotloomClient, "PlotloomClient", QuorvEngine::Component) {}

namespace {
constexpr const char* c_loadingWindow = "LoadingWindow";
}

void PlotloomClient::Awake()
{
    if (s_instance == nullptr)
        s_instance = this;
    camMgr.Init(m_pipCamera.get());
}

void PlotloomClient::OnDestroy()
{
    if (s_instance == this)
        s_instance = nullptr;
}

void PlotloomClient::ShowLoading()
{
    CallRecorder::Record("PlotloomClient.ShowLoading");
    if (CWindowManager* windows = CWindowManager::WindowManager())
        windows->OpenWindow(c_loadingWindow, true);
}

void PlotloomClient::HideLoading()
{
    CallRecorder::Record("PlotloomClient.HideLoading");
    if (CWindowManager* windows = CWindowManager::WindowManager())
        windows->CloseWindow(c_loadingWindow);
}

void PlotloomClient::ClearSelection()
{
    CallRecorder::Record("PlotloomClient.ClearSelection");
    if (s_instance != nullptr)
        s_instance->camMgr.Clear();
}

void PlotloomClient::AddActiveNote(PlotloomData::NoteEvent* note)
{
    if (note != nullptr)
        m_activeNotes.push_back(note);
}

void PlotloomClient::RemoveActiveNote(PlotloomData::NoteEvent* note)
{
    std::erase(m_activeNotes, note);
}
