// Decodes one MS-NRBF stream from outside input into an object graph, strictly and within bounds.
#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "platform/serialization/nrbf/nrbf_types.h"
#include "platform/serialization/nrbf/object_graph.h"

namespace nk::nrbf {

struct ReadOptions {
  Limits limits;
  // Asked about every class layout the stream declares; false rejects the stream. Unset: all pass.
  std::function<bool(const ClassInfo&)> acceptClass;
};

// Every length, count, id and reference is checked against the bytes that remain and the records
// already seen; nesting and memory are bounded by the limits. Any damage ends the read with one
// error message that names the byte offset; nothing is thrown to the caller.
class Reader {
 public:
  // Replaces the graph's contents. Returns an empty string on success, else the error; on error
  // the graph is left empty.
  static std::string Read(std::span<const std::uint8_t> bytes, ObjectGraph& graph,
                          const ReadOptions& options = {});
};

}  // namespace nk::nrbf
