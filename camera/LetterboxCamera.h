#pragma once

#include "foundation/util/SingletonComponent.h"

// On the camera that draws the bars around the picture. Whatever may have changed the screen layout
// (a re-clip, a window opening, a playing movie) switches it on again.
class LetterboxCamera : public SingletonComponent<LetterboxCamera>
{
    QUORV_TYPE(LetterboxCamera, SingletonComponent<LetterboxCamera>)

public:
    void KeepActive();
    // KeepActive on the instance, when there is one.
    static void KeepInstanceActive();

protected:
    bool TakesFrameSteps() const override { return false; }
};
