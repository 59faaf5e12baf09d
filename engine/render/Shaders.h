#pragma once

// GLSL 3.30 sources of the scene passes.
namespace engine::shaders {

inline constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uNormalMat;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform vec4 uUvScaleOffset;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vShadow;
void main() {
  vec4 w = uModel * vec4(aPos, 1.0);
  vWorld = w.xyz;
  vNormal = mat3(uNormalMat) * aNormal;
  vUv = aUv * uUvScaleOffset.xy + uUvScaleOffset.zw;
  vColor = aColor;
  vShadow = uLightViewProj * w;
  gl_Position = uViewProj * w;
}
)";

inline constexpr const char* kMeshFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vShadow;
uniform vec4 uColor;
uniform vec4 uEmission;
uniform vec3 uAmbient;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform int uShadowOn;
uniform float uShadowStrength;
uniform float uShadowTexel;
uniform sampler2DShadow uShadowMap;
uniform sampler2D uTex;
uniform int uPointCount;
uniform vec3 uPointPos[4];
uniform vec3 uPointColor[4];
uniform float uPointRange[4];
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

void main() {
  vec4 base = uColor * vColor * texture(uTex, vUv);
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  float ndl = max(dot(n, -uSunDir), 0.0);
  float lit = 1.0;
  if (uShadowOn == 1 && ndl > 0.0) {
    vec3 s = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (s.x > 0.0 && s.x < 1.0 && s.y > 0.0 && s.y < 1.0 && s.z < 1.0) {
      float bias = uShadowTexel * (1.0 + 2.0 * (1.0 - ndl));
      float sum = 0.0;
      sum += texture(uShadowMap, vec3(s.xy + vec2(-0.5, -0.5) * uShadowTexel, s.z - bias));
      sum += texture(uShadowMap, vec3(s.xy + vec2(0.5, -0.5) * uShadowTexel, s.z - bias));
      sum += texture(uShadowMap, vec3(s.xy + vec2(-0.5, 0.5) * uShadowTexel, s.z - bias));
      sum += texture(uShadowMap, vec3(s.xy + vec2(0.5, 0.5) * uShadowTexel, s.z - bias));
      lit = mix(1.0, sum * 0.25, uShadowStrength);
    }
  }
  // Ambient brighter from above, so shapes read even in full shade.
  vec3 light = uAmbient * (0.75 + 0.25 * n.y) + uSunColor * ndl * lit;
  for (int i = 0; i < uPointCount; ++i) {
    vec3 d = uPointPos[i] - vWorld;
    float dist = length(d);
    float fall = clamp(1.0 - dist / uPointRange[i], 0.0, 1.0);
    light += uPointColor[i] * max(dot(n, d / max(dist, 1e-4)), 0.0) * fall * fall;
  }
  vec3 c = base.rgb * light + uEmission.rgb;
  c = mix(uFogColor, c, FogFactor(length(vWorld - uCamPos)));
  oColor = vec4(c, base.a);
}
)";

inline constexpr const char* kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
uniform mat4 uModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * uModel * vec4(aPos, 1.0); }
)";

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

inline constexpr const char* kSkyFragment = R"(#version 330 core
in vec3 vDir;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform int uSunOn;
uniform int uFogOn;
uniform vec3 uFogColor;
out vec4 oColor;
void main() {
  vec3 d = normalize(vDir);
  float up = clamp(d.y, 0.0, 1.0);
  vec3 c = mix(uHorizon, uTop, pow(up, 0.55));
  if (d.y < 0.0) c = mix(uHorizon, uHorizon * 0.8, clamp(-d.y * 4.0, 0.0, 1.0));
  if (uSunOn == 1) {
    float s = max(dot(d, -uSunDir), 0.0);
    c += uSunColor * (pow(s, 600.0) * 2.0 + pow(s, 12.0) * 0.18);
  }
  if (uFogOn == 1) c = mix(uFogColor, c, smoothstep(0.0, 0.3, d.y));
  oColor = vec4(c, 1.0);
}
)";

inline constexpr const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 aCenter;
layout(location = 1) in vec3 aCorner;  // xy: corner in [-0.5, 0.5], z: size
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uCamRight;
uniform vec3 uCamUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
  vec3 w = aCenter + (uCamRight * aCorner.x + uCamUp * aCorner.y) * aCorner.z;
  vCorner = aCorner.xy * 2.0;
  vColor = aColor;
  gl_Position = uViewProj * vec4(w, 1.0);
}
)";

inline constexpr const char* kParticleFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
out vec4 oColor;
void main() {
  float a = 1.0 - smoothstep(0.55, 1.0, length(vCorner));
  if (a <= 0.0) discard;
  oColor = vec4(vColor.rgb, vColor.a * a);
}
)";

}  // namespace engine::shaders
