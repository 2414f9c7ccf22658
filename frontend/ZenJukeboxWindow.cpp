#include "frontend/ZenJukeboxWindow.h"

#include "engine/reflect/TypeRegistry.h"
#include "frontend/JukeboxPlaylistUI.h"

QUORV_REGISTER_TYPE(ZenJukeboxWindow, "ZenJukeboxWindow", CWindow)
{
    type.Field("m_zenning", &ZenJukeboxWindow::m_zenning);
    type.Field("m_playlist", &ZenJukeboxWindow::m_playlist);
}

std::optional<std::string> ZenJukeboxWindow::PromptPrefix(bool touch, eControlType type)
{
    if (touch)
        return std::string();
    switch (type)
    {
    case eControlType::kXbox360:
    case eControlType::kXboxOne: return std::string("[XAR] ");
    case eControlType::kPS3:
    case eControlType::kPS4: return std::string("[PAR] ");
    case eControlType::kPC:
    case eControlType::kMac:
    case eControlType::kLinux: return std::string("[SPACE] ");
    default: return std::nullopt;
    }
}

void ZenJukeboxWindow::Back()
{
    if (m_zenning)
        return;
    CloseWindow();
}

void ZenJukeboxWindow::_Close()
{
    m_zenning = false;
    CWindow::_Close();
}
