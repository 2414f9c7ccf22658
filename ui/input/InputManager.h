#pragma once

// The bindings of the game inputs. A plain object owned by the game master.
class InputManager
{
public:
    InputManager();
};
