// The states shared by customers, children and the teacher.
#pragma once
#include "platform/core/reflect.h"

namespace nk {

enum class CustomerState { WalkToPC = 0, OnPC = 1, Exit = 2, Berantem = 3 };
NK_DESCRIBE_ENUM(CustomerState, WalkToPC, OnPC, Exit, Berantem)

}  // namespace nk
