#include "screens/DialogWindow.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/util/CallRecorder.h"
#include "ui/windows/CWindowManager.h"

QUORV_REGISTER_TYPE(DialogWindow, "DialogWindow", COverlayWindow) {}

bool DialogWindow::SetupChoices(PlotloomData::GraphObjects::DialogChoiceGraphObject* choiceNode)
{
    CallRecorder::Record(choiceNode != nullptr ? "DialogWindow.SetupChoices node" : "DialogWindow.SetupChoices none");
    m_choiceNode = choiceNode;
    return choiceNode != nullptr;
}
