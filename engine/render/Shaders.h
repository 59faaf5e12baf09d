/*
 * Holds the GLSL text for four passes as vertex and fragment pairs: lit meshes, shadow depth, sky
 * and particles. Within a pair, each input of the fragment stage is an output of the vertex stage
 * under the same name, so the two must be edited together. The mesh vertex stage carries the world
 * position, the normal and one position per shadow map to the fragment stage, which does the
 * lighting and fog. Mesh and shadow stages read the model matrix from the same attribute
 * locations, so one vertex layout can feed both.
 */
#pragma once

// GLSL 3.30 sources of the scene passes.
namespace engine::shaders {

// Every mesh is drawn instanced: the model and normal matrices come per
// instance, so one call draws all copies of a mesh that share a material.
inline constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec3 iNormal0;
layout(location = 9) in vec3 iNormal1;
layout(location = 10) in vec3 iNormal2;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj[2];
uniform vec4 uUvScaleOffset;
uniform int uWorldUv;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vShadow0;
out vec4 vShadow1;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 w = model * vec4(aPos, 1.0);
  vWorld = w.xyz;
  vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
  // Ground and track surfaces tile by world position, so a texture keeps
  // its size on a piece however long the piece is.
  vec2 uv = uWorldUv == 1 ? w.xz : aUv;
  vUv = uv * uUvScaleOffset.xy + uUvScaleOffset.zw;
  vColor = aColor;
  vShadow0 = uLightViewProj[0] * w;
  vShadow1 = uLightViewProj[1] * w;
  gl_Position = uViewProj * w;
}
)";

// The near map is tried first, and its margin of 0.02 keeps the taps off the map's border; a pixel
// inside neither map stays fully lit. The depth bias grows as light grazes the surface: ndl 1
// gives one texel, ndl 0.25 gives 2.5. FogFactor is the share of surface colour kept: in mode 1,
// with params 10 and 110, a distance of 60 keeps half. With FETCH_TEXELS, a step of 8 texels per
// pixel gives log2(8) - 1, so level 2. The point light arrays hold four entries, so uPointCount
// must not exceed 4.
inline constexpr const char* kMeshFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vShadow0;
in vec4 vShadow1;
uniform vec4 uColor;
uniform vec4 uEmission;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform int uShadowOn;
uniform int uShadowMaps;
uniform int uShadowTaps;
uniform float uShadowStrength;
uniform vec2 uShadowTexel;
uniform sampler2DShadow uShadowMap0;
uniform sampler2DShadow uShadowMap1;
uniform sampler2D uTex;
uniform int uPointCount;
uniform vec3 uPointPos[4];
uniform vec3 uPointColor[4];
uniform float uPointRange[4];
uniform int uFogMode;
uniform vec3 uFogColor;
uniform vec3 uFogSunColor;
uniform vec3 uFogParams;
uniform vec3 uCamPos;
out vec4 oColor;

float FogFactor(float d) {
  if (uFogMode == 1) return clamp((uFogParams.y - d) / max(uFogParams.y - uFogParams.x, 1e-4), 0.0, 1.0);
  if (uFogMode == 2) return clamp(exp(-uFogParams.z * d), 0.0, 1.0);
  if (uFogMode == 3) { float k = uFogParams.z * d; return clamp(exp(-k * k), 0.0, 1.0); }
  return 1.0;
}

float Pcf(sampler2DShadow map, vec3 s, float texel, float bias) {
  // Each tap already compares the four nearest texels; one is soft enough
  // where the taps cost CPU time.
  if (uShadowTaps == 1) return texture(map, vec3(s.xy, s.z - bias));
  float sum = 0.0;
  sum += texture(map, vec3(s.xy + vec2(-0.5, -0.5) * texel, s.z - bias));
  sum += texture(map, vec3(s.xy + vec2(0.5, -0.5) * texel, s.z - bias));
  sum += texture(map, vec3(s.xy + vec2(-0.5, 0.5) * texel, s.z - bias));
  sum += texture(map, vec3(s.xy + vec2(0.5, 0.5) * texel, s.z - bias));
  return sum * 0.25;
}

bool Inside(vec3 s, float margin) {
  return s.x > margin && s.x < 1.0 - margin && s.y > margin && s.y < 1.0 - margin && s.z < 1.0;
}

#ifdef FETCH_TEXELS
// Mesa's CPU rasterizer filters a minified read three to five times slower
// than it fetches texels: on it the shader picks the mip level itself, as
// for GL_LINEAR_MIPMAP_NEAREST, and blends that level's four nearest
// texels. Our textures all repeat.
vec4 SurfaceTexel(vec2 uv) {
  vec2 size0 = vec2(textureSize(uTex, 0));
  vec2 dx = dFdx(uv) * size0;
  vec2 dy = dFdy(uv) * size0;
  // A level sharper than the rule, rounded down: Mesa's own sampler comes
  // out there, and the far lane marks stay as sharp as they were.
  float lod = 0.5 * log2(max(max(dot(dx, dx), dot(dy, dy)), 1e-8)) - 1.0;
  int top = int(log2(max(size0.x, size0.y)));
  int level = clamp(int(lod), 0, top);
  // Worked out rather than asked for: the driver answers textureSize() for
  // a whole block of pixels at once, whose levels may differ.
  vec2 size = max(floor(size0 / exp2(float(level))), vec2(1.0));
  vec2 t = uv * size - 0.5;
  vec2 f = fract(t);
  // mod() can round up to `size` itself, a texel past the edge that reads
  // black; both corners wrap by hand.
  vec2 p0 = mod(floor(t), size);
  p0 -= size * step(size, p0);
  vec2 p1 = p0 + 1.0;
  p1 -= size * step(size, p1);
  vec4 a = texelFetch(uTex, ivec2(p0), level);
  vec4 b = texelFetch(uTex, ivec2(p1.x, p0.y), level);
  vec4 c = texelFetch(uTex, ivec2(p0.x, p1.y), level);
  vec4 d = texelFetch(uTex, ivec2(p1), level);
  return mix(mix(a, b, f.x), mix(c, d, f.x), f.y);
}
#else
vec4 SurfaceTexel(vec2 uv) { return texture(uTex, uv); }
#endif

void main() {
  vec4 base = uColor * vColor * SurfaceTexel(vUv);
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  float ndl = max(dot(n, -uSunDir), 0.0);
  float lit = 1.0;
  if (uShadowOn == 1 && ndl > 0.0) {
    // The near map is small and sharp around the rider; the far one covers
    // the rest of the view.
    float slope = 1.0 + 2.0 * (1.0 - ndl);
    vec3 s0 = vShadow0.xyz / vShadow0.w * 0.5 + 0.5;
    vec3 s1 = vShadow1.xyz / vShadow1.w * 0.5 + 0.5;
    if (Inside(s0, 0.02)) lit = Pcf(uShadowMap0, s0, uShadowTexel.x, uShadowTexel.x * slope);
    else if (uShadowMaps > 1 && Inside(s1, 0.0)) lit = Pcf(uShadowMap1, s1, uShadowTexel.y, uShadowTexel.y * slope);
    lit = mix(1.0, lit, uShadowStrength);
  }
  // Light from the sky above and bounced off the ground below, so shapes
  // read even in full shade.
  vec3 light = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5) + uSunColor * ndl * lit;
  for (int i = 0; i < uPointCount; ++i) {
    vec3 d = uPointPos[i] - vWorld;
    float dist = length(d);
    float fall = clamp(1.0 - dist / uPointRange[i], 0.0, 1.0);
    light += uPointColor[i] * max(dot(n, d / max(dist, 1e-4)), 0.0) * fall * fall;
  }
  vec3 c = base.rgb * light + uEmission.rgb;
  // The fog glows toward the sun, as the sky's horizon does.
  vec3 view = vWorld - uCamPos;
  float dist = length(view);
  float toSun = max(dot(view / max(dist, 1e-4), -uSunDir), 0.0);
  vec3 fog = uFogColor + uFogSunColor * pow(toSun, 8.0);
  c = mix(fog, c, FogFactor(dist));
  oColor = vec4(c, base.a);
}
)";

// Writes depth as seen from the sun, one map per draw, so the matrix here is a single mat4 where
// the mesh shader has an array of two. The mesh shader must later get the same matrix for that
// map, or its lookups land on the wrong texels. Normals, UVs and colours play no part in depth and
// are not read.
inline constexpr const char* kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
uniform mat4 uLightViewProj;
void main() {
  gl_Position = uLightViewProj * mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPos, 1.0);
}
)";

// The body is empty because the rasterizer writes depth by itself and the shadow framebuffer has
// no colour attachment. No texture is read and nothing is discarded, so a surface with see-through
// texels casts the shadow of its whole triangles.
inline constexpr const char* kShadowFragment = R"(#version 330 core
void main() {}
)";

// A triangle covering the screen at the far plane; each pixel looks up its
// view direction and shades the gradient, the sun and the fog band.
inline constexpr const char* kSkyVertex = R"(#version 330 core
uniform mat4 uInvViewProj;
uniform vec3 uCamPos;
out vec3 vDir;
void main() {
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
  vec4 w = uInvViewProj * vec4(p, 1.0, 1.0);
  vDir = w.xyz / w.w - uCamPos;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Layers build up in order: gradient, sun glow, clouds, sun disc, fog band. The disc comes after
// the clouds, scaled by 1 - cover, so thick cloud hides it. Fbm's weights sum to 0.9375, so the
// noise stays below 1; a cloud cover of 0.5 starts clouds at noise 0.38 and makes them full at
// 0.68. Adding 0.15 to d.y keeps the cloud division finite at the horizon, where the last
// smoothstep also fades them out. With fog on, everything at or below the horizon is pure fog
// colour, clearing by d.y 0.25. uSunSize must be above zero, since smoothstep needs two distinct
// edges.
inline constexpr const char* kSkyFragment = R"(#version 330 core
in vec3 vDir;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform int uSunOn;
uniform float uSunSize;
uniform float uSunGlow;
uniform vec3 uCloudColor;
uniform float uCloudCover;
uniform float uCloudScale;
uniform vec2 uCloudOffset;
uniform int uFogOn;
uniform vec3 uFogColor;
out vec4 oColor;

// Arithmetic only: a sine per lattice corner, sixteen a pixel, was most of
// the sky's cost on a rasterizer that runs on the CPU.
float Hash(vec2 p) {
  vec3 q = fract(vec3(p.xyx) * 0.1031);
  q += dot(q, q.yzx + 33.33);
  return fract((q.x + q.y) * q.z);
}
float Noise(vec2 p) {
  vec2 i = floor(p);
  vec2 f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  return mix(mix(Hash(i), Hash(i + vec2(1.0, 0.0)), u.x),
             mix(Hash(i + vec2(0.0, 1.0)), Hash(i + vec2(1.0, 1.0)), u.x), u.y);
}
float Fbm(vec2 p) {
  float v = 0.0;
  float a = 0.5;
  for (int i = 0; i < 4; ++i) {
    v += a * Noise(p);
    p = p * 2.03 + vec2(1.7, 9.2);
    a *= 0.5;
  }
  return v;
}

void main() {
  vec3 d = normalize(vDir);
  float up = clamp(d.y, 0.0, 1.0);
  vec3 c = mix(uHorizon, uTop, pow(up, 0.55));
  if (d.y < 0.0) c = mix(uHorizon, uGround, clamp(-d.y * 6.0, 0.0, 1.0));
  float s = uSunOn == 1 ? max(dot(d, -uSunDir), 0.0) : 0.0;
  float disc = smoothstep(1.0 - 0.00012 * uSunSize, 1.0 - 0.00006 * uSunSize, s);
  c += uSunColor * (pow(s, 10.0) * 0.22 + pow(s, 90.0) * 0.35) * uSunGlow;
  float cover = 0.0;
  if (d.y > 0.0 && uCloudCover > 0.0) {
    // Clouds on a flat layer overhead: they crowd together toward the
    // horizon as a real cloud deck does.
    vec2 uv = d.xz / (d.y + 0.15) * 0.6 * uCloudScale + uCloudOffset;
    float n = Fbm(uv * 2.2);
    float edge = 1.0 - uCloudCover;
    cover = smoothstep(edge - 0.12, edge + 0.18, n) * smoothstep(0.0, 0.12, d.y);
    float lit = 0.82 + 0.18 * smoothstep(0.3, 0.9, n) + pow(s, 6.0) * 0.25;
    vec3 cc = uCloudColor * lit;
    c = mix(c, cc, cover * 0.92);
  }
  c += uSunColor * disc * 3.0 * (1.0 - cover);
  if (uFogOn == 1) c = mix(uFogColor, c, smoothstep(0.0, 0.25, d.y));
  oColor = vec4(c, 1.0);
}
)";

// Expands each particle into a quad that faces the camera. A dot spreads along the camera's right
// and up vectors, scaled by its size. A streak spans the whole of aAxis, centred on aCenter, so an
// axis of (0, 2, 0) reaches one unit above and one below, and its size is the width only. The side
// vector is perpendicular to both the axis and the line of sight; looking straight down the axis
// the cross product shrinks to nothing, and normalizing it would divide by zero, hence the
// fallback to uCamRight. vCorner runs from -1 to 1.
inline constexpr const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 aCenter;
layout(location = 1) in vec3 aCorner;  // xy: corner in [-0.5, 0.5], z: size
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec3 aAxis;    // a streak's length and direction; zero for a dot
uniform mat4 uViewProj;
uniform vec3 uCamRight;
uniform vec3 uCamUp;
uniform vec3 uCamPos;
out vec2 vCorner;
out vec4 vColor;
out float vStreak;
void main() {
  vec3 w;
  float len = length(aAxis);
  if (len > 0.0) {
    vec3 along = aAxis / len;
    vec3 side = cross(along, normalize(aCenter - uCamPos));
    side = length(side) > 1e-4 ? normalize(side) : uCamRight;
    w = aCenter + side * aCorner.x * aCorner.z + aAxis * aCorner.y;
    vStreak = 1.0;
  } else {
    w = aCenter + (uCamRight * aCorner.x + uCamUp * aCorner.y) * aCorner.z;
    vStreak = 0.0;
  }
  vCorner = aCorner.xy * 2.0;
  vColor = aColor;
  gl_Position = uViewProj * vec4(w, 1.0);
}
)";

// Alpha is full up to r 0.55 and reaches zero at 1. A dot's quad corners lie at r 1.41 and are
// discarded, which rounds the square. A streak's y counts only 0.6, so the middle of each end
// still has about 0.97 of its alpha and nearly all the fading is across the width. The colour is
// not multiplied by alpha here, so the blend function has to do that.
inline constexpr const char* kParticleFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
in float vStreak;
out vec4 oColor;
void main() {
  // A streak fades toward its ends and sides; a dot is a soft disc.
  float r = vStreak > 0.5 ? max(abs(vCorner.x), abs(vCorner.y) * 0.6) : length(vCorner);
  float a = 1.0 - smoothstep(0.55, 1.0, r);
  if (a <= 0.0) discard;
  oColor = vec4(vColor.rgb, vColor.a * a);
}
)";

}  // namespace engine::shaders
