// Helpers for the codec tests: a fixture with its own data folder and a byte builder for
// hand-made streams.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace nk::test {

class NrbfTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/nk_nrbf_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    setenv("NETKAFE_DATA_DIR", dir_.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("NETKAFE_DATA_DIR");
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::string dir_;
};

// Little-endian stream builder for streams no writer would make.
class Bytes {
 public:
  Bytes& U8(std::uint8_t b) {
    data.push_back(b);
    return *this;
  }
  Bytes& U8s(std::initializer_list<std::uint8_t> bs) {
    data.insert(data.end(), bs);
    return *this;
  }
  Bytes& I32(std::int32_t v) {
    for (int i = 0; i < 4; ++i) data.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
    return *this;
  }
  Bytes& F32(float f) {
    std::uint32_t b;
    std::memcpy(&b, &f, 4);
    return I32(static_cast<std::int32_t>(b));
  }
  // Length-prefixed string (lengths below 128 only).
  Bytes& Str(std::string_view s) {
    data.push_back(static_cast<std::uint8_t>(s.size()));
    data.insert(data.end(), s.begin(), s.end());
    return *this;
  }
  Bytes& Header(std::int32_t root = 1) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
  Bytes& Library(std::int32_t id, std::string_view name) { return U8(12).I32(id).Str(name); }
  Bytes& End() { return U8(11); }

  std::vector<std::uint8_t> data;
};

}  // namespace nk::test

#include <unordered_map>

#include "platform/serialization/nrbf/object_graph.h"

namespace nk::test {

// Whether two graphs hold the same objects reachable from their roots, with the same sharing.
// Returns an empty string when they do, else the first difference.
inline std::string CompareGraphs(const nrbf::ObjectGraph& a, const nrbf::ObjectGraph& b) {
  using nrbf::NodeId;
  std::unordered_map<NodeId, NodeId> ab, ba;
  std::vector<std::pair<NodeId, NodeId>> todo{{a.root(), b.root()}};
  if (!a.Contains(a.root()) || !b.Contains(b.root())) return "missing root";
  ab[a.root()] = b.root();
  ba[b.root()] = a.root();
  while (!todo.empty()) {
    auto [x, y] = todo.back();
    todo.pop_back();
    const nrbf::Node& nx = a.node(x);
    const nrbf::Node& ny = b.node(y);
    const std::string where = "node " + std::to_string(x) + "/" + std::to_string(y) + ": ";
    if (nx.kind != ny.kind) return where + "kinds differ";
    if (nx.text != ny.text) return where + "texts differ";
    if (nx.kind == nrbf::NodeKind::Class && !nx.info->SameLayout(*ny.info)) return where + "layouts differ";
    if (nx.kind == nrbf::NodeKind::Array && !(nx.itemType == ny.itemType)) return where + "item types differ";
    if (nx.values.size() != ny.values.size()) return where + "value counts differ";
    for (std::size_t i = 0; i < nx.values.size(); ++i) {
      const nrbf::Value vx = nx.values[i], vy = ny.values[i];
      if (vx.kind() != vy.kind()) return where + "value " + std::to_string(i) + " kinds differ";
      if (vx.kind() == nrbf::Value::Kind::Primitive && !(vx == vy)) return where + "value " + std::to_string(i) + " differs";
      if (vx.kind() != nrbf::Value::Kind::Node) continue;
      auto ix = ab.find(vx.node());
      auto iy = ba.find(vy.node());
      if (ix == ab.end() && iy == ba.end()) {
        ab[vx.node()] = vy.node();
        ba[vy.node()] = vx.node();
        todo.emplace_back(vx.node(), vy.node());
      } else if (ix == ab.end() || iy == ba.end() || ix->second != vy.node()) {
        return where + "value " + std::to_string(i) + " is shared differently";
      }
    }
  }
  return {};
}

}  // namespace nk::test
