/*
 * Turns a capture request into an image file in three stages. CaptureScreenshot settles folder and
 * base name and starts WriteScreenshot, which waits for the end of the frame, checks extension and
 * folder, and has RenderAndEncode draw the cameras into one off-screen target and encode the
 * pixels. The stages share the member fields, so a setting changed between the request and the end
 * of the frame still affects the image. Failures travel as text and are reported in one place.
 */
#include "foundation/files/ScreenshotUtils.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <ctime>

#include "engine/assets/AssetObjects.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Entity.h"
#include "engine/core/InvariantText.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageConversion.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/UICamera.h"
#include "foundation/output/LogFile.h"
#include "foundation/output/Output.h"

using namespace QuorvEngine;

namespace OmbrelDebug {

QUORV_REGISTER_TYPE(ScreenshotUtils, "OmbrelDebug.ScreenshotUtils", Component)
{
    type.Field("m_captureDir", &ScreenshotUtils::m_captureDir);
    type.Field("m_baseFilename", &ScreenshotUtils::m_baseFilename);
    type.Field("m_extension", &ScreenshotUtils::m_extension);
    type.Field("m_width", &ScreenshotUtils::m_width);
    type.Field("m_height", &ScreenshotUtils::m_height);
    type.Field("BPP", &ScreenshotUtils::BPP);
    type.Field("StartTime", &ScreenshotUtils::StartTime);
    type.Field("EndTime", &ScreenshotUtils::EndTime);
    type.Field("CaptureUI", &ScreenshotUtils::CaptureUI);
}

namespace {

// The active scene's name and the local time as "MM/dd/yyyy-H-m-s-ms" (the invariant culture's short
// date), with every "/", blank and ":" made a "-".
std::string MakeBaseFilename()
{
    // Only month, day and year are padded with zeros: 9 seconds and 45 milliseconds end the name
    // as "-9-45".
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    Scene* scene = SceneManager::GetActiveScene();
    std::string name = fmt::format("{}{:02}/{:02}/{:04}-{}-{}-{}-{}", scene != nullptr ? scene->name() : std::string(),
                                   local.tm_mon + 1, local.tm_mday, local.tm_year + 1900, local.tm_hour, local.tm_min,
                                   local.tm_sec, millis);
    // Runs over the whole text, scene name included, because a "/" left in it would be read as a
    // folder separator.
    std::replace_if(name.begin(), name.end(), [](char c) { return c == '/' || c == ' ' || c == ':'; }, '-');
    return name;
}

void ReportFailure(const std::string& failure)
{
    CommonTools::LogFile::Log("ERROR - couldn't write screenshot - " + failure, 0, '\t');
    CommonTools::Output::ErrorMsg(failure);
}

}  // namespace

std::string ScreenshotUtils::FileName() const
{
    // Folder "/shots", base name "run", number 4 and extension ".png" give "/shots/run4.png".
    return m_captureDir + "/" + m_baseFilename + std::to_string(m_captureIndex) + m_extension;
}

std::string ScreenshotUtils::CaptureScreenshot()
{
    // Set before the routine starts, so a caller that polls right after the request already sees
    // it pending.
    m_pendingWrite = true;
    if (m_captureDir.empty() || !FileSystem::DirectoryExists(m_captureDir))
    {
        // A folder that cannot be made is found again by the write, which then fails and says so.
        m_captureDir = Application::streamingAssetsPath() + c_DEFAULT_DIRECTORY;
        FileSystem::CreateDirectory(m_captureDir);
    }
    if (m_baseFilename.empty())
        m_baseFilename = MakeBaseFilename();
    StartCoroutine(WriteScreenshot());
    // The routine raises m_captureIndex only after its wait for the end of the frame, so this
    // still names the image just requested.
    return FileName();
}

void ScreenshotUtils::InitCapture(std::string_view /*baseFilenameWithExtension*/, int32_t /*resolutionFactor*/)
{
    if (m_captureDir.empty())
    {
        CommonTools::Output::ErrorMsg("Screenshot directory is empty.  You need to specify where to store the screenshots.");
        return;
    }
    m_captureIndex = 0;
}

Routine ScreenshotUtils::WriteScreenshot()
{
    co_await WaitForEndOfFrame{};
    std::string failure;
    // Taken before the extension is lower-cased and the number raised, to match the name given to
    // the caller: with ".PNG" the first file is "run0.PNG", the next "run1.png".
    const std::string file = FileName();
    m_extension = ToLowerInvariant(m_extension);
    std::vector<uint8_t> bytes;
    // An unknown extension leaves the number as it is. Past this test the number is used up even
    // if drawing or writing fails. When RenderAndEncode returns false no branch runs, and failure
    // already holds its reason.
    if (m_extension != ".png" && m_extension != ".jpg")
        failure = "unknown extension: " + m_extension;
    else if (++m_captureIndex; !FileSystem::DirectoryExists(m_captureDir))
        failure = "the screenshot folder " + m_captureDir + " does not exist and could not be made";
    else if (RenderAndEncode(bytes, failure))
    {
        // Written beside the old file and moved over it only once whole, so a failed write keeps it.
        const std::string partial = file + ".partial";
        if (!FileSystem::WriteAllBytes(partial, bytes) || !FileSystem::Rename(partial, file, true))
        {
            FileSystem::DeleteFile(partial);
            failure = "could not write " + file;
        }
    }
    if (!failure.empty())
        ReportFailure(failure);
    // Reached on success and failure alike, because the steps above record a failure instead of
    // returning early; an early return would leave the capture pending.
    m_pendingWrite = false;
}

bool ScreenshotUtils::RenderAndEncode(std::vector<uint8_t>& bytes, std::string& failure)
{
    // Width 0 asks for the screen's size and replaces the height as well. The size is stored, so
    // later captures keep it even if the screen changes.
    if (m_width == 0)
    {
        m_width = Screen::width;
        m_height = Screen::height;
        BPP = 24;
    }
    m_allCameras = Camera::allCameras();
    if (m_allCameras.empty())
    {
        failure = "No enabled cameras to render";
        return false;
    }
    // Lower depths draw first, so later cameras land on top; cameras of equal depth keep their
    // order in the list.
    std::stable_sort(m_allCameras.begin(), m_allCameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });

    RenderTexture* target = RenderTexture::Create(m_width, m_height, 24);
    if (target == nullptr)
    {
        // The camera pointers are needed only during this call and are dropped on the way out, so
        // none is kept after its camera is gone.
        m_allCameras.clear();
        failure = "cannot make a render target of " + std::to_string(m_width) + " by " + std::to_string(m_height);
        return false;
    }
    for (Camera* camera : m_allCameras)
    {
        if (!CaptureUI && camera->GetComponent<UICamera>() != nullptr)
            continue;
        // Each camera is lent the whole target for one render, then gets its own target and
        // viewport back, so its normal drawing is unchanged.
        const Rect viewport = camera->rect;
        Ref<RenderTexture> ownTarget = camera->targetTexture;
        camera->rect = Rect(0.0f, 0.0f, 1.0f, 1.0f);
        camera->targetTexture = target;
        camera->Render();
        camera->targetTexture = ownTarget;
        camera->rect = viewport;
    }
    m_allCameras.clear();

    // The target must be active while the pixels are read, and is released only after the
    // previously active one is back in place.
    Ref<RenderTexture> previous = RenderTexture::active();
    RenderTexture::SetActive(target);
    Texture2D image(m_width, m_height, "RGB24", false);
    image.ReadPixels(Rect(0.0f, 0.0f, static_cast<float>(m_width), static_cast<float>(m_height)), 0, 0);
    RenderTexture::SetActive(previous.get());
    RenderTexture::Release(target);
    // Whatever is not ".png" becomes JPEG here, which relies on WriteScreenshot having lower-cased
    // and checked the extension.
    bytes = m_extension == ".png" ? ImageConversion::EncodeToPNG(image) : ImageConversion::EncodeToJPG(image);
    if (bytes.empty())
    {
        failure = "the image could not be encoded as " + m_extension;
        return false;
    }
    return true;
}

}  // namespace OmbrelDebug
