#pragma once

// Camera movement along a story path. Only the main entry is used yet: level unloading clears it.
class CameraMovement
{
public:
    static inline CameraMovement* m_main = nullptr;
};
