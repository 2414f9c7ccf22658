#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace QuorvEngine {
class Camera;
}

namespace OmbrelDebug {

// Writes still images of everything the cameras show, at a size of its own (7680 by 4320 unless set),
// as numbered PNG or JPEG files: folder/base name + number + extension. A request returns the name at
// once; the image is drawn and written at the end of that frame, and m_pendingWrite stays set until the
// write has ended, well or not, so a recording timeline knows when to go on.
class ScreenshotUtils : public QuorvEngine::Component
{
    QUORV_TYPE(ScreenshotUtils, QuorvEngine::Component)

public:
    static constexpr const char* c_DEFAULT_DIRECTORY = "/ScreenShots";

    void SetOutputDirectory(std::string directory) { m_captureDir = std::move(directory); }
    void SetBaseFilename(std::string name) { m_baseFilename = std::move(name); }
    void SetExtension(std::string extension) { m_extension = std::move(extension); }
    int32_t Width() const { return m_width; }
    void SetWidth(int32_t width) { m_width = width; }
    int32_t Height() const { return m_height; }
    void SetHeight(int32_t height) { m_height = height; }

    // The path of the image about to be written. Without a usable folder the packaged data folder's
    // "/ScreenShots" is made and used; without a base name one is made from the active scene's name and
    // the time, and kept for the captures that follow.
    std::string CaptureScreenshot();
    // Starts a new series at number 0; both arguments are ignored. Without a folder it reports and
    // changes nothing.
    void InitCapture(std::string_view baseFilenameWithExtension, int32_t resolutionFactor);
    // Writes one image at the end of the frame.
    QuorvEngine::Routine WriteScreenshot();

    // Bits per pixel, set to 24 when the size is taken from the screen.
    int32_t BPP = 0;
    // Kept for the recording timeline, which reads them; they play no part here.
    int32_t StartTime = 0;
    int32_t EndTime = 0;
    // Whether cameras of the UI toolkit are drawn into the image.
    bool CaptureUI = false;
    // From a request until its write has ended.
    bool m_pendingWrite = false;

    const std::string& captureDirectory() const { return m_captureDir; }
    const std::string& baseFilename() const { return m_baseFilename; }
    const std::string& extension() const { return m_extension; }
    int32_t captureIndex() const { return m_captureIndex; }

private:
    std::string FileName() const;
    // Draws every camera into an image of the capture size and encodes it; false with the reason.
    bool RenderAndEncode(std::vector<uint8_t>& bytes, std::string& failure);

    std::string m_captureDir;
    std::string m_baseFilename;
    std::string m_extension;
    int32_t m_captureIndex = 0;
    int32_t m_width = 7680;
    int32_t m_height = 4320;
    std::vector<QuorvEngine::Camera*> m_allCameras;
};

}  // namespace OmbrelDebug
