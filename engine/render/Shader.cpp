/*
 * Builds GLSL programs on first use and keeps their uniforms up to date. Use is the entry for
 * drawing: it calls Compile, which returns at once for a program already built in this context,
 * makes the program current, and uploads the shader globals if their version has moved on. Compile
 * also records each uniform's location and type, which FindUniform then serves to the renderer
 * without asking GL again.
 */
#include "engine/render/Shader.h"

#include <map>
#include <vector>

#include "engine/log/Log.h"
#include "engine/log/LogTag.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/render/detail/BuiltinShaders.h"
#include "engine/render/detail/GL.h"
#include "engine/render/detail/RenderAccess.h"

namespace {

constexpr Engine::LogTag ShaderLog("Shader", Engine::LogTag::Form::Plain);

}  // namespace

namespace Engine {

namespace {

// The version line must come first in GLSL. OpenGL ES fragment shaders have no default float
// precision, hence the precision lines, which desktop GL accepts too.
std::string BuildSource(GLenum stage, const std::string& body) {
  std::string source = Renderer::IsGLES() ? "#version 300 es\n" : "#version 330 core\n";
  source += "precision highp float;\nprecision highp int;\n";
  source += Detail::kCommonPrelude;
  source += stage == GL_VERTEX_SHADER ? Detail::kVertexPrelude : Detail::kFragmentPrelude;
  // Restarts the numbering, so compiler messages count lines from the body and not from the
  // preludes.
  source += "#line 1\n";
  source += body;
  return source;
}

GLuint CompileStage(const std::string& shaderName, GLenum stage, const std::string& body) {
  const std::string source = BuildSource(stage, body);
  const char* text = source.c_str();
  const GLuint id = glCreateShader(stage);
  glShaderSource(id, 1, &text, nullptr);
  glCompileShader(id);
  GLint ok = 0;
  glGetShaderiv(id, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(id, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the closing zero; at least one byte is kept so an empty log
    // still has a buffer.
    std::string info(static_cast<size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(id, length, nullptr, info.data());
    Log::Error("Shader \"" + shaderName + "\": " +
               (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " stage: " + info);
    glDeleteShader(id);
    return 0;
  }
  return id;
}

}  // namespace

std::shared_ptr<Shader> Shader::Create(std::string name, std::string vertexSource,
                                       std::string fragmentSource) {
  return std::shared_ptr<Shader>(
      new Shader(std::move(name), std::move(vertexSource), std::move(fragmentSource)));
}

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
  // Keeps every built-in found so far alive until the program ends. std::less<> lets the lookup
  // take a string_view without building a string.
  static std::map<std::string, std::shared_ptr<Shader>, std::less<>> builtins;
  if (const auto it = builtins.find(name); it != builtins.end()) return it->second;
  for (const Detail::BuiltinShader& builtin : Detail::kBuiltinShaders) {
    if (builtin.name != name) continue;
    std::string defines(builtin.defines);
    auto shader = Create(std::string(name), defines + std::string(builtin.vertex),
                         defines + std::string(builtin.fragment));
    builtins.emplace(std::string(name), shader);
    return shader;
  }
  ShaderLog.Error("no built-in shader named \"" + std::string(name) + "\"");
  return nullptr;
}

Shader::Shader(std::string name_, std::string vertex, std::string fragment)
    : name(std::move(name_)), vertexSource(std::move(vertex)), fragmentSource(std::move(fragment)) {}

Shader::~Shader() { Release(); }

// After a context change the same number may name another object, so the program is deleted only
// when its generation is the current one.
void Shader::Release() {
  if (program != 0 && generation == detail::RenderAccess::Generation()) glDeleteProgram(program);
  program = 0;
  uniforms.clear();
  samplers.clear();
}

bool Shader::Compile() {
  if (Renderer::IsNull()) return false;
  if (generation != detail::RenderAccess::Generation()) {
    // A new context: what was built belongs to the old one.
    program = 0;
    uniforms.clear();
    samplers.clear();
    failed = false;
    generation = detail::RenderAccess::Generation();
  }
  if (program != 0) return true;
  if (failed) return false;
  // Set before the work so that each early return below leaves it set; later calls then fail
  // quietly without compiling or logging again. Success clears it, and so does a new context.
  failed = true;
  const GLuint vs = CompileStage(name, GL_VERTEX_SHADER, vertexSource);
  const GLuint fs = vs ? CompileStage(name, GL_FRAGMENT_SHADER, fragmentSource) : 0;
  if (vs == 0 || fs == 0) {
    if (vs) glDeleteShader(vs);
    return false;
  }
  const GLuint id = glCreateProgram();
  glAttachShader(id, vs);
  glAttachShader(id, fs);
  glLinkProgram(id);
  // Attached stages are only marked for deletion here and go away with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetProgramiv(id, GL_INFO_LOG_LENGTH, &length);
    std::string info(static_cast<size_t>(length > 0 ? length : 1), '\0');
    glGetProgramInfoLog(id, length, nullptr, info.data());
    Log::Error("Shader \"" + name + "\": link: " + info);
    glDeleteProgram(id);
    return false;
  }
  failed = false;
  program = id;
  // A fresh program holds no globals yet; 0 makes Use see a difference from a non-zero version and
  // upload them.
  globalsVersion = 0;

  // Learn the uniforms once; samplers get fixed texture units in declaration order.
  glUseProgram(program);
  GLint count = 0;
  glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
  int nextUnit = 0;
  for (GLint i = 0; i < count; ++i) {
    char buffer[256];
    GLsizei length = 0;
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(program, static_cast<GLuint>(i), sizeof buffer, &length, &size, &type,
                       buffer);
    std::string uniformName(buffer, static_cast<size_t>(length));
    // GL reports an array as "_Points[0]"; storing "_Points" lets lookups use the plain name,
    // which also gives the location of the first element.
    if (const auto bracket = uniformName.find('['); bracket != std::string::npos)
      uniformName.resize(bracket);
    Uniform uniform;
    uniform.location = glGetUniformLocation(program, uniformName.c_str());
    uniform.size = size;
    uniform.type = type;
    if (type == GL_SAMPLER_2D) {
      uniform.textureUnit = nextUnit++;
      samplers.push_back(uniformName);
      glUniform1i(uniform.location, uniform.textureUnit);
    }
    uniforms.emplace(std::move(uniformName), uniform);
  }
  return true;
}

bool Shader::Use() {
  if (!Compile()) return false;
  glUseProgram(program);
  if (globalsVersion != detail::RenderAccess::GlobalsVersion()) ApplyGlobals();
  return true;
}

// The pointer stays good until the uniforms are cleared, by Release or by Compile under a new
// context.
const Shader::Uniform* Shader::FindUniform(const std::string& uniformName) const {
  const auto it = uniforms.find(uniformName);
  return it == uniforms.end() ? nullptr : &it->second;
}

// Needs this program in use. Globals the shader does not declare are skipped, and each value must
// hold at least one vector, since the first is read before the type is known.
void Shader::ApplyGlobals() {
  globalsVersion = detail::RenderAccess::GlobalsVersion();
  for (const auto& [globalName, value] : detail::RenderAccess::Globals()) {
    const Uniform* u = FindUniform(globalName);
    if (u == nullptr) continue;
    const Vec4& v = value.vectors.front();
    switch (u->type) {
      case GL_FLOAT:
        glUniform1f(u->location, v.x);
        break;
      case GL_INT:
        // The cast cuts the fraction off, so 2.9 arrives as 2.
        glUniform1i(u->location, static_cast<GLint>(v.x));
        break;
      case GL_FLOAT_VEC3:
        glUniform3f(u->location, v.x, v.y, v.z);
        break;
      case GL_FLOAT_VEC4: {
        // Takes the smaller of array length and supplied vectors: 2 vectors for an array of 4
        // write two elements and leave the others as they were, while 8 vectors write only 4.
        const GLsizei n = std::min<GLsizei>(u->size, static_cast<GLsizei>(value.vectors.size()));
        glUniform4fv(u->location, n, &value.vectors[0].x);
        break;
      }
      default:
        break;
    }
  }
}

}  // namespace Engine
