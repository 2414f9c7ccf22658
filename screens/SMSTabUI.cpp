#include "screens/SMSTabUI.h"

#include "foundation/output/Output.h"
#include "story/SMSTextObject.h"

void SMSTabUI::AddMessage(PlotloomData::SMSTextObject* message)
{
    if (message == nullptr)
        return;
    PlotloomData::SMSObject* thread = m_currentThread.Get();
    if (thread == nullptr || message->SMSParent() != thread)
        return;
    m_queuedMessages.push_back({message->sender, message->content});
    CommonTools::Output::Msg("Message from " + message->sender + " in " + thread->nodeName + ": " + message->content);
}
