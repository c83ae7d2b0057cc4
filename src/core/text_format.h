// Money as the player sees it: whole Lp with "." between groups of three digits (1.500).
#pragma once
#include <string>

namespace nk {

struct TextFormat {
  // Rounded half away from zero; a leading minus for negative amounts; never "-0".
  static std::string CurrencyDigit(float val);
};

}  // namespace nk
