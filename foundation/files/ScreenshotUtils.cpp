#include "foundation/files/ScreenshotUtils.h"

#include <png.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csetjmp>
#include <ctime>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/output/Output.h"

namespace OmbrelDebug {

QUORV_REGISTER_TYPE(ScreenshotUtils, "OmbrelDebug.ScreenshotUtils", QuorvEngine::Component) {}

namespace {

void AppendToBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* bytes = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    bytes->insert(bytes->end(), data, data + length);
}

void FlushNothing(png_structp /*png*/) {}

// A black 24-bit image, PNG-encoded into bytes; false when the encoder fails. The row is made by the
// caller so that nothing with a destructor lives past the encoder's error jump.
bool EncodeBlankPng(int32_t width, int32_t height, const std::vector<uint8_t>& row, std::vector<uint8_t>& bytes)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr)
        return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr)
    {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &bytes, AppendToBytes, FlushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // A blank image compresses to almost nothing at any level; the fastest keeps large images quick.
    png_set_compression_level(png, 1);
    png_write_info(png, info);
    for (int32_t y = 0; y < height; ++y)
        png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// The scene's name and the local date and time, as the first part of a series' file names.
std::string DefaultBaseFilename()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    const QuorvEngine::Engine* engine = QuorvEngine::Engine::Current();
    std::string name = engine != nullptr && engine->activeScene() != nullptr ? engine->activeScene()->name() : std::string();
    name += std::to_string(local.tm_mon + 1) + "/" + std::to_string(local.tm_mday) + "/" + std::to_string(local.tm_year + 1900) +
            "-" + std::to_string(local.tm_hour) + "-" + std::to_string(local.tm_min) + "-" + std::to_string(local.tm_sec) + "-" +
            std::to_string(millis);
    std::replace_if(name.begin(), name.end(), [](char c) { return c == '/' || c == ' ' || c == ':'; }, '-');
    return name;
}

}  // namespace

void ScreenshotUtils::InitCapture(const std::string& /*baseFilename*/, int32_t /*resolutionScalar*/)
{
    if (m_captureDir.empty())
    {
        CommonTools::Output::ErrorMsg("Screenshot directory is empty.  You need to specify where to store the screenshots.");
        return;
    }
    m_captureIndex = 0;
}

std::string ScreenshotUtils::CaptureScreenshot()
{
    m_pendingWrite = true;
    if (m_captureDir.empty() || !QuorvEngine::FileSystem::DirectoryExists(m_captureDir))
    {
        m_captureDir = QuorvEngine::Application::streamingAssetsPath() + c_DEFAULT_DIRECTORY;
        QuorvEngine::FileSystem::CreateDirectory(m_captureDir);
    }
    if (m_baseFilename.empty())
        m_baseFilename = DefaultBaseFilename();
    StartCoroutine(WriteScreenshot());
    return FilePath();
}

std::string ScreenshotUtils::FilePath() const
{
    return m_captureDir + "/" + m_baseFilename + std::to_string(m_captureIndex) + m_extension;
}

QuorvEngine::Routine ScreenshotUtils::WriteScreenshot()
{
    co_await QuorvEngine::WaitForEndOfFrame{};
    const std::string path = FilePath();
    std::transform(m_extension.begin(), m_extension.end(), m_extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::string failure;
    if (m_extension != ".png")
        failure = "unknown extension: " + m_extension;
    else if (m_width <= 0 || m_height <= 0)
        failure = "no image size";
    if (failure.empty())
    {
        QuorvEngine::FileSystem::DeleteFile(path);
        ++m_captureIndex;
        const std::vector<uint8_t> row(static_cast<size_t>(m_width) * 3u, 0);
        std::vector<uint8_t> bytes;
        if (!EncodeBlankPng(m_width, m_height, row, bytes))
            failure = "the image could not be encoded";
        else if (!QuorvEngine::FileSystem::WriteAllBytes(path, bytes))
            failure = "the file could not be written: " + path;
    }
    if (!failure.empty())
        CommonTools::Output::ErrorMsg(failure);
    m_pendingWrite = false;
}

}  // namespace OmbrelDebug
