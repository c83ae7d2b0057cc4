// Console commands of the quest givers, the hired staff and the internet service
// (staff_commands.cpp).
#pragma once

namespace nk {

class Console;

// `quest list|start ID|claim ID`, `staff guard|electrician|mother hire|pay SECONDS|status`,
// `internet status|call 0|1|2|buy 0|1|2`. Registered after the threats' commands: its `staff`
// takes over theirs, the guard included.
void RegisterStaffCommands(Console& console);

}  // namespace nk
