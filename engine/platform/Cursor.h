#pragma once

namespace QuorvEngine {

enum class CursorLockMode { None, Locked, Confined };

// The mouse cursor's state as the game sets it; headless, so it is only recorded.
class Cursor {
public:
    static inline bool visible = true;
    static inline CursorLockMode lockState = CursorLockMode::None;

    static void Reset() {
        visible = true;
        lockState = CursorLockMode::None;
    }
};

}  // namespace QuorvEngine
