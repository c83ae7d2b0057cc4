// Interface language; the value is also the index of a text in every two-language pair.
#pragma once
#include <cstdint>

namespace nk {

enum class Language : std::int32_t {
  English = 0,
  Indonesia = 1,
};

}  // namespace nk
