// A linked GLSL program with cached uniform locations, and the few GL checks the renderer uses.
#pragma once
#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

#include "platform/math/math.h"

namespace nk::desktop {

class GlProgram {
 public:
  GlProgram() = default;
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;
  ~GlProgram();

  // Compiles and links; on failure logs the driver's message with `name` and returns false.
  bool Build(const std::string& name, const char* vertex, const char* fragment);
  void Use() const { glUseProgram(id_); }
  GLuint id() const { return id_; }
  bool valid() const { return id_ != 0; }

  GLint Location(const char* uniform);
  void Set(const char* u, int v) { glUniform1i(Location(u), v); }
  void Set(const char* u, float v) { glUniform1f(Location(u), v); }
  void Set(const char* u, const Vector2& v) { glUniform2f(Location(u), v.x, v.y); }
  void Set(const char* u, const Vector3& v) { glUniform3f(Location(u), v.x, v.y, v.z); }
  void Set(const char* u, const Vector4& v) { glUniform4f(Location(u), v.x, v.y, v.z, v.w); }
  void Set(const char* u, const Color& c) { glUniform4f(Location(u), c.r, c.g, c.b, c.a); }
  void Set(const char* u, const Matrix4& m);
  void Set(const char* u, const glm::mat3& m);
  void SetRgb(const char* u, const Color& c) { glUniform3f(Location(u), c.r, c.g, c.b); }

 private:
  GLuint id_ = 0;
  std::unordered_map<std::string, GLint> locations_;
};

// Logs any pending GL error with the place it was noticed (once per place); true when there was one.
bool CheckGl(const char* where);

}  // namespace nk::desktop
