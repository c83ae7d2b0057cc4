// Mesh and texture uploads.
#include "gl_resources.h"

#include <algorithm>
#include <cstring>

#include "font_raster.h"
#include "gl_space.h"
#include "platform/core/log.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"
#include "texture_painter.h"

namespace nk::desktop {

namespace {
// About ten seconds at 60 frames a second.
constexpr uint64_t UNUSED_FRAMES = 600;

struct Vertex {
  float p[3], n[3], uv[2];
};

void UploadMesh(GpuMesh& g, const MeshData& d) {
  std::vector<Vertex> verts(d.vertices.size());
  for (size_t i = 0; i < verts.size(); ++i) {
    // Vertices live in GL space on the GPU, like everything else the renderer hands over.
    Vector3 p = gl_space::ToGl(d.vertices[i]);
    Vector3 n = gl_space::ToGl(i < d.normals.size() ? d.normals[i] : Vector3(0, 1, 0));
    verts[i].p[0] = p.x, verts[i].p[1] = p.y, verts[i].p[2] = p.z;
    verts[i].n[0] = n.x, verts[i].n[1] = n.y, verts[i].n[2] = n.z;
    Vector2 uv = i < d.uvs.size() ? d.uvs[i] : Vector2(0);
    verts[i].uv[0] = uv.x, verts[i].uv[1] = uv.y;
  }
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ebo);
  }
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(Vertex)), verts.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.indices.size() * sizeof(uint32_t)), d.indices.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, p)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, n)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glBindVertexArray(0);
  g.subMeshes.clear();
  if (d.subMeshes.empty()) g.subMeshes.emplace_back(0u, static_cast<uint32_t>(d.indices.size()));
  for (const SubMesh& s : d.subMeshes) g.subMeshes.emplace_back(s.indexStart, s.indexCount);
}

TextureDescription Describe(const Texture& t) {
  return {t.generator, t.text, t.width, t.height, t.seed, static_cast<int>(t.filterMode), static_cast<int>(t.wrapMode),
          t.colors, t.parameters};
}

bool Matches(const TextureDescription& d, const Texture& t) {
  auto sameParameter = [](const NamedFloat& a, const NamedFloat& b) { return a.name == b.name && a.value == b.value; };
  return d.width == t.width && d.height == t.height && d.seed == t.seed &&
         d.filterMode == static_cast<int>(t.filterMode) && d.wrapMode == static_cast<int>(t.wrapMode) &&
         d.generator == t.generator && d.text == t.text && d.colors == t.colors &&
         std::equal(d.parameters.begin(), d.parameters.end(), t.parameters.begin(), t.parameters.end(), sameParameter);
}
}  // namespace

GlResources::~GlResources() {
  for (auto& [id, m] : meshes_) Free(m);
  for (auto& [id, t] : textures_) glDeleteTextures(1, &t.id);
  Free(quad_);
  if (white_) glDeleteTextures(1, &white_);
}

void GlResources::Free(GpuMesh& m) {
  if (m.vao) glDeleteVertexArrays(1, &m.vao);
  if (m.vbo) glDeleteBuffers(1, &m.vbo);
  if (m.ebo) glDeleteBuffers(1, &m.ebo);
  m.vao = m.vbo = m.ebo = 0;
}

void GlResources::BeginFrame() {
  ++frame_;
  if (frame_ % 60 != 0) return;
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (frame_ - it->second.lastUsed > UNUSED_FRAMES) {
      Free(it->second);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (frame_ - it->second.lastUsed > UNUSED_FRAMES) {
      glDeleteTextures(1, &it->second.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

const GpuMesh* GlResources::MeshFor(const Mesh& mesh) {
  // Keyed by the asset's id, which is never reused, so a freed mesh can never alias a new one.
  GpuMesh& g = meshes_[mesh.InstanceID()];
  const MeshData& d = mesh.data();
  if (!g.vao || g.version != mesh.version()) {
    UploadMesh(g, d);
    g.version = mesh.version();
  }
  g.lastUsed = frame_;
  return g.vao && !d.indices.empty() ? &g : nullptr;
}

GLuint GlResources::Upload(const Image8& img, bool mipmaps, bool repeat, bool nearest) {
  if (img.width <= 0 || img.height <= 0) return 0;
  // GL's first row is the bottom one, where uv v = 0 is.
  std::vector<uint8_t> flipped(img.rgba.size());
  size_t row = static_cast<size_t>(img.width) * 4;
  for (int y = 0; y < img.height; ++y)
    std::memcpy(&flipped[static_cast<size_t>(y) * row], &img.rgba[static_cast<size_t>(img.height - 1 - y) * row], row);
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
  GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, nearest ? GL_NEAREST : GL_LINEAR);
  if (mipmaps && !nearest) {
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  } else {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, nearest ? GL_NEAREST : GL_LINEAR);
  }
  return id;
}

GLuint GlResources::TextureFor(const Texture& t) {
  GpuTexture& g = textures_[t.InstanceID()];
  g.lastUsed = frame_;
  // Game code may change a description at run time (a poster's caption): repaint then.
  if (g.id && Matches(g.painted, t)) return g.id;
  if (g.id) glDeleteTextures(1, &g.id);
  bool known = true;
  Image8 img = TexturePainter::Paint(t, &known);
  if (!known) Log::Warning("render", "texture '" + t.id() + "': unknown generator '" + t.generator + "'");
  g.id = Upload(img, true, t.wrapMode == TextureWrapMode::Repeat, t.filterMode == FilterMode::Point);
  g.painted = Describe(t);
  return g.id;
}

const GpuMesh& GlResources::Quad() {
  if (!quad_.vao) {
    MeshData d = Mesh::CreateQuad(1, 1)->data();
    UploadMesh(quad_, d);
  }
  return quad_;
}

GLuint GlResources::White() {
  if (!white_) {
    Image8 img(1, 1);
    img.Set(0, 0, Color::White());
    white_ = Upload(img, false, true);
  }
  return white_;
}

}  // namespace nk::desktop
