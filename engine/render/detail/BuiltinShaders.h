/*
 * Holds the GLSL text of the built-in shaders as compile-time strings, with a table that pairs a
 * vertex and a fragment body under each name. The bodies use uniforms, attributes, ApplyFog and
 * FragColor without declaring them, so the preludes must stand ahead of them: the common one in
 * both stages, the others in their own. Renaming a uniform or moving an attribute here also
 * affects the C++ code that sets it.
 */
#pragma once
// Sources of the renderer's preludes and built-in shaders (GLES 3.0 subset, no #version line).

#include <string_view>

namespace Engine::Detail {

// The views point at string literals, which last for the whole program. Text in defines ends its
// lines itself, so that what follows starts on a new one.
struct BuiltinShader {
  std::string_view name;
  std::string_view defines;
  std::string_view vertex;
  std::string_view fragment;
};

inline constexpr std::string_view kCommonPrelude = R"(
uniform mat4 _ObjectToWorld;
uniform mat4 _MatrixV;
uniform mat4 _MatrixP;
uniform mat4 _MatrixVP;
uniform vec3 _CameraPosition;
uniform vec4 _FogColor;
uniform vec3 _FogParams;

// Fog by distance across the ground (x and z), as worlds stream in rings round the camera:
// looking down from high up stays clear, and the far ring fades out in every direction. The
// ramp eases in (the square of the way from start to end), so it stays faint well past its
// start and hides the edge fully at its end.
vec3 ApplyFog(vec3 color, vec3 worldPosition) {
  if (_FogParams.z < 0.5) return color;
  float d = distance(worldPosition.xz, _CameraPosition.xz);
  float t = clamp((d - _FogParams.x) / max(_FogParams.y - _FogParams.x, 0.0001), 0.0, 1.0);
  return mix(color, _FogColor.rgb, t * t);
}
)";

// Vertex layouts set up in C++ must use these location numbers, as SpriteBatch does with 0, 2 and
// 5. A mat4 takes four locations, 6 to 9, which is why the tint comes at 10.
inline constexpr std::string_view kVertexPrelude = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_UV0;
layout(location = 3) in vec2 a_UV1;
layout(location = 4) in vec3 a_UV2;
layout(location = 5) in vec4 a_Color;
// Per copy in an instanced draw (InstanceData): placement, tint, texture rectangle.
layout(location = 6) in mat4 a_InstanceMatrix;
layout(location = 10) in vec4 a_InstanceTint;
layout(location = 11) in vec4 a_InstanceUV;
)";

// GLSL ES 3.00 has no built-in colour output, so each fragment body writes to this one.
inline constexpr std::string_view kFragmentPrelude = R"(
out vec4 FragColor;
)";

// Turning the normal by the object matrix alone suits rotation and even scaling; uneven scaling
// would tilt it. Its length is put right in the fragment stage, where it is used.
inline constexpr std::string_view kWorldVertex = R"(
out vec2 v_UV;
out vec4 v_Color;
out vec3 v_WorldPosition;
out vec3 v_Normal;
void main() {
  vec4 world = _ObjectToWorld * vec4(a_Position, 1.0);
  v_WorldPosition = world.xyz;
  v_UV = a_UV0;
  v_Color = a_Color;
  v_Normal = mat3(_ObjectToWorld) * a_Normal;
  gl_Position = _MatrixVP * world;
}
)";

// With QUB_LIT a top face gets 1.0, a bottom one 0.5, sides facing x 0.65 and sides facing z 0.75.
// A _Cutoff of 0 turns the alpha test off. Fog is mixed in after the shading, so distant faces all
// reach the same fog colour.
inline constexpr std::string_view kWorldFragment = R"(
in vec2 v_UV;
in vec4 v_Color;
in vec3 v_WorldPosition;
in vec3 v_Normal;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Cutoff;
void main() {
  vec4 c = texture(_MainTex, v_UV) * _Color * v_Color;
  if (_Cutoff > 0.0 && c.a < _Cutoff) discard;
#ifdef QUB_LIT
  // Fixed face shading: tops brightest, bottoms darkest, so blocks read as solids.
  vec3 n = normalize(v_Normal);
  c.rgb *= 0.75 + 0.25 * n.y - 0.1 * abs(n.x);
#endif
  FragColor = vec4(ApplyFog(c.rgb, v_WorldPosition), c.a);
}
)";

// Cuboid models and particles, always drawn instanced. uv1.x marks glowing vertices, which keep
// their colour whatever the tint (the light the game gives each copy); uv1.y marks vertices
// that show their colour alone, without the texture.
inline constexpr std::string_view kModelVertex = R"(
out vec2 v_UV;
out vec4 v_Color;
out vec3 v_WorldPosition;
out vec3 v_Light;
out float v_Textured;
void main() {
  vec4 world = a_InstanceMatrix * vec4(a_Position, 1.0);
  v_WorldPosition = world.xyz;
  v_UV = a_UV0 * a_InstanceUV.zw + a_InstanceUV.xy;
  v_Color = vec4(a_Color.rgb, a_Color.a * a_InstanceTint.a);
  vec3 n = normalize(mat3(a_InstanceMatrix) * a_Normal);
  float shade = 0.75 + 0.25 * n.y - 0.1 * abs(n.x);
  v_Light = mix(a_InstanceTint.rgb * shade, vec3(1.0), clamp(a_UV1.x, 0.0, 1.0));
  v_Textured = 1.0 - a_UV1.y;
  gl_Position = _MatrixVP * world;
}
)";

// Above 0.5, v_Textured samples the texture; otherwise white stands in and the vertex colour shows
// alone. Light is applied before fog, so glowing parts fade with distance too. The shading was
// already worked out per vertex with the same formula as in kWorldFragment, so a change to one
// needs the other to match.
inline constexpr std::string_view kModelFragment = R"(
in vec2 v_UV;
in vec4 v_Color;
in vec3 v_WorldPosition;
in vec3 v_Light;
in float v_Textured;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Cutoff;
void main() {
  vec4 c = (v_Textured > 0.5 ? texture(_MainTex, v_UV) : vec4(1.0)) * v_Color * _Color;
  if (_Cutoff > 0.0 && c.a < _Cutoff) discard;
  FragColor = vec4(ApplyFog(c.rgb * v_Light, v_WorldPosition), c.a);
}
)";

// Vertex numbers 0, 1 and 2 give (-1, -1), (3, -1) and (-1, 3), so no vertex buffer is read. Depth
// comes out as exactly 1, which a strict less-than test against a buffer cleared to 1 would
// reject.
inline constexpr std::string_view kSkyVertex = R"(
out vec2 v_Ndc;
void main() {
  // One triangle that covers the screen, at the far plane.
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  v_Ndc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Finds the view direction by taking the pixel's far-plane point back to world space, so
// _InverseMatrixVP and _CameraPosition must come from the same camera. _BlendCubemaps runs from 0
// for night to 1 for day; at 0.5 the stars are down to a quarter and the dusk glow is at its peak,
// 4 * 0.5 * 0.5 = 1. Stars splits directions into cells and lights about 3 in 100 of them. Fog is
// mixed in last, so it covers stars and glow near the horizon.
inline constexpr std::string_view kSkyFragment = R"(
in vec2 v_Ndc;
uniform mat4 _InverseMatrixVP;
uniform vec4 _SkyColorTop;
uniform vec4 _SkyColorHorizon;
uniform vec4 _SkyColorBottom;
uniform vec4 _NightColorTop;
uniform vec4 _NightColorHorizon;
uniform vec4 _NightColorBottom;
uniform vec4 _SkyColorDusk;
uniform float _BlendCubemaps;

vec3 Gradient(vec3 top, vec3 horizon, vec3 bottom, float y) {
  return y >= 0.0 ? mix(horizon, top, smoothstep(0.0, 1.0, y))
                  : mix(horizon, bottom, smoothstep(0.0, 1.0, -y));
}

float Hash(vec3 p) {
  p = fract(p * vec3(0.1031, 0.1030, 0.0973));
  p += dot(p, p.yxz + 33.33);
  return fract((p.x + p.y) * p.z);
}

// Sparse points fixed to the sky dome.
float Stars(vec3 dir) {
  vec3 p = dir * 90.0;
  vec3 cell = floor(p);
  float h = Hash(cell);
  if (h < 0.97) return 0.0;
  vec3 centre = cell + 0.5 + (vec3(Hash(cell + 1.7), Hash(cell + 5.3), Hash(cell + 9.1)) - 0.5) * 0.5;
  return smoothstep(0.3, 0.0, length(p - centre)) * (0.5 + 0.5 * fract(h * 57.0));
}

void main() {
  vec4 far = _InverseMatrixVP * vec4(v_Ndc, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - _CameraPosition);
  vec3 day = Gradient(_SkyColorTop.rgb, _SkyColorHorizon.rgb, _SkyColorBottom.rgb, dir.y);
  vec3 night = Gradient(_NightColorTop.rgb, _NightColorHorizon.rgb, _NightColorBottom.rgb, dir.y);
  float blend = clamp(_BlendCubemaps, 0.0, 1.0);
  // Stars come out late in the dusk and fade early in the dawn, not with the first dimming.
  night += vec3(Stars(dir)) * smoothstep(0.0, 0.15, dir.y) * (1.0 - blend) * (1.0 - blend);
  vec3 sky = mix(night, day, blend);
  // Between day and night a warm glow lies low over the horizon.
  float glow = 4.0 * blend * (1.0 - blend) * (1.0 - smoothstep(0.0, 0.45, abs(dir.y)));
  sky = mix(sky, _SkyColorDusk.rgb, glow * _SkyColorDusk.a);
  // With fog on, the horizon and all below it take the fog colour, so the world's faded edge
  // meets the sky without a band.
  if (_FogParams.z > 0.5) sky = mix(_FogColor.rgb, sky, smoothstep(-0.02, 0.12, dir.y));
  FragColor = vec4(sky, 1.0);
}
)";

// Positions arrive in target pixels and only _MatrixP is applied, with z held at 0, inside the -1
// to 1 depth range SpriteBatch sets up.
inline constexpr std::string_view kUIVertex = R"(
out vec2 v_UV;
out vec4 v_Color;
void main() {
  v_UV = a_UV0;
  v_Color = a_Color;
  gl_Position = _MatrixP * vec4(a_Position.xy, 0.0, 1.0);
}
)";

// The texture is multiplied by the vertex colour, so a white one leaves plain rectangles in their
// own colour. Fog and cutoff play no part.
inline constexpr std::string_view kUIFragment = R"(
in vec2 v_UV;
in vec4 v_Color;
uniform sampler2D _MainTex;
void main() {
  FragColor = texture(_MainTex, v_UV) * v_Color;
}
)";

// Qub/Standard and Qub/Unlit share both bodies and differ only in QUB_LIT, so an edit to the world
// shader changes both.
inline constexpr BuiltinShader kBuiltinShaders[] = {
    {"Qub/Standard", "#define QUB_LIT\n", kWorldVertex, kWorldFragment},
    {"Qub/Unlit", "", kWorldVertex, kWorldFragment},
    {"Qub/Sky", "", kSkyVertex, kSkyFragment},
    {"Qub/Model", "", kModelVertex, kModelFragment},
    {"Qub/UI", "", kUIVertex, kUIFragment},
};

}  // namespace Engine::Detail
