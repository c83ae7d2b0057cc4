// Keeps nk_game a valid library while subsystems are still empty.
namespace nk { int game_library_anchor = 0; }
