// Console commands of the café's threats and the guard (threat_commands.cpp): the incidents
// that send a bomber, a ghost or the sprite, `staff guard ...`, and their lines in `pcs`.
#pragma once
#include <string>

namespace nk {

class Console;

// `staff guard hire|pay SECONDS|status`.
void RegisterThreatCommands(Console& console);
// Whether `incident WHAT` is one of these (bomber, ghost, tuyul).
bool IsThreatIncident(const std::string& what);
// Sends one at once, the way its roll does.
void ThreatIncidentCommand(Console& c, const std::string& what);
// One line for each bomber, ghost and sprite in the scene and one for the guard.
void PrintThreatLines(Console& c);

}  // namespace nk
