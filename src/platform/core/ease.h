// Robert Penner's easing curves, plus spring, punch and shake; names as the data writes them.
#pragma once
#include <optional>
#include <string_view>

namespace nk {

enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InSine, OutSine, InOutSine,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBounce, OutBounce, InOutBounce,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  Spring, Punch, Shake,
};

// Progress 0..1 to eased progress (0 at 0, 1 at 1, except punch and shake which return to 0).
float EvaluateEase(Ease e, float t);
// "linear", "easeOutSine", ...; nothing for an unknown name.
std::optional<Ease> EaseFromName(std::string_view name);
std::string_view EaseName(Ease e);

struct EnumInfo;
// Names for data files and the console ("linear", "easeOutSine", ...).
const EnumInfo& NkDescribeEnum(Ease*);

}  // namespace nk
