#pragma once

#include <cstdint>

namespace DataEditor {

// The three layouts of the JSON form. They differ in white space only; every save and record the game
// writes uses kStreamlined.
//   kMinimal      no white space at all
//   kStreamlined  each member of an object on a line of its own, no indentation; arrays stay on one line
//   kPretty       members and array elements on lines of their own, indented by one tab per level,
//                 a blank after each ":"
enum class JsonFormat : int32_t
{
    kMinimal = 0,
    kStreamlined = 1,
    kPretty = 2,
};

}  // namespace DataEditor
