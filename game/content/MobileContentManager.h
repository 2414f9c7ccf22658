#pragma once

// Downloads the episodes' content files from the content server and keeps them current. The single
// instance is made on first use; its routines run on the game master.
class MobileContentManager
{
public:
    static MobileContentManager& Instance();

    // Starts the manifest download on the game master and returns at once.
    void Init();
};
