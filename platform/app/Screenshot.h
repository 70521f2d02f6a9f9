#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>

#include "platform/core/Result.h"
#include "platform/render/Texture.h"

namespace Engine {

// PNG files of textures and of the window's frame.
class Screenshot {
public:
    static Status SavePng(const Texture& image, const std::filesystem::path& file);
    static Result<TexturePtr> LoadPng(const std::filesystem::path& file);
    // Reads the header now and the pixels when something first needs them (Texture::LoadPixels, the GPU
    // upload); the texture is not readable, so a drawn picture keeps them on the GPU only. A file that
    // turns unreadable later is logged and the texture stays without pixels.
    static Result<TexturePtr> OpenPng(const std::filesystem::path& file);

    // Draws the current state again and reads it back; fails when nothing draws (headless).
    static Result<TexturePtr> CaptureFrame();
    static Status CaptureToFile(const std::filesystem::path& file);

    // Makes GameDriver::Screenshot write through CaptureToFile.
    static void InstallDriverHook();

    // An after-frame hook for MainLoop: at frame `frame` (Time::frameCount) it writes the file, reports the
    // outcome to `done` and asks the application to quit.
    static std::function<void()> AtFrame(int64_t frame, std::filesystem::path file,
                                         std::function<void(const Status&)> done = {});
};

}  // namespace Engine
