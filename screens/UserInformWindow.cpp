#include "screens/UserInformWindow.h"

#include "foundation/util/CallRecorder.h"

bool UserInformWindow::s_running = false;
UserInformWindow::InformMessage UserInformWindow::s_message;

bool UserInformWindow::ShowInformMessage(std::string_view text, float seconds, DataEditor::Graph::EditableDataObjectGraphed* owner,
                                         eGameInput boundInput, std::function<void()> callback)
{
    if (s_running)
        return false;
    s_running = true;
    s_message = {std::string(text), seconds, owner, boundInput, std::move(callback)};
    if (CallRecorder::IsRecording())
        CallRecorder::Record("UserInformWindow.ShowInformMessage " + s_message.text);
    return true;
}

void UserInformWindow::UpdateInformMessage(std::string_view text)
{
    if (!s_running)
        return;
    s_message.text = text;
    if (CallRecorder::IsRecording())
        CallRecorder::Record("UserInformWindow.UpdateInformMessage " + s_message.text);
}

void UserInformWindow::HideInformMessage()
{
    s_running = false;
    s_message = {};
}
