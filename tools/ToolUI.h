#pragma once

// The authoring tool's overlay, made by the game master under every build target.
class ToolUI
{
public:
    ToolUI();
    void Start();
    void Update();
};
