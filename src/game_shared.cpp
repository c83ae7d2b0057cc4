// The shared library of the game that the test programs load: nk_game linked in whole.
