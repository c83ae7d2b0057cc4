// Where the game looks for its shipped data: the override alone when given, then the installed
// folder beside the program, then the source data that the nearest build-tree marker names; and,
// when none has it, an error that lists every place looked at.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/app/app_services.h"
#include "support/test_world.h"

namespace nk {
namespace {

namespace fs = std::filesystem;

struct LookupCase {
  const char* name;
  std::vector<std::string> folders;                            // made under the case's root
  std::vector<std::pair<std::string, std::string>> markers;    // folder, the marker's text
  const char* override;                                        // relative to the root; null: unset
  const char* program;                                         // the program's folder; "" unknown
  const char* found;                                           // null: nothing found
  std::vector<std::string> looked;                             // texts the error must hold
};

const LookupCase LOOKUP_CASES[] = {
    {"OverrideWinsOverTheInstalledFolder", {"usr/bin", "usr/share/netkafe/data", "mine"}, {}, "mine", "usr/bin",
     "mine", {}},
    {"AMissingOverrideIsAnErrorNotAFallBack", {"usr/bin", "usr/share/netkafe/data"}, {}, "gone", "usr/bin", nullptr,
     {"gone ($NETKAFE_GAME_DATA): no such folder"}},
    {"InstalledBesideTheProgram", {"opt/nk/bin", "opt/nk/share/netkafe/data"}, {}, nullptr, "opt/nk/bin",
     "opt/nk/share/netkafe/data", {}},
    {"InstalledBeforeTheBuildTree", {"b/bin", "b/share/netkafe/data", "src/data"}, {{"b", "../src/data"}}, nullptr,
     "b/bin", "b/share/netkafe/data", {}},
    {"BuildTreeMarkerAboveTheProgram", {"src/data", "src/build/release/tests/ads"}, {{"src/build/release", "../../data"}},
     nullptr, "src/build/release/tests/ads", "src/data", {}},
    {"NearestMarkerNamingAMovedSourceTree", {"build/apps", "data"}, {{"", "data"}, {"build", "../gone/data"}}, nullptr,
     "build/apps", nullptr,
     {"share/netkafe/data (installed beside the program): no such folder", "gone/data (the source tree's, named by",
      "build/netkafe-build-tree.txt"}},
    {"EmptyMarker", {"build/apps"}, {{"build", "\n"}}, nullptr, "build/apps", nullptr, {"netkafe-build-tree.txt: names no folder"}},
    {"NothingAnywhere", {"usr/bin"}, {}, nullptr, "usr/bin", nullptr,
     {"usr/share/netkafe/data (installed beside the program): no such folder",
      "a build tree's netkafe-build-tree.txt in ", "usr/bin or a folder above it: none"}},
    {"ProgramFolderUnknown", {"usr/share/netkafe/data"}, {}, nullptr, "", nullptr, {"the program's own folder: unknown"}},
};

void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.name; }

class DataLookup : public ::testing::TestWithParam<LookupCase> {
 protected:
  test::TempDataDir temp;
  fs::path root = temp.path() / "root";
};

TEST_P(DataLookup, FindsTheRightFolderOrSaysWhereItLooked) {
  const LookupCase& c = GetParam();
  for (const std::string& f : c.folders) fs::create_directories(root / f);
  for (const auto& [folder, text] : c.markers) std::ofstream(root / folder / app::BUILD_TREE_MARKER) << text;
  const std::string override = c.override ? (root / c.override).string() : std::string();
  const fs::path program = *c.program ? root / c.program : fs::path();

  app::GameDataSearch s = app::FindGameData(c.override ? override.c_str() : nullptr, program);

  if (c.found) {
    ASSERT_TRUE(s.ok()) << s.Explain();
    EXPECT_EQ(fs::canonical(s.found), fs::canonical(root / c.found));
    EXPECT_EQ(s.Explain(), "");
    return;
  }
  ASSERT_FALSE(s.ok()) << "found " << s.found;
  const std::string text = s.Explain();
  for (const std::string& part : c.looked) EXPECT_NE(text.find(part), std::string::npos) << part << "\nin:\n" << text;
  for (const std::string& place : s.looked) EXPECT_NE(text.find(place), std::string::npos) << place;
  EXPECT_NE(text.find("set NETKAFE_GAME_DATA"), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(Cases, DataLookup, ::testing::ValuesIn(LOOKUP_CASES),
                         [](const ::testing::TestParamInfo<LookupCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace nk
