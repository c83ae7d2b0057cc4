// The game ships invented game titles only: no text under data/ (wallpapers' and posters'
// captions, signs, catalogue names, every other string) names a real commercial game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace nk::test {
namespace {

// Well-known commercial titles (and their usual short forms) a café wallpaper or poster might
// be tempted to borrow. Whole words only, so "gta" does not match inside another word.
const std::vector<std::string> REAL_TITLES = {
    "dota",          "pubg",          "gta",           "grand theft auto", "counter-strike", "counter strike",
    "cs:go",         "valorant",      "league of legends", "fortnite",    "minecraft",      "point blank",
    "ragnarok",      "mobile legends", "free fire",    "warcraft",         "starcraft",      "overwatch",
    "apex legends",  "call of duty",  "fifa",          "pokemon",          "pokémon",        "super mario",
    "zelda",         "tetris",        "pac-man",       "half-life",        "roblox",         "genshin",
    "crossfire",     "seal online",   "ayodance",      "the sims",         "diablo",         "tekken",
    "street fighter", "mortal kombat", "need for speed", "age of empires", "red alert",      "among us",
};

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// The first real title `text` names as a whole word, or empty.
std::string RealTitleIn(const std::string& text) {
  std::string low = Lower(text);
  for (const std::string& title : REAL_TITLES) {
    for (size_t at = low.find(title); at != std::string::npos; at = low.find(title, at + 1)) {
      bool startsWord = at == 0 || !IsWordChar(low[at - 1]);
      size_t end = at + title.size();
      bool endsWord = end == low.size() || !IsWordChar(low[end]);
      if (startsWord && endsWord) return title;
    }
  }
  return {};
}

void CollectStrings(const nlohmann::json& v, const std::string& where, std::vector<std::string>& out) {
  if (v.is_string()) {
    out.push_back(where + ": \"" + v.get<std::string>() + "\"");
  } else if (v.is_array()) {
    for (size_t i = 0; i < v.size(); ++i) CollectStrings(v[i], where, out);
  } else if (v.is_object()) {
    for (const auto& [key, value] : v.items()) CollectStrings(value, where + " " + key, out);
  }
}

TEST(ShippedTitlesTest, TheMatcherFindsTitlesAsWholeWordsOnly) {
  struct Case {
    const char* text;
    const char* found;
  } cases[] = {
      {"DOTA NIGHT", "dota"},   {"Gta", "gta"},         {"play PUBG!", "pubg"},
      {"anecdotal", ""},        {"MABAR NIGHT", ""},    {"Counter-Strike 2", "counter-strike"},
  };
  for (const Case& c : cases) EXPECT_EQ(RealTitleIn(c.text), c.found) << c.text;
}

TEST(ShippedTitlesTest, NoShippedTextNamesARealGame) {
  std::vector<std::string> strings;
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(NK_SOURCE_DATA_DIR)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(doc.is_discarded()) << entry.path();
    CollectStrings(doc, std::filesystem::relative(entry.path(), NK_SOURCE_DATA_DIR).string(), strings);
    ++files;
  }
  ASSERT_GT(files, 0) << "no data files under " << NK_SOURCE_DATA_DIR;
  std::vector<std::string> hits;
  for (const std::string& s : strings)
    if (std::string title = RealTitleIn(s); !title.empty()) hits.push_back(s + " names " + title);
  std::string list;
  for (const std::string& h : hits) list += "\n  " + h;
  EXPECT_TRUE(hits.empty()) << "shipped texts with real game titles:" << list;
}

}  // namespace
}  // namespace nk::test
