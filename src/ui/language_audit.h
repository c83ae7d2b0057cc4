// LanguageAudit: which texts on the screen are not in the language the player chose: a
// two-language text showing another entry than the chosen one, or a plain text that reads as
// the other language's entry of one of the game's two-language texts. For play-tests and the
// console's "ui language".
#pragma once
#include <string>
#include <vector>

#include "persistence/language.h"

namespace nk {

class World;

namespace LanguageAudit {

struct Report {
  int texts = 0;                    // texts drawn
  std::vector<std::string> wrong;   // "PATH "text"" of each one in another language
};

Report Check(World& world, Language chosen);

}  // namespace LanguageAudit
}  // namespace nk
