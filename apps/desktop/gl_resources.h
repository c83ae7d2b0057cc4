// GPU copies of meshes and textures, made on first use and refreshed when the asset changes
// (a mesh's version, a texture's description); copies nobody drew for a while are freed.
#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/render_types.h"

namespace nk {
class Mesh;
class Texture;
}  // namespace nk

namespace nk::desktop {

struct Image8;

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ebo = 0;
  std::vector<std::pair<uint32_t, uint32_t>> subMeshes;  // index start, count
  uint64_t version = 0;
  uint64_t lastUsed = 0;
};

// What a texture's pixels were painted from; compared on every use, so it copies the fields
// rather than building a string each frame.
struct TextureDescription {
  std::string generator, text;
  int width = 0, height = 0, seed = 0, filterMode = 0, wrapMode = 0;
  std::vector<Color> colors;
  std::vector<NamedFloat> parameters;
};

struct GpuTexture {
  GLuint id = 0;
  TextureDescription painted;
  uint64_t lastUsed = 0;
};

class GlResources {
 public:
  GlResources() = default;
  GlResources(const GlResources&) = delete;
  GlResources& operator=(const GlResources&) = delete;
  ~GlResources();

  // Call once a frame before drawing; frees copies unused for a few seconds' worth of frames.
  void BeginFrame();
  const GpuMesh* MeshFor(const Mesh& mesh);
  // The texture's GL name (0 when it cannot be made).
  GLuint TextureFor(const Texture& texture);
  // A texture from pixels (rows top first), owned by the caller.
  static GLuint Upload(const Image8& img, bool mipmaps, bool repeat, bool nearest = false);

  // A unit quad facing -z in scene space (uvs 0..1), for sprites.
  const GpuMesh& Quad();
  // A 1x1 white texture, for untextured slots.
  GLuint White();

  size_t meshCount() const { return meshes_.size(); }
  size_t textureCount() const { return textures_.size(); }

 private:
  static void Free(GpuMesh& m);
  std::unordered_map<uint64_t, GpuMesh> meshes_;
  std::unordered_map<uint64_t, GpuTexture> textures_;
  GpuMesh quad_;
  GLuint white_ = 0;
  uint64_t frame_ = 0;
};

}  // namespace nk::desktop
