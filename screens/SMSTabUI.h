#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/data/Ptr.h"
#include "story/SMSObject.h"

namespace PlotloomData {
class SMSTextObject;
}

// The journal's message tab: the rows of the thread it shows. The rows' widgets come with the
// journal screens; until then a row is the sender and the text it shows.
class SMSTabUI
{
public:
    struct MessageRow
    {
        std::string sender;
        std::string content;
    };

    // Sets up a row for the message and queues it when it belongs to the thread being shown.
    void AddMessage(PlotloomData::SMSTextObject* message);

    // The thread the tab shows, while its record exists.
    DataEditor::Ptr<PlotloomData::SMSObject> m_currentThread;
    std::vector<MessageRow> m_queuedMessages;

    // The contact row last highlighted by key or pad; the list scrolls it into view.
    int32_t m_highlightedContact = -1;
    void ContactHighlighted(int32_t index) { m_highlightedContact = index; }
};
