#include "screens/LocationTabUI.h"

#include "foundation/output/Output.h"
#include "story/EntryObject.h"

void LocationTabUI::TextTriggered(PlotloomData::EntryObject* entry, const std::string& text, const std::string& /*textKey*/)
{
    if (!m_posterText.empty())
        m_posterText += '\n';
    m_posterText += text;
    CommonTools::Output::Msg("Map poster: " + (entry != nullptr ? entry->nodeName + ": " : std::string()) + text);
}
