// Textures made in code: every generator paints something that is not blank, captions show,
// the same description paints the same pixels, and sizes from data are kept within bounds.
#include <gtest/gtest.h>

#include "font_raster.h"
#include "platform/render/texture.h"
#include "texture_painter.h"

namespace nk::desktop {
namespace {

int DistinctPixels(const Image8& img) {
  std::vector<uint32_t> seen;
  for (size_t i = 0; i + 3 < img.rgba.size() && seen.size() < 64; i += 4) {
    uint32_t v = img.rgba[i] | img.rgba[i + 1] << 8 | img.rgba[i + 2] << 16 | static_cast<uint32_t>(img.rgba[i + 3]) << 24;
    if (std::find(seen.begin(), seen.end(), v) == seen.end()) seen.push_back(v);
  }
  return static_cast<int>(seen.size());
}

TEST(TexturePainterTest, EveryGeneratorPaintsAPattern) {
  for (std::string_view g : TexturePainter::Generators()) {
    SCOPED_TRACE(std::string(g));
    Texture t;
    t.generator = std::string(g);
    t.width = 64;
    t.height = 48;
    t.colors = {Color(0.8f, 0.2f, 0.1f), Color(0.1f, 0.3f, 0.9f)};
    t.text = "Hi";
    bool known = false;
    Image8 img = TexturePainter::Paint(t, &known);
    EXPECT_TRUE(known);
    EXPECT_EQ(img.width, 64);
    EXPECT_EQ(img.height, 48);
    EXPECT_EQ(img.rgba.size(), 64u * 48u * 4u);
    if (g != "solid" && g != "label") {
      EXPECT_GT(DistinctPixels(img), 1);
    }
    EXPECT_EQ(TexturePainter::Paint(t).rgba, img.rgba);
  }
}

TEST(TexturePainterTest, UnknownGeneratorsShowAndSizesStayBounded) {
  Texture t;
  t.generator = "marble";
  bool known = true;
  Image8 img = TexturePainter::Paint(t, &known);
  EXPECT_FALSE(known);
  EXPECT_GT(DistinctPixels(img), 1);
  for (auto [w, h] : {std::pair{0, 0}, {-5, 10}, {100000, 3}, {1 << 30, 1 << 30}}) {
    t.width = w;
    t.height = h;
    Image8 i = TexturePainter::Paint(t);
    EXPECT_GE(i.width, 1);
    EXPECT_LE(i.width, TexturePainter::MAX_SIZE);
    EXPECT_LE(i.height, TexturePainter::MAX_SIZE);
  }
}

TEST(TexturePainterTest, CaptionsAreDrawnWhenASystemFontExists) {
  if (!FontRaster::Default(true)) GTEST_SKIP() << "no system font";
  Texture t;
  t.generator = "sign";
  t.width = 256;
  t.height = 64;
  Image8 blank = TexturePainter::Paint(t);
  t.text = "WARNET";
  Image8 sign = TexturePainter::Paint(t);
  EXPECT_NE(sign.rgba, blank.rgba);
  EXPECT_GT(FontRaster::Default(false)->Measure("WARNET", 20), FontRaster::Default(false)->Measure("WAR", 20));
}

// Broken UTF-8 is read as replacement marks, never past the end of the text.
TEST(FontRasterTest, DecodesUtf8AndSurvivesBrokenBytes) {
  EXPECT_EQ(FontRaster::Decode("caf\xc3\xa9"), (std::vector<uint32_t>{'c', 'a', 'f', 0xE9}));
  EXPECT_EQ(FontRaster::Decode("\xe2\x82\xac"), (std::vector<uint32_t>{0x20AC}));
  EXPECT_EQ(FontRaster::Decode("a\xc3"), (std::vector<uint32_t>{'a', 0xFFFD}));
  EXPECT_EQ(FontRaster::Decode("\xf0\x9f"), (std::vector<uint32_t>{0xFFFD, 0xFFFD}));
  EXPECT_EQ(FontRaster::Decode("\xc3\x28"), (std::vector<uint32_t>{0xFFFD, '('}));
}

}  // namespace
}  // namespace nk::desktop
