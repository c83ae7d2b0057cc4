// Framebuffer to PNG.
#include "screenshot.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <ctime>
#include <cstring>
#include <vector>

#include "platform/app/app_paths.h"
#include "platform/core/log.h"

namespace nk::desktop {

bool SaveScreenshot(const std::filesystem::path& file, int width, int height) {
  if (width <= 0 || height <= 0) return false;
  std::vector<unsigned char> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // GL's rows run bottom to top; PNG's top to bottom.
  size_t row = static_cast<size_t>(width) * 4;
  std::vector<unsigned char> flipped(pixels.size());
  for (int y = 0; y < height; ++y)
    std::memcpy(&flipped[static_cast<size_t>(y) * row], &pixels[static_cast<size_t>(height - 1 - y) * row], row);
  // The window has no use for alpha; a half-transparent screenshot would look broken.
  for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (!stbi_write_png(file.string().c_str(), width, height, 4, flipped.data(), static_cast<int>(row))) {
    Log::Warning("screenshot", "cannot write " + file.string());
    return false;
  }
  return true;
}

std::filesystem::path NextScreenshotPath() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  std::filesystem::path dir = app::PersistentDataPath() / "screenshots";
  std::filesystem::path p = dir / (std::string("netkafe-") + stamp + ".png");
  for (int n = 2; std::filesystem::exists(p); ++n) p = dir / (std::string("netkafe-") + stamp + "-" + std::to_string(n) + ".png");
  return p;
}

}  // namespace nk::desktop
