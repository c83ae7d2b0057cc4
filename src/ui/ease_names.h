// Ease curves as preset fields: the data writes the tweening names ("linear", "easeOutSine").
#pragma once
#include "platform/core/ease.h"
#include "platform/core/reflect.h"

namespace nk {

const EnumInfo& NkDescribeEnum(Ease*);

}  // namespace nk
