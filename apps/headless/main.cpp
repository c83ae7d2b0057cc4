// netkafe-headless: the game without a window.
#include "headless_app.h"

int main(int argc, char** argv) { return nk::HeadlessMain(argc, argv); }
