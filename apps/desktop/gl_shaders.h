// GLSL 3.30 sources of the renderer's programs.
#pragma once

namespace nk::desktop::shaders {

// Lit and unlit surfaces: base colour and texture, sun with shadow map, trilight ambient,
// lamps, emission, fog. Colours are sRGB in data; lighting happens in linear light, so the
// renderer hands light, ambient, emission and fog colours over already linear.
extern const char* const LIT_VERTEX;
extern const char* const LIT_FRAGMENT;
// Depth only, from the sun (the shadow map).
extern const char* const DEPTH_VERTEX;
extern const char* const DEPTH_FRAGMENT;
// Flat white into the outline mask.
extern const char* const MASK_FRAGMENT;
// Full-screen triangle (no vertex buffer).
extern const char* const FULLSCREEN_VERTEX;
// The gradient sky between day and night colours, with stars at night and a sun disc.
extern const char* const SKY_VERTEX;
extern const char* const SKY_FRAGMENT;
// The outline: mask pixels' neighbours within the width, where the mask itself is empty.
extern const char* const OUTLINE_FRAGMENT;
// Camera-facing particle quads.
extern const char* const PARTICLE_VERTEX;
extern const char* const PARTICLE_FRAGMENT;

}  // namespace nk::desktop::shaders
