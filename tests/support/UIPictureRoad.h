#pragma once

#include <string>

#include "engine/assets/AssetObjects.h"

namespace BrimorTest {

// A run of the game that ends on the screen a picture test looks at.
struct UIPictureRoad
{
    // A road under scripts/input, or empty for none.
    std::string road;
    std::string arguments;
    // The road needs the loopback content server (the episode's install).
    bool serve = false;
    // With the server: it answers as the online services too (a signed-in device gets no servers notice).
    bool online = false;
    // Played first over the same folder, to its end: the whole road, whose finished episode the screen needs.
    bool afterTheWholeRoad = false;
    // Input lines put into the road where their times fall (without a road: the whole input).
    std::string moreInput;
};

// Plays the road with the save folder under `folder` and reads the picture of what the UI camera showed
// in its last frame, 1920 by 1080; a run or a picture that fails fails the test (call it under
// ASSERT_NO_FATAL_FAILURE).
void TakeUIPicture(const UIPictureRoad& road, const std::string& folder, QuorvEngine::Texture2D& picture);

// A road's text with `lines` put in where their times fall, so that the road stays in time order.
std::string WithLines(const std::string& road, const std::string& lines);

}  // namespace BrimorTest
