#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace OmbrelDebug {

// Writes numbered still images for a recording timeline. It lives on the timeline manager's entity.
// Nothing is drawn in the headless game, so every image is a blank one of the image size; rendering
// the cameras into it comes with the screenshot capture.
class ScreenshotUtils : public QuorvEngine::Component
{
    QUORV_TYPE(ScreenshotUtils, QuorvEngine::Component)

public:
    static constexpr const char* c_DEFAULT_DIRECTORY = "/ScreenShots";

    // Starts a new series at number 0. Both arguments are ignored: the folder, name and size are the
    // service's own.
    void InitCapture(const std::string& baseFilename, int32_t resolutionScalar);
    // Requests an image at the end of this frame and answers the path it will have.
    std::string CaptureScreenshot();

    std::string m_captureDir;
    std::string m_baseFilename;
    // ".png", including the dot.
    std::string m_extension;
    int32_t m_captureIndex = 0;
    int32_t m_width = 7680;
    int32_t m_height = 4320;
    // Whole seconds of story time, kept for the recording timeline; a negative end means no end.
    int32_t StartTime = 0;
    int32_t EndTime = 0;
    // From a capture request until its write has ended, successfully or not.
    bool m_pendingWrite = false;

protected:
    bool TakesFrameSteps() const override { return false; }

private:
    QuorvEngine::Routine WriteScreenshot();
    std::string FilePath() const;
};

}  // namespace OmbrelDebug
