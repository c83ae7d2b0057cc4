// The computer set's states; the billing list mirrors them.
#pragma once
#include "platform/core/reflect.h"

namespace nk {

enum class PCState { NotReady = 0, Standby = 1, Reserved = 2, WaitBilling = 3, InUse = 4, MatiListrik = 5 };
NK_DESCRIBE_ENUM(PCState, NotReady, Standby, Reserved, WaitBilling, InUse, MatiListrik)

}  // namespace nk
