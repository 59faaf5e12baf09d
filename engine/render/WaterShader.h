#pragma once

// The water pass: drawn with the mesh pass's vertex stage, blended over
// what is behind it.
namespace engine::shaders {

// A moving surface of a few travelling waves that mirrors the sky (more at
// a grazing look), shows the sun's glint, and is pale and see-through at
// its edge (where the mesh's UV reaches 0 or 1), deep and dark inside, with
// a line of foam along the shore.
inline constexpr const char* kWaterFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vShadow0;
in vec4 vShadow1;
uniform vec4 uColor;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uAmbientSky;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform float uTime;
uniform int uFogMode;
uniform vec3 uFogColor;
uniform vec3 uFogParams;
uniform vec3 uCamPos;
out vec4 oColor;

float FogFactor(float d) {
  if (uFogMode == 1) return clamp((uFogParams.y - d) / max(uFogParams.y - uFogParams.x, 1e-4), 0.0, 1.0);
  if (uFogMode == 2) return clamp(exp(-uFogParams.z * d), 0.0, 1.0);
  if (uFogMode == 3) { float k = uFogParams.z * d; return clamp(exp(-k * k), 0.0, 1.0); }
  return 1.0;
}

// Slope of one wave of direction d, wave number k, speed w and height a.
vec2 Wave(vec2 p, vec2 d, float k, float w, float a) {
  float phase = dot(d, p) * k + uTime * w;
  return d * (a * k * cos(phase));
}

void main() {
  vec2 p = vWorld.xz;
  vec2 slope = Wave(p, vec2(0.8, 0.6), 1.9, 1.7, 0.05) +
               Wave(p, vec2(-0.5, 0.87), 3.1, 2.3, 0.025) +
               Wave(p, vec2(0.2, -0.98), 5.3, 3.1, 0.012);
  vec3 n = normalize(vec3(-slope.x, 1.0, -slope.y));
  vec3 toEye = uCamPos - vWorld;
  float dist = length(toEye);
  vec3 v = toEye / max(dist, 1e-4);
  float facing = max(dot(n, v), 0.0);
  float fresnel = 0.03 + 0.97 * pow(1.0 - facing, 5.0);
  vec3 r = reflect(-v, n);
  vec3 sky = mix(uSkyHorizon, uSkyTop, pow(clamp(r.y, 0.0, 1.0), 0.6));
  float glint = pow(max(dot(r, -uSunDir), 0.0), 160.0);

  // Depth by the distance from the shore, in the mesh's UV.
  vec2 e = min(vUv, 1.0 - vUv);
  float shore = min(e.x, e.y);
  float deep = smoothstep(0.0, 0.12, shore);
  vec3 deepColor = uColor.rgb * (0.35 + 0.65 * uAmbientSky * 2.0);
  vec3 shallowColor = mix(uColor.rgb, vec3(0.30, 0.50, 0.46), 0.6);
  vec3 body = mix(shallowColor, deepColor * 0.6, deep);
  float ripple = 0.5 + 0.5 * sin(shore * 90.0 - uTime * 2.5);
  float foam = (1.0 - smoothstep(0.0, 0.015, shore)) * (0.5 + 0.5 * ripple);

  vec3 c = mix(body, sky, fresnel) + uSunColor * glint;
  c = mix(c, vec3(0.92, 0.95, 0.96), foam);
  float alpha = mix(0.55, 0.95, deep);
  alpha = max(alpha, max(fresnel, foam));
  c = mix(uFogColor, c, FogFactor(dist));
  oColor = vec4(c, alpha * uColor.a);
}
)";

}  // namespace engine::shaders
