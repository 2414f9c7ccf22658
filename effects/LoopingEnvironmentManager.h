#pragma once

// The registry of looping-environment activators and controllers of the loaded level.
class LoopingEnvironmentManager
{
public:
    // Empties the lists of current activators and controllers.
    static void Clear();
};
