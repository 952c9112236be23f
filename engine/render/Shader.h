#pragma once
// A shader program written once in the GLES 3.0 subset of GLSL and compiled with a
// "#version 330 core" or "#version 300 es" prefix, whichever the context speaks.
//
// Every source is preceded by a prelude that declares what the renderer feeds:
//   vertex:   in vec3 a_Position, a_Normal; in vec2 a_UV0, a_UV1; in vec3 a_UV2; in vec4 a_Color
//             (absent mesh streams read as normal (0,1,0), uv 0 and colour white);
//   both:     uniform mat4 _ObjectToWorld, _MatrixV, _MatrixP, _MatrixVP; uniform vec3
//             _CameraPosition; uniform vec4 _FogColor; uniform vec3 _FogParams (start, end,
//             1 when fog is on); vec3 ApplyFog(vec3 colour, vec3 worldPosition);
//   fragment: out vec4 FragColor.
// Material values and shader globals reach uniforms of the same name.
// Built-in shaders: "Qub/Standard" (texture x colour x vertex colour, simple light from the
// normal, alpha test with "_Cutoff" > 0, fog), "Qub/Unlit" (the same without light), "Qub/Sky",
// "Qub/UI". Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

namespace detail {
struct RenderAccess;
}

class Shader {
public:
  // A shader from a vertex and a fragment body (no #version line). Compiled at first use.
  static std::shared_ptr<Shader> Create(std::string name, std::string vertexSource,
                                        std::string fragmentSource);
  // A built-in shader by name (one shared instance each); nullptr, logged, when unknown.
  static std::shared_ptr<Shader> Find(std::string_view name);

  ~Shader();
  Shader(const Shader&) = delete;
  Shader& operator=(const Shader&) = delete;

  const std::string& GetName() const { return name; }
  // Compiles and links now if needed; false (compiler log written to the log) when the sources
  // do not build, and always false under the null renderer.
  bool Compile();

  // The names of the program's 2D samplers, in texture-unit order.
  const std::vector<std::string>& GetSamplerNames() const { return samplers; }

private:
  // The renderer's own use, through detail::RenderAccess (which says what each does).
  friend struct detail::RenderAccess;
  struct Uniform {
    int location = -1;
    int size = 1;          // array length
    unsigned type = 0;     // GL type enum
    int textureUnit = -1;  // for samplers
  };
  bool Use();
  const Uniform* FindUniform(const std::string& uniformName) const;

  Shader(std::string name, std::string vertexSource, std::string fragmentSource);
  void Release();
  void ApplyGlobals();

  std::string name;
  std::string vertexSource;
  std::string fragmentSource;
  unsigned program = 0;
  unsigned generation = 0;  // renderer context the program belongs to
  bool failed = false;      // do not retry a broken source every frame
  std::uint64_t globalsVersion = 0;
  std::unordered_map<std::string, Uniform> uniforms;
  std::vector<std::string> samplers;
};

}  // namespace Engine
