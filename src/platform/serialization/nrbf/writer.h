// Encodes an object graph as one MS-NRBF stream (header, records, message end).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace nk::nrbf {

class ObjectGraph;

// Output is deterministic: the same graph always gives the same bytes. Objects get ids in
// the order they are first met from the root; class objects that are not inlined and arrays
// are written after the object that refers to them, breadth first; strings are written at
// their first use and referred to afterwards (equal texts share one string object); a class
// whose layout was already written is written again as ClassWithId.
class Writer {
 public:
  // Appends the stream to out. Returns an empty string on success, else what is wrong with the
  // graph (out then holds a partial stream that must not be used).
  static std::string Write(const ObjectGraph& graph, std::vector<std::uint8_t>& out);
};

}  // namespace nk::nrbf
