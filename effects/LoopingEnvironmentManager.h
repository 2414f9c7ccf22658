#pragma once

// The registry of looping-environment activators and controllers of the loaded level.
class LoopingEnvironmentManager
{
public:
    // Empties the lists of current activators and controllers.
    static void Clear();
    // Stop and restart the active looping environment (its controller's speed 0 and 1), when one is
    // active.
    static void PauseActiveEnvironment();
    static void ResumeActiveEnvironment();
};
