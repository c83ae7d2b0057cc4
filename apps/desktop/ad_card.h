// The local ad stand-in's full-screen card: what a shown ad looks like in the window, with
// the seconds left and a skip button. While it shows it takes the player's presses: a click on
// Skip, Enter or the pad's A skip the ad (the cursor may be locked, so keys count too).
#pragma once

#include <SDL.h>

namespace nk {
class LocalAdService;

namespace desktop {

// Draws the card over everything while an ad is shown (window points).
void DrawAdCard(const LocalAdService& ads, float width, float height);

// While an ad is shown: skips it on a press of Skip, Enter or A, and says whether the card
// took the event. Releases always go on to the game, so no key stays held.
bool AdCardHandle(LocalAdService& ads, const SDL_Event& e, float width, float height);

}  // namespace desktop
}  // namespace nk
