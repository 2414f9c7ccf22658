#pragma once

// The table of named event callbacks of the story scripts. A plain object owned by the game master.
class OmbrelEventManager
{
public:
    OmbrelEventManager();
};
