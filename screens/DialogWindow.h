#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "ui/windows/CWindow.h"

namespace PlotloomData::GraphObjects {
class DialogChoiceGraphObject;
}

// The dialogue window "DialogWindow": the options of a dialogue-choice node. Its buttons and layout
// come with the in-game screens; so far it takes the node it is given and notes the request.
class DialogWindow : public COverlayWindow
{
    QUORV_TYPE(DialogWindow, COverlayWindow)

public:
    static constexpr std::string_view c_windowName = "DialogWindow";

    // Lays out the node's options; none clears them. True when there are options to show.
    bool SetupChoices(PlotloomData::GraphObjects::DialogChoiceGraphObject* choiceNode);

    PlotloomData::GraphObjects::DialogChoiceGraphObject* m_choiceNode = nullptr;
};
