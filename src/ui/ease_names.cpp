// The ease curves' names for data files and the console, taken from the tweening names.
#include "ui/ease_names.h"

#include <string>

namespace nk {

const EnumInfo& NkDescribeEnum(Ease*) {
  static const EnumInfo info = [] {
    EnumInfo e;
    e.name = "Ease";
    for (int v = static_cast<int>(Ease::Linear); v <= static_cast<int>(Ease::Shake); ++v)
      e.values.emplace_back(std::string(EaseName(static_cast<Ease>(v))), v);
    return e;
  }();
  return info;
}

}  // namespace nk
