#include "screens/PosterWindow.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/output/Output.h"
#include "ui/windows/CWindowManager.h"

QUORV_REGISTER_TYPE(PosterWindow, "PosterWindow", CModalWindow) {}


void PosterWindow::TextTriggered(PlotloomData::PosterObject* poster, const std::string& text, const std::string& /*textKey*/)
{
    if (!m_posterText.empty())
        m_posterText += '\n';
    m_posterText += text;
    m_showTextButton = true;
    CommonTools::Output::Msg("Poster: " + (poster != nullptr ? poster->nodeName + ": " : std::string()) + text);
}
