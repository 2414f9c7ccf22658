#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "ui/windows/CWindow.h"
#include "engine/reflect/TypeBuilder.h"
#include "story/PosterObject.h"

// The window "PosterWindow": a found poster and its text. Its table of the loaded poster project's
// records is read by the merge of a loaded save to rename poster flags. The picture and the buttons
// come with the in-game screens; until then the window keeps the text and whether the text button
// shows.
class PosterWindow : public CModalWindow
{
    QUORV_TYPE(PosterWindow, CModalWindow)

public:
    static constexpr std::string_view c_windowName = "PosterWindow";

    // Poster records by lower-cased poster node name; the poster project owns them. Empty until it loads.
    static inline std::map<std::string, PlotloomData::PosterObject*> s_posterData;

    // Appends the line to the current poster's text and shows the text button.
    void TextTriggered(PlotloomData::PosterObject* poster, const std::string& text, const std::string& textKey);

    std::string m_posterText;
    bool m_showTextButton = false;

};
