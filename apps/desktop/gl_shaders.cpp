// The renderer's shaders. Everything arrives in GL space (see gl_space.h).
#include "gl_shaders.h"

namespace nk::desktop::shaders {

const char* const LIT_VERTEX = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform vec4 uUvScaleOffset;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vLight;
void main() {
  vec4 world = uModel * vec4(aPos, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv * uUvScaleOffset.xy + uUvScaleOffset.zw;
  vLight = uLightViewProj * world;
  gl_Position = uViewProj * world;
}
)";

const char* const LIT_FRAGMENT = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vLight;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform vec3 uEmission;
uniform float uSmoothness;
uniform int uUnlit;
uniform int uCutout;
uniform vec3 uEye;
uniform int uHasSun;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbSky;
uniform vec3 uAmbEquator;
uniform vec3 uAmbGround;
uniform int uLampCount;
uniform vec4 uLampPos[8];
uniform vec3 uLampColor[8];
uniform int uShadows;
uniform float uShadowStrength;
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;
uniform int uFogMode;
uniform vec3 uFogColor;
uniform vec3 uFogParams;
out vec4 fragColor;

// Gamma 2 instead of 2.2: indistinguishable here, and a square and a root cost far less than
// two pows per pixel on a software rasteriser.
vec3 toLinear(vec3 c) { return c * c; }
vec3 toSrgb(vec3 c) { return sqrt(max(c, vec3(0.0))); }

float shadowAt(vec3 n) {
  if (uShadows == 0) return 1.0;
  vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
  if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
  float slope = 1.0 - abs(dot(n, -uSunDir));
  float bias = 0.0008 + 0.0025 * slope;
  // Four filtered taps half a texel apart: each compare is already bilinear, so this is a
  // soft 3x3 for the price of four.
  float lit = 0.0;
  lit += texture(uShadowMap, vec3(p.xy + vec2(-0.5, -0.5) * uShadowTexel, p.z - bias));
  lit += texture(uShadowMap, vec3(p.xy + vec2(0.5, -0.5) * uShadowTexel, p.z - bias));
  lit += texture(uShadowMap, vec3(p.xy + vec2(-0.5, 0.5) * uShadowTexel, p.z - bias));
  lit += texture(uShadowMap, vec3(p.xy + vec2(0.5, 0.5) * uShadowTexel, p.z - bias));
  lit *= 0.25;
  return mix(1.0, lit, uShadowStrength);
}

void main() {
  vec4 tex = texture(uTexture, vUv);
  vec4 base = uColor * tex;
  if (uCutout == 1 && base.a < 0.5) discard;
  vec3 albedo = toLinear(base.rgb);
  vec3 color;
  if (uUnlit == 1) {
    color = albedo;
  } else {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 toEye = normalize(uEye - vWorld);
    vec3 ambient = n.y >= 0.0 ? mix(uAmbEquator, uAmbSky, n.y) : mix(uAmbEquator, uAmbGround, -n.y);
    vec3 light = ambient;
    float shininess = mix(8.0, 96.0, uSmoothness);
    vec3 specular = vec3(0.0);
    if (uHasSun == 1) {
      vec3 l = -uSunDir;
      float d = max(dot(n, l), 0.0);
      float s = shadowAt(n);
      vec3 sun = uSunColor * s;
      light += sun * d;
      if (d > 0.0) specular += sun * pow(max(dot(n, normalize(l + toEye)), 0.0), shininess) * uSmoothness * 0.5;
    }
    for (int i = 0; i < uLampCount; ++i) {
      vec3 toLamp = uLampPos[i].xyz - vWorld;
      float dist = length(toLamp);
      float range = uLampPos[i].w;
      float fall = clamp(1.0 - dist / range, 0.0, 1.0);
      fall *= fall;
      vec3 l = toLamp / max(dist, 1e-4);
      float d = max(dot(n, l), 0.0);
      vec3 lamp = uLampColor[i] * fall;
      light += lamp * d;
      if (d > 0.0) specular += lamp * pow(max(dot(n, normalize(l + toEye)), 0.0), shininess) * uSmoothness * 0.5;
    }
    color = albedo * light + specular;
  }
  color += uEmission;
  if (uFogMode > 0) {
    float dist = length(uEye - vWorld);
    float f;
    if (uFogMode == 1) f = clamp((uFogParams.z - dist) / max(uFogParams.z - uFogParams.y, 1e-3), 0.0, 1.0);
    else if (uFogMode == 2) f = exp(-uFogParams.x * dist);
    else f = exp(-pow(uFogParams.x * dist, 2.0));
    color = mix(uFogColor, color, f);
  }
  fragColor = vec4(toSrgb(color), base.a);
}
)";

const char* const DEPTH_VERTEX = R"(#version 330 core
layout(location = 0) in vec3 aPos;
uniform mat4 uModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * uModel * vec4(aPos, 1.0); }
)";

const char* const DEPTH_FRAGMENT = R"(#version 330 core
void main() {}
)";

const char* const MASK_FRAGMENT = R"(#version 330 core
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

const char* const FULLSCREEN_VERTEX = R"(#version 330 core
out vec2 vUv;
void main() {
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 1.0, 1.0);
}
)";

const char* const SKY_VERTEX = R"(#version 330 core
uniform mat4 uInvViewProj;
out vec4 vFar;
out vec4 vNear;
void main() {
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
  // Homogeneous points interpolate exactly across the screen; the divide waits for the pixel.
  vFar = uInvViewProj * vec4(p, 1.0, 1.0);
  vNear = uInvViewProj * vec4(p, -1.0, 1.0);
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const SKY_FRAGMENT = R"(#version 330 core
in vec4 vFar;
in vec4 vNear;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform float uNight;
uniform int uHasSun;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
out vec4 fragColor;
float hash(vec3 p) { return fract(sin(dot(p, vec3(12.9898, 78.233, 37.719))) * 43758.5453); }
void main() {
  vec3 dir = normalize(vFar.xyz / vFar.w - vNear.xyz / vNear.w);
  vec3 c;
  if (dir.y >= 0.0) c = mix(uHorizon, uTop, pow(dir.y, 0.6));
  else c = mix(uHorizon, uGround, clamp(-dir.y * 4.0, 0.0, 1.0));
  // Stars come out once the sky is mostly night.
  float starry = clamp((uNight - 0.4) / 0.4, 0.0, 1.0);
  if (starry > 0.0 && dir.y > 0.0) {
    vec3 cell = floor(dir * 240.0);
    float star = step(0.997, hash(cell));
    c += vec3(star * starry * clamp(dir.y * 3.0, 0.0, 1.0));
  }
  if (uHasSun == 1) {
    float d = dot(dir, -uSunDir);
    c += uSunColor * (smoothstep(0.9990, 0.9996, d) * 0.9 + pow(max(d, 0.0), 64.0) * 0.25) * (1.0 - uNight);
  }
  fragColor = vec4(c, 1.0);
}
)";

const char* const OUTLINE_FRAGMENT = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uMask;
uniform vec2 uTexel;
uniform float uWidth;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
  if (texture(uMask, vUv).r > 0.5) discard;
  float hit = 0.0;
  for (int i = 0; i < 16; ++i) {
    float a = float(i) * 0.39269908;
    vec2 o = vec2(cos(a), sin(a)) * uWidth * uTexel;
    hit = max(hit, texture(uMask, vUv + o).r);
    hit = max(hit, texture(uMask, vUv + o * 0.5).r);
  }
  if (hit < 0.5) discard;
  fragColor = uColor;
}
)";

const char* const PARTICLE_VERTEX = R"(#version 330 core
layout(location = 0) in vec3 aCenter;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in float aSize;
layout(location = 3) in vec4 aColor;
uniform mat4 uView;
uniform mat4 uProj;
out vec2 vUv;
out vec4 vColor;
void main() {
  vec4 eye = uView * vec4(aCenter, 1.0);
  eye.xy += aCorner * aSize * 0.5;
  vUv = aCorner * 0.5 + 0.5;
  vColor = aColor;
  gl_Position = uProj * eye;
}
)";

const char* const PARTICLE_FRAGMENT = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  vec4 c = vColor * texture(uTexture, vUv);
  if (c.a < 0.004) discard;
  fragColor = c;
}
)";

}  // namespace nk::desktop::shaders
