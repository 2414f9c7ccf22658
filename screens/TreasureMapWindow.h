#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "ui/windows/CWindow.h"
#include "engine/reflect/TypeBuilder.h"
#include "screens/LocationTabUI.h"

// The window "TreasureMapWindow": the map that takes the journal's place in later episodes, with its
// poster tab.
class TreasureMapWindow : public CModalWindow
{
    QUORV_TYPE(TreasureMapWindow, CModalWindow)

public:
    static constexpr std::string_view c_windowName = "TreasureMapWindow";

    LocationTabUI m_posters;

};
