// The game installed with `cmake --install` into a temporary DESTDIR, outside the build tree: every
// file lands where a Linux desktop looks for it, the desktop entry and the AppStream metadata pass
// Debian's validators, and the installed program, started from PATH in another folder, finds its
// data and saves under the XDG folders. Without its data a program says where it looked and stops,
// rather than falling back to the source tree.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/app/app_services.h"

namespace nk {
namespace {

namespace fs = std::filesystem;

struct Result {
  int exitCode = -1;
  std::string out, err;
};

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs `args` (args[0] looked up on the PATH in `env`) in `cwd` with exactly `env`, plus the
// sanitizers' settings of the test's own environment; standard input is /dev/null.
Result Spawn(std::vector<std::string> args, std::vector<std::string> env, const fs::path& cwd) {
  for (const char* k : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
    if (const char* v = std::getenv(k)) env.push_back(std::string(k) + "=" + v);
  std::string path;
  for (const std::string& e : env)
    if (e.rfind("PATH=", 0) == 0) path = e.substr(5);
  // posix_spawnp searches the caller's PATH, so resolve a bare name against the child's here.
  if (args[0].find('/') == std::string::npos) {
    std::istringstream dirs(path);
    for (std::string d; std::getline(dirs, d, ':');)
      if (access((fs::path(d) / args[0]).c_str(), X_OK) == 0) {
        args[0] = (fs::path(d) / args[0]).string();
        break;
      }
  }
  std::vector<char*> argv, envp;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  const fs::path out = cwd / ".stdout", err = cwd / ".stderr";
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&files, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addchdir_np(&files, cwd.c_str());
  Result r;
  pid_t pid = 0;
  int rc = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&files);
  if (rc != 0) {
    r.err = std::string("cannot start ") + args[0] + ": " + std::strerror(rc);
    return r;
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
  r.out = ReadAll(out);
  r.err += ReadAll(err);
  fs::remove(out);
  fs::remove(err);
  return r;
}

std::string Describe(const Result& r) {
  return "exit " + std::to_string(r.exitCode) + "\n--- stdout\n" + r.out + "--- stderr\n" + r.err;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The program at `to` as well, without its data beside it: a hard link where the file system
// allows (/proc/self/exe then names the link's path), else a copy.
void PlaceProgram(const fs::path& from, const fs::path& to) {
  fs::create_directories(to.parent_path());
  std::error_code ec;
  fs::create_hard_link(from, to, ec);
  if (ec) fs::copy_file(from, to);
}

std::set<std::string> FilesUnder(const fs::path& root) {
  std::set<std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (!e.is_directory()) files.insert(fs::relative(e.path(), root).string());
  return files;
}

// One install for the whole program: into DESTDIR=<temp>/root with the prefix /usr, as a package
// would have it, in a temporary folder far from the build tree and its marker.
class Installed : public ::testing::Test {
 protected:
  static fs::path temp, root, usr;
  static Result install;

  static void SetUpTestSuite() {
    std::string pattern = (fs::temp_directory_path() / "netkafe-install-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    temp = pattern;
    root = temp / "root";
    usr = root / "usr";
    const char* path = std::getenv("PATH");
    install = Spawn({NK_CMAKE_COMMAND, "--install", NK_BUILD_DIR, "--prefix", "/usr"},
                  {"DESTDIR=" + root.string(), std::string("PATH=") + (path ? path : "/usr/bin:/bin")}, temp);
  }
  static void TearDownTestSuite() {
    std::error_code ec;
    fs::remove_all(temp, ec);
  }
  void SetUp() override { ASSERT_EQ(install.exitCode, 0) << Describe(install); }

  // A player's environment: a home and XDG folders of its own, the install's bin/ on the PATH,
  // none of the game's own overrides.
  std::vector<std::string> PlayerEnv(const fs::path& home) const {
    return {"HOME=" + home.string(),
            "PATH=" + (usr / "bin").string() + ":/usr/bin:/bin",
            "XDG_DATA_HOME=" + (home / "xdg-data").string(),
            "XDG_CONFIG_HOME=" + (home / "xdg-config").string(),
            "XDG_STATE_HOME=" + (home / "xdg-state").string()};
  }
  fs::path Folder(const std::string& name) const {
    fs::path p = temp / name;
    fs::create_directories(p);
    return p;
  }
  fs::path Script(const std::string& name, const std::string& text) const {
    fs::path p = Folder("scripts") / name;
    std::ofstream(p) << text;
    return p;
  }
};
fs::path Installed::temp, Installed::root, Installed::usr;
Result Installed::install;

TEST_F(Installed, PutsEachFileWhereALinuxDesktopLooksAndNothingElse) {
  std::set<std::string> expected{"bin/" NK_INSTALLED_PROGRAM, "share/doc/netkafe/README.md"};
  for (const std::string& f : FilesUnder(NK_SOURCE_DATA_DIR)) expected.insert("share/netkafe/data/" + f);
  for (const auto& e : fs::directory_iterator(NK_SOURCE_ROOT)) {
    const std::string name = e.path().filename().string();
    for (const char* licence : {"LICENSE", "LICENCE", "COPYING"})
      if (name.rfind(licence, 0) == 0) expected.insert("share/doc/netkafe/" + name);
  }
#if NK_INSTALLS_DESKTOP
  expected.insert("share/applications/netkafe.desktop");
  expected.insert("share/metainfo/" NK_METAINFO_NAME);
  std::istringstream sizes(NK_ICON_SIZES);
  for (std::string s; std::getline(sizes, s, ',');) expected.insert("share/icons/hicolor/" + s + "x" + s + "/apps/netkafe.png");
#endif
  std::set<std::string> got = FilesUnder(usr);
  for (const std::string& f : expected) EXPECT_TRUE(got.count(f)) << "not installed: " << f;
  for (const std::string& f : got) EXPECT_TRUE(expected.count(f)) << "installed but not expected: " << f;
  EXPECT_EQ(fs::status(usr / "bin" / NK_INSTALLED_PROGRAM).permissions() & fs::perms::owner_exec, fs::perms::owner_exec);
  // The data is the shipped data, not a stale copy.
  EXPECT_EQ(ReadAll(usr / "share/netkafe/data/scenes/Warnet.json"), ReadAll(fs::path(NK_SOURCE_DATA_DIR) / "scenes/Warnet.json"));
}

TEST_F(Installed, PlaysFromPathInAnotherFolderAndSavesUnderXdg) {
  const fs::path home = Folder("home"), elsewhere = Folder("elsewhere");
  fs::path script = Script("play.txt", "money\nbuy table-1\nsave\nsavepath\nquit\n");
  Result r = Spawn({NK_INSTALLED_PROGRAM, "--headless", "--exec", script.string()}, PlayerEnv(home), elsewhere);
  ASSERT_EQ(r.exitCode, 0) << Describe(r);
  EXPECT_TRUE(Contains(r.out, "money 75000\n")) << Describe(r);
  EXPECT_TRUE(Contains(r.out, "bought table-1 ")) << Describe(r);
  const fs::path save = home / "xdg-data/netkafe/saves/Zorvalek.savSn";
  EXPECT_TRUE(Contains(r.out, "savepath " + save.string() + "\n")) << Describe(r);
  ASSERT_TRUE(fs::exists(save));
  EXPECT_GT(fs::file_size(save), 0u);
  // The folder it ran in is left alone.
  EXPECT_TRUE(fs::is_empty(elsewhere));
}

#if NK_INSTALLS_DESKTOP
TEST_F(Installed, DesktopEntryAndMetadataPassTheValidators) {
  const std::vector<std::string> env{std::string("PATH=") + (std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin")};
  for (const char* tool : {NK_DESKTOP_FILE_VALIDATE, NK_APPSTREAMCLI})
    ASSERT_TRUE(*tool && fs::exists(tool)) << "a validator is missing: scripts/setup.sh installs desktop-file-utils and appstream";
  Result entry = Spawn({NK_DESKTOP_FILE_VALIDATE, (usr / "share/applications/netkafe.desktop").string()}, env, temp);
  EXPECT_EQ(entry.exitCode, 0) << Describe(entry);
  EXPECT_EQ(entry.out + entry.err, "") << Describe(entry);
  // The whole tree: the metadata itself, and that its desktop entry is where it says.
  Result tree = Spawn({NK_APPSTREAMCLI, "validate-tree", "--no-net", "--pedantic", root.string()}, env, temp);
  EXPECT_EQ(tree.exitCode, 0) << Describe(tree);
  const std::string entryText = ReadAll(usr / "share/applications/netkafe.desktop");
  EXPECT_TRUE(Contains(entryText, "\nIcon=netkafe\n")) << entryText;
  EXPECT_TRUE(Contains(entryText, "\nExec=netkafe\n")) << entryText;
  // The newest release in the metadata is this version.
  const std::string meta = ReadAll(usr / "share/metainfo" / NK_METAINFO_NAME);
  EXPECT_TRUE(Contains(meta, "<release version=\"" NK_VERSION_TEXT "\"")) << "the metadata's newest release is not " NK_VERSION_TEXT;
}

TEST_F(Installed, IconAtEachSizeIsAPictureWithClearCorners) {
  std::istringstream sizes(NK_ICON_SIZES);
  for (std::string s; std::getline(sizes, s, ',');) {
    SCOPED_TRACE(s + " px");
    const int size = std::stoi(s);
    const fs::path file = usr / ("share/icons/hicolor/" + s + "x" + s + "/apps/netkafe.png");
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(file.c_str(), &w, &h, &n, 4);
    ASSERT_NE(px, nullptr) << file;
    EXPECT_EQ(w, size);
    EXPECT_EQ(h, size);
    auto alpha = [&](int x, int y) { return px[(y * w + x) * 4 + 3]; };
    EXPECT_EQ(alpha(0, 0), 0);
    EXPECT_EQ(alpha(w - 1, h - 1), 0);
    EXPECT_EQ(alpha(w / 2, h / 2), 255);
    std::set<unsigned> colours;
    for (int i = 0; i < w * h; ++i)
      if (px[i * 4 + 3] == 255) colours.insert(unsigned(px[i * 4]) << 16 | unsigned(px[i * 4 + 1]) << 8 | px[i * 4 + 2]);
    EXPECT_GE(colours.size(), 6u) << "not a picture: " << colours.size() << " colours";
    stbi_image_free(px);
  }
}
#endif

// Programs that must not start, each with its data out of reach, and what their error must name.
struct MissingCase {
  const char* name;
  const char* program;  // "installed", or a program of the build tree to place outside it
  bool overrideMissing;  // NETKAFE_GAME_DATA set to a folder that does not exist
};

void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.name; }

class WithoutData : public Installed, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(WithoutData, SaysWhereItLookedAndStops) {
  const MissingCase& c = GetParam();
  const fs::path home = Folder(std::string("home-") + c.name), elsewhere = Folder(std::string("run-") + c.name);
  std::vector<std::string> env = PlayerEnv(home);
  fs::path program;
  std::vector<std::string> expect;
  if (c.overrideMissing) {
    program = usr / "bin" / NK_INSTALLED_PROGRAM;  // its own data is there, but not what was asked for
    const fs::path asked = temp / "no-such-data";
    env.push_back("NETKAFE_GAME_DATA=" + asked.string());
    expect = {asked.string() + " ($NETKAFE_GAME_DATA): no such folder"};
  } else {
    // A prefix of its own with the program and no share/ beside it.
    const fs::path prefix = temp / (std::string("bare-") + c.name);
    const fs::path from = std::string(c.program) == "installed" ? usr / "bin" / NK_INSTALLED_PROGRAM : fs::path(c.program);
    program = prefix / "bin" / from.filename();
    PlaceProgram(from, program);
    expect = {(prefix / "share/netkafe/data").string() + " (installed beside the program): no such folder",
              std::string("a build tree's ") + app::BUILD_TREE_MARKER + " in " + (prefix / "bin").string() +
                  " or a folder above it: none"};
  }
  fs::path script = Script(std::string(c.name) + ".txt", "money\nsave\nquit\n");
  Result r = Spawn({program.string(), "--headless", "--exec", script.string()}, env, elsewhere);
  EXPECT_EQ(r.exitCode, 1) << Describe(r);
  EXPECT_TRUE(Contains(r.err, "netkafe: the game's data folder was not found. Looked at:\n")) << Describe(r);
  for (const std::string& e : expect) EXPECT_TRUE(Contains(r.err, "  " + e + "\n")) << e << "\n" << Describe(r);
  EXPECT_EQ(r.out, "") << "it played anyway";
  EXPECT_FALSE(fs::exists(home / "xdg-data")) << "it wrote a save";
}

const MissingCase MISSING_CASES[] = {
    {"InstalledWithoutItsData", "installed", false},
    {"OverrideToAMissingFolder", "installed", true},
#if NK_INSTALLS_DESKTOP
    {"BuildTreeGameCopiedElsewhere", NK_NETKAFE_BUILT, false},
#endif
    {"BuildTreeHeadlessCopiedElsewhere", NK_HEADLESS_BUILT, false},
};
INSTANTIATE_TEST_SUITE_P(Cases, WithoutData, ::testing::ValuesIn(MISSING_CASES),
                         [](const ::testing::TestParamInfo<MissingCase>& i) { return std::string(i.param.name); });

TEST_F(Installed, OverrideFindsDataTheInstallLacks) {
  const fs::path home = Folder("home-override"), elsewhere = Folder("run-override");
  const fs::path prefix = temp / "bare-override", data = temp / "moved-data";
  PlaceProgram(usr / "bin" / NK_INSTALLED_PROGRAM, prefix / "bin" / NK_INSTALLED_PROGRAM);
  fs::copy(usr / "share/netkafe/data", data, fs::copy_options::recursive);
  std::vector<std::string> env = PlayerEnv(home);
  env.push_back("NETKAFE_GAME_DATA=" + data.string());
  Result r = Spawn({(prefix / "bin" / NK_INSTALLED_PROGRAM).string(), "--headless", "--exec",
                  Script("override.txt", "money\nquit\n").string()},
                 env, elsewhere);
  EXPECT_EQ(r.exitCode, 0) << Describe(r);
  EXPECT_TRUE(Contains(r.out, "money 75000\n")) << Describe(r);
}

}  // namespace
}  // namespace nk
