// CancelButton is a marker: the event system looks for it on buttons when Cancel is unhandled.
#include "platform/ui/cancel_button.h"

namespace nk {

NK_REGISTER_COMPONENT(CancelButton)

}  // namespace nk
