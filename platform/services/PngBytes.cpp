/*
 * Converts between textures and PNG bytes held in memory, using libpng's simplified API with 8-bit
 * RGBA pixels in both directions. Encoding and decoding are independent and share no state. Both
 * report failure through Result, passing on libpng's message where it has one.
 */
#include "platform/services/PngBytes.h"

#include <png.h>

#include <vector>

namespace Engine::Services {

Result<std::string> EncodePng(const Texture& image) {
    // Widening to size_t before multiplying keeps large dimensions from overflowing int. A 2 x 3
    // texture needs 24 bytes; one that has a size but no pixels fails here too.
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() < size_t(image.width) * image.height * 4)
        return Result<std::string>::Fail("EncodePng: the texture has no pixels");
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With a null buffer libpng only works out the size needed; the second call then writes into a
    // buffer of that size.
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, image.rgba.data(), 0, nullptr))
        return Result<std::string>::Fail(std::string("EncodePng: ") + png.message);
    std::string bytes(size, '\0');
    if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, image.rgba.data(), 0, nullptr))
        return Result<std::string>::Fail(std::string("EncodePng: ") + png.message);
    bytes.resize(size);
    return Result<std::string>::Ok(std::move(bytes));
}

Result<TexturePtr> DecodePng(std::string_view bytes) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()))
        return Result<TexturePtr>::Fail(std::string("not a PNG picture: ") + png.message);
    // A picture this large is not a profile picture; refuse it before allocating.
    if (png.width == 0 || png.height == 0 || png.width > 4096 || png.height > 4096) {
        // Ends the read early, releasing what libpng allocated when it began.
        png_image_free(&png);
        return Result<TexturePtr>::Fail("PNG picture of an unusable size");
    }
    png.format = PNG_FORMAT_RGBA;
    auto texture = std::make_shared<Texture>(static_cast<int>(png.width), static_cast<int>(png.height));
    // Decoded whole even where no pixels are kept (headless): a damaged picture must still be refused.
    std::vector<uint8_t> pixels(static_cast<size_t>(png.width) * png.height * 4);
    if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) {
        const std::string message = png.message;
        png_image_free(&png);
        return Result<TexturePtr>::Fail("damaged PNG picture: " + message);
    }
    // A texture without pixel storage gets only its dimensions; the decoded pixels are dropped.
    if (texture->hasPixels()) texture->rgba = std::move(pixels);
    return Result<TexturePtr>::Ok(std::move(texture));
}

}  // namespace Engine::Services
