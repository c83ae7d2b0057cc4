// Saving what the window shows as a PNG (glReadPixels + stb_image_write).
#pragma once
#include <filesystem>
#include <string>

namespace nk::desktop {

// Reads the bound framebuffer's colour (width x height, bottom-left origin) and writes it to
// `file` as PNG, making the folder if needed. False (logged) when it cannot write.
bool SaveScreenshot(const std::filesystem::path& file, int width, int height);
// A fresh name under the screenshots folder: netkafe-YYYYMMDD-HHMMSS[-N].png.
std::filesystem::path NextScreenshotPath();

}  // namespace nk::desktop
