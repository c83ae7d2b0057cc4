// netkafe_icon OUTDIR SIZE...: writes the game's icon as OUTDIR/NxN/apps/netkafe.png at each size,
// laid out like share/icons/hicolor so the install copies the folder as it is.
#include <stb_image_write.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "icon_painter.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: netkafe_icon OUTDIR SIZE...\n");
    return 2;
  }
  for (int i = 2; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size < 1 || size > 1024) {
      std::fprintf(stderr, "netkafe_icon: bad size %s\n", argv[i]);
      return 2;
    }
    const std::string side = std::to_string(size);
    std::filesystem::path dir = std::filesystem::path(argv[1]) / (side + "x" + side) / "apps";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::filesystem::path file = dir / "netkafe.png";
    auto pixels = nk::icon::Paint(size);
    if (!stbi_write_png(file.c_str(), size, size, 4, pixels.data(), size * 4)) {
      std::fprintf(stderr, "netkafe_icon: cannot write %s\n", file.c_str());
      return 1;
    }
  }
  return 0;
}
