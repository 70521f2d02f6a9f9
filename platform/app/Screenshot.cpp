/*
 * Moves pixels between textures and PNG files through libpng's simplified API, as RGBA in both
 * directions, and reads the rendered frame back through the current RenderSystem. A capture runs
 * from CaptureFrame through CaptureToFile to SavePng, and both the driver hook and the frame
 * callback enter at CaptureToFile. Opening can be split from decoding: OpenPng takes only the
 * dimensions, and its loader later runs LoadPng on the same path.
 */
#include "platform/app/Screenshot.h"

#include <png.h>

#include <cstring>
#include <memory>

#include "platform/app/Application.h"
#include "platform/app/GameDriver.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/RenderSystem.h"

namespace Engine {

Status Screenshot::SavePng(const Texture& image, const std::filesystem::path& file) {
    // Four bytes per pixel, so 540 x 960 needs 2073600. Widening to size_t before multiplying
    // keeps large dimensions from overflowing int.
    const size_t expected = static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4;
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() < expected)
        return Status::Fail("SavePng: the texture has no pixels");
    if (file.has_parent_path()) {
        // The error_code overload does not throw; if the directory can't be made, the write below
        // fails and reports it.
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    png_image png;
    // libpng's simplified API requires a zeroed struct with its version set before the first call.
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    // The row stride of 0 means rows packed without padding, the layout the size check above
    // counts on.
    if (!png_image_write_to_file(&png, file.string().c_str(), 0, image.rgba.data(), 0, nullptr)) {
        Status s = Status::Fail(std::string("SavePng ") + file.string() + ": " + png.message);
        png_image_free(&png);
        return s;
    }
    return Status::Ok();
}

Result<TexturePtr> Screenshot::LoadPng(const std::filesystem::path& file) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, file.string().c_str()))
        return Result<TexturePtr>::Fail("LoadPng " + file.string() + ": " + png.message);
    // Set after the header is read, this makes libpng convert whatever the file holds, palette or
    // grey included, to four bytes per pixel.
    png.format = PNG_FORMAT_RGBA;
    auto t = std::make_shared<Texture>(static_cast<int>(png.width), static_cast<int>(png.height));
    t->name = file.filename().string();
    // Without pixels wanted the header's size is all a caller gets: the image data is never inflated.
    if (!t->hasPixels()) {
        png_image_free(&png);
        return Result<TexturePtr>::Ok(std::move(t));
    }
    if (!png_image_finish_read(&png, nullptr, t->rgba.data(), 0, nullptr)) {
        std::string error = png.message;
        png_image_free(&png);
        return Result<TexturePtr>::Fail("LoadPng " + file.string() + ": " + error);
    }
    return Result<TexturePtr>::Ok(std::move(t));
}

Result<TexturePtr> Screenshot::OpenPng(const std::filesystem::path& file) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, file.string().c_str()))
        return Result<TexturePtr>::Fail("LoadPng " + file.string() + ": " + png.message);
    // This releases only libpng's internal state; width and height stay in the struct and are read
    // just below.
    png_image_free(&png);
    // The loader captures the path by value because it can run after this call has returned.
    auto t = Texture::Deferred(
        static_cast<int>(png.width), static_cast<int>(png.height), file.filename().string(),
        [file](Texture& texture) {
            auto loaded = LoadPng(file);
            if (!loaded) {
                Log::Error("Picture: {}", loaded.error());
                return false;
            }
            // The dimensions were handed out at opening, so pixels from a file since replaced by
            // one of another size would not fit them.
            if (loaded.value()->width != texture.width || loaded.value()->height != texture.height) {
                Log::Error("Picture: {} changed size since it was opened", file.string());
                return false;
            }
            texture.rgba = std::move(loaded.value()->rgba);
            return true;
        });
    return Result<TexturePtr>::Ok(std::move(t));
}

Result<TexturePtr> Screenshot::CaptureFrame() {
    RenderSystem* system = RenderSystem::Current();
    if (!system || !system->draws())
        return Result<TexturePtr>::Fail("screenshots need a window (this run is headless)");
    TexturePtr frame = system->CaptureFrame();
    if (!frame) return Result<TexturePtr>::Fail("the frame could not be read back");
    return Result<TexturePtr>::Ok(std::move(frame));
}

Status Screenshot::CaptureToFile(const std::filesystem::path& file) {
    auto frame = CaptureFrame();
    if (!frame) return Status::Fail(frame.error());
    if (Status s = SavePng(*frame.value(), file); !s) return s;
    Log::Info("Screenshot {} ({}x{})", file.string(), frame.value()->width, frame.value()->height);
    return Status::Ok();
}

void Screenshot::InstallDriverHook() {
    // The hook can return only a bool, so the reason for a failure goes to the log.
    GameDriver::SetScreenshotHook([](const std::string& file) {
        Status s = CaptureToFile(file);
        if (!s) Log::Error("Screenshot: {}", s.error());
        return s.ok();
    });
}

std::function<void()> Screenshot::AtFrame(int64_t frame, std::filesystem::path file,
                                          std::function<void(const Status&)> done) {
    // Shared, so that copies of the returned function agree on whether the picture was taken.
    auto taken = std::make_shared<bool>(false);
    return [frame, file = std::move(file), done = std::move(done), taken] {
        // Fires on the first call at or after the frame: with frame 100 and calls at 99 and 101,
        // the one at 101 takes it.
        if (*taken || Time::frameCount() < frame) return;
        *taken = true;
        Status s = CaptureToFile(file);
        if (!s) Log::Error("Screenshot: {}", s.error());
        // A failed capture also reaches done and Quit, so the run still ends.
        if (done) done(s);
        Application::Quit();
    };
}

}  // namespace Engine
