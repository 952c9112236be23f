#pragma once
// Sources of the three chunk shaders (GLES 3.0 subset, no #version line; the renderer adds its
// preludes). One vertex and one fragment body serve all three, each kind picked by a define.
//
// Light: uv1.x carries the light level of the block's cell, which already holds the sky level
// the chunk was built under; uv1.y the cell's level under a full sky, how much sky it sees. The colour comes from the 16 x 16 light table texture "_LightTex"
// (texel (block, sky) is "lightColors" entry sky * 16 + block; a texture because 256 vec4
// uniforms are more than phones guarantee): the block index is the vertex level, the sky index
// the vertex level capped by "GlobalLight". So open ground is near white at noon and follows
// the sky down, warm, at dusk. Moonlight rises twice as fast as the sun's light falls, up to
// kMoonLevel, and the sky index never drops below it where the cell sees that much sky: the
// dimming runs on without a dip into darkness, open ground at night sits at a cool, dim sky
// level, and a cave is never lit by the moon more than by the sun (one deep under rock stays
// dark), with emitted light warm on top. "_MinLightLevel" stays the floor.
// The lookup runs per vertex: the level is the same on all four corners of a face.
// Occlusion: uv2 holds (side1, side2, corner) per vertex, 1 for an opaque neighbour; both sides
// closed darken fully, otherwise each closed neighbour darkens a step. A top face under an open
// cell carries 0.5 on the corner value and is drawn a little brighter.

#include <string_view>

namespace Qub::Detail {

inline constexpr std::string_view kChunkOpaqueDefines = "#define CHUNK_OPAQUE\n";
inline constexpr std::string_view kChunkWaterDefines = "#define CHUNK_WATER\n";
inline constexpr std::string_view kChunkFoliageDefines = "#define CHUNK_FOLIAGE\n";

inline constexpr std::string_view kChunkVertex = R"(
uniform sampler2D _LightTex;
uniform float GlobalLight;
uniform float _MinLightLevel;
out vec2 v_UV;
out vec3 v_Light;
out vec3 v_WorldPosition;

const float kMoonLevel = 12.0;

vec3 LightColor(float vertexLevel, float skyLevel) {
  float level = clamp(floor(vertexLevel + 0.5), 0.0, 15.0);
  float global = clamp(floor(GlobalLight + 0.5), 0.0, 15.0);
  float open = clamp(floor(skyLevel + 0.5), 0.0, 15.0);
  float moon = min(min(kMoonLevel, 2.0 * (15.0 - global)), open);
  float sky = max(min(level, global), moon);
  vec3 c = texelFetch(_LightTex, ivec2(int(level), int(sky)), 0).rgb;
  return max(c, vec3(_MinLightLevel));
}

// 1 in the open, down to 0.5 in a closed corner.
float Occlusion(vec3 sides) {
  float side1 = step(0.75, sides.x);
  float side2 = step(0.75, sides.y);
  float corner = step(0.75, floor(sides.z));
  float open = side1 * side2 > 0.5 ? 0.0 : 3.0 - side1 - side2 - corner;
  return mix(0.5, 1.0, open / 3.0);
}

// Fixed shading by face direction so that blocks read as solids.
float FaceShade(vec3 n, float topMark) {
  if (n.y > 0.5) return topMark > 0.25 ? 1.0 : 0.94;
  if (n.y < -0.5) return 0.5;
  return abs(n.z) > 0.5 ? 0.8 : 0.66;
}

void main() {
  vec4 world = _ObjectToWorld * vec4(a_Position, 1.0);
  v_WorldPosition = world.xyz;
  v_UV = a_UV0;
#ifdef CHUNK_FOLIAGE
  // Plant geometry carries no light channel: plants take the sky level, and the vertex colour
  // (0 at the foot, 1 at the top) lifts their upper edge.
  v_Light = LightColor(GlobalLight, 15.0) * mix(0.72, 1.08, a_Color.r);
#else
  float topMark = fract(a_UV2.z);
  v_Light = LightColor(a_UV1.x, a_UV1.y) * Occlusion(a_UV2) * FaceShade(a_Normal, topMark);
#endif
  gl_Position = _MatrixVP * world;
}
)";

inline constexpr std::string_view kChunkFragment = R"(
in vec2 v_UV;
in vec3 v_Light;
in vec3 v_WorldPosition;
uniform sampler2D _MainTex;
uniform float _Cutoff;
#ifdef CHUNK_WATER
uniform float _Time;
uniform float _AtlasDivision;
#endif

void main() {
#ifdef CHUNK_WATER
  // Ripples drift inside the water tile; the tile is found from the coordinate itself, which
  // stays inset from the tile's edges.
  vec2 cell = v_UV * _AtlasDivision;
  vec2 tile = floor(cell);
  vec2 local = fract(cell - tile + vec2(_Time * 0.125, _Time * 0.0625));
  vec2 uv = (tile + clamp(local, 0.004, 0.996)) / _AtlasDivision;
  vec4 c = texture(_MainTex, uv);
  float shimmer = 0.96 + 0.04 * sin(_Time * 1.5708 + (v_WorldPosition.x + v_WorldPosition.z) * 0.7);
  c.rgb *= v_Light * shimmer;
  // Clearer looking straight down, denser at a glancing angle, as real water reads.
  float facing = abs(normalize(_CameraPosition - v_WorldPosition).y);
  c.a = clamp(c.a * mix(1.15, 0.8, facing), 0.0, 0.95);
#else
  vec4 c = texture(_MainTex, v_UV);
  if (c.a < _Cutoff) discard;
  c.rgb *= v_Light;
  c.a = 1.0;
#endif
  FragColor = vec4(ApplyFog(c.rgb, v_WorldPosition), c.a);
}
)";

}  // namespace Qub::Detail
