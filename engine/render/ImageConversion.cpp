/*
 * Turns texture pixels into PNG or JPEG bytes and PNG bytes back into pixels, using libpng and
 * libjpeg. Encoding first checks that the pixel store matches size and format, then hands rows to
 * the library in reversed order, since files and textures disagree on which row comes first.
 * Library errors during writing leave by a long jump to a small write function, and the public
 * method around it releases the library's objects. Decoding uses libpng's simplified interface,
 * which reports errors by return value instead.
 */
#include "engine/render/ImageConversion.h"

#include <png.h>
// libjpeg's header needs FILE and size_t declared first.
#include <cstdio>
#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <string>

#include "engine/assets/AssetObjects.h"
#include "engine/platform/Debug.h"

namespace QuorvEngine {

namespace {

// Bytes a pixel: 3 for RGB24, 4 for RGBA32 (when the encoder keeps alpha).
size_t PixelBytes(const Texture2D& texture, bool alpha) { return texture.format == "RGB24" ? 3 : (alpha && texture.format == "RGBA32" ? 4 : 0); }

// The pixel store must have exactly the size its format implies: a 2 by 2 texture needs 12 bytes
// as RGB24 and 16 as RGBA32. Without alpha, RGBA32 counts as 0 bytes a pixel and is refused. Sizes
// are tested above zero before the casts, as a negative one would turn into a huge unsigned
// number.
bool HasPixels(const Texture2D& texture, const char* encoder, bool alpha)
{
    const size_t bytes = PixelBytes(texture, alpha);
    if (texture.width > 0 && texture.height > 0 && bytes != 0 &&
        texture.pixels.size() == static_cast<size_t>(texture.width) * static_cast<size_t>(texture.height) * bytes)
        return true;
    Debug::LogError(std::string(encoder) + ": the texture " + texture.name() + " holds no " + (alpha ? "RGB24 or RGBA32" : "RGB24") + " pixels");
    return false;
}

// Image files run from the top row down; textures keep theirs from the bottom up.
const uint8_t* TopRow(const Texture2D& texture, int32_t row)
{
    // With a height of 4, file row 0 is stored row 3 and file row 3 is stored row 0.
    const size_t bytes = texture.format == "RGBA32" ? 4 : 3;
    return texture.pixels.data() + static_cast<size_t>(texture.height - 1 - row) * static_cast<size_t>(texture.width) * bytes;
}

// libpng hands over the encoded file in pieces; each is added to the vector registered as its io
// pointer.
void AppendPng(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// libpng does not allow an error handler to return, so this one logs and jumps to the setjmp in
// WritePng.
void ReportPng(png_structp png, png_const_charp message)
{
    Debug::LogError(std::string("EncodeToPNG: ") + message);
    png_longjmp(png, 1);
}

// Given to libpng so that its warnings are dropped; with no handler it would print them to stderr.
void WarnPng(png_structp, png_const_charp) {}

// libjpeg only passes back a pointer to its error manager. The manager must stay the first member,
// so that this pointer is also the address of the whole struct and the jump buffer can be reached
// from it.
struct JpegFailure
{
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void ReportJpeg(j_common_ptr info)
{
    char message[JMSG_LENGTH_MAX];
    info->err->format_message(info, message);
    Debug::LogError(std::string("EncodeToJPG: ") + message);
    std::longjmp(reinterpret_cast<JpegFailure*>(info->err)->jump, 1);
}

// The failure handlers jump back into these two, so nothing but their arguments lives across the jump.
bool WritePng(png_structp png, png_infop info, const Texture2D& texture)
{
    // setjmp returns 0 when first called and 1 when ReportPng jumps back, so a failure anywhere
    // below ends here.
    if (setjmp(png_jmpbuf(png)) != 0)
        return false;
    png_set_IHDR(png, info, static_cast<png_uint_32>(texture.width), static_cast<png_uint_32>(texture.height), 8,
                 texture.format == "RGBA32" ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int32_t row = 0; row < texture.height; ++row)
        png_write_row(png, const_cast<png_bytep>(TopRow(texture, row)));
    png_write_end(png, nullptr);
    return true;
}

bool WriteJpeg(jpeg_compress_struct* info, JpegFailure* failure, const Texture2D& texture, int32_t quality)
{
    // Must be set before any libjpeg call in this function, as ReportJpeg jumps to it.
    if (setjmp(failure->jump) != 0)
        return false;
    info->image_width = static_cast<JDIMENSION>(texture.width);
    info->image_height = static_cast<JDIMENSION>(texture.height);
    // Three components match the RGB24 check made by the caller; RGBA32 rows would be read out of
    // step.
    info->input_components = 3;
    info->in_color_space = JCS_RGB;
    // The defaults depend on the input colour space and also set a quality, so they come after the
    // first and before the second.
    jpeg_set_defaults(info);
    // A quality out of range is pulled in rather than refused: 0 becomes 1 and 150 becomes 100.
    jpeg_set_quality(info, std::clamp(quality, 1, 100), TRUE);
    jpeg_start_compress(info, TRUE);
    while (info->next_scanline < info->image_height)
    {
        // next_scanline is moved on by jpeg_write_scanlines itself, which is what ends this loop.
        JSAMPROW row = const_cast<JSAMPROW>(TopRow(texture, static_cast<int32_t>(info->next_scanline)));
        jpeg_write_scanlines(info, &row, 1);
    }
    jpeg_finish_compress(info);
    return true;
}

}  // namespace

std::vector<uint8_t> ImageConversion::EncodeToPNG(const Texture2D& texture)
{
    if (!HasPixels(texture, "EncodeToPNG", true))
        return {};
    // Lives here and not in WritePng, so a jump out of the writer skips no destructor.
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, ReportPng, WarnPng);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr)
    {
        png_destroy_write_struct(&png, nullptr);
        Debug::LogError("EncodeToPNG: out of memory");
        return {};
    }
    png_set_write_fn(png, &out, AppendPng, nullptr);
    const bool written = WritePng(png, info, texture);
    png_destroy_write_struct(&png, &info);
    // A failed write may already have appended part of a file, which must not reach the caller.
    if (!written)
        out.clear();
    return out;
}

std::vector<uint8_t> ImageConversion::EncodeToJPG(const Texture2D& texture, int32_t quality)
{
    if (!HasPixels(texture, "EncodeToJPG", false))
        return {};
    jpeg_compress_struct info{};
    JpegFailure failure{};
    // jpeg_std_error fills in every handler, so the custom exit has to be set after it.
    info.err = jpeg_std_error(&failure.manager);
    failure.manager.error_exit = ReportJpeg;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_create_compress(&info);
    // With a null buffer libjpeg allocates the memory itself, and it is the caller's to free with
    // free.
    jpeg_mem_dest(&info, &buffer, &size);
    const bool written = WriteJpeg(&info, &failure, texture, quality);
    std::vector<uint8_t> out;
    // Buffer and size are final only once jpeg_finish_compress has run, so they are read on
    // success alone.
    if (written)
        out.assign(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
}

bool ImageConversion::LoadPNG(Texture2D& texture, const std::vector<uint8_t>& bytes, std::string_view file)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0)
    {
        Debug::LogError("PNG " + std::string(file) + ": " + image.message);
        return false;
    }
    // Set after the header is read, which fills in the file's own format; libpng then converts
    // whatever the file holds to four bytes a pixel.
    image.format = PNG_FORMAT_RGBA;
    // Images of more than 16384 by 16384 pixels are refused before their room is taken.
    if (image.width == 0 || image.height == 0 || image.width > 16384 || image.height > 16384)
    {
        png_image_free(&image);
        Debug::LogError("PNG " + std::string(file) + ": " + std::to_string(image.width) + " by " +
                        std::to_string(image.height) + " pixels is no size a texture takes");
        return false;
    }
    // At the largest width a row takes 16384 * 4 = 65536 bytes, so the stride fits the signed type
    // it is negated in below.
    const size_t stride = static_cast<size_t>(image.width) * 4;
    std::vector<uint8_t> pixels(stride * image.height);
    // A negative row stride writes the last row first, which turns the file's top-down rows into the
    // texture's bottom-up ones.
    if (png_image_finish_read(&image, nullptr, pixels.data(), -static_cast<png_int_32>(stride), nullptr) == 0)
    {
        Debug::LogError("PNG " + std::string(file) + ": " + image.message);
        png_image_free(&image);
        return false;
    }
    // The texture is touched only from here on, after every check and the whole decode have
    // succeeded.
    texture.width = static_cast<int32_t>(image.width);
    texture.height = static_cast<int32_t>(image.height);
    texture.format = "RGBA32";
    texture.pixels = std::move(pixels);
    return true;
}

}  // namespace QuorvEngine
