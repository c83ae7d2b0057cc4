// libFuzzer target for the save-file reader: the generic MS-NRBF reader and the save record
// mapping on arbitrary bytes. Besides never crashing, whatever reads must write and read back
// to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "persistence/player_save_data.h"
#include "persistence/save_codec.h"
#include "platform/serialization/nrbf/object_graph.h"
#include "platform/serialization/nrbf/reader.h"
#include "platform/serialization/nrbf/writer.h"

namespace {

void CheckGraphFixpoint(std::span<const std::uint8_t> input) {
  nk::nrbf::ObjectGraph graph;
  if (!nk::nrbf::Reader::Read(input, graph).empty()) return;
  std::vector<std::uint8_t> once;
  // Some readable shapes (arrays of arrays) are not written: that is a refusal, not a fault.
  if (!nk::nrbf::Writer::Write(graph, once).empty()) return;
  nk::nrbf::ObjectGraph again;
  if (!nk::nrbf::Reader::Read(once, again).empty()) std::abort();  // our own output must read
  std::vector<std::uint8_t> twice;
  if (!nk::nrbf::Writer::Write(again, twice).empty() || twice != once) std::abort();
}

void CheckSaveFixpoint(std::span<const std::uint8_t> input) {
  std::string error;
  const auto record = nk::SaveCodec::Decode(input, error);
  if (!record) return;
  const auto bytes = nk::SaveCodec::Encode(*record);
  const auto back = nk::SaveCodec::Decode(bytes, error);
  if (!back || nk::SaveCodec::Encode(*back) != bytes) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> input(data, size);
  CheckGraphFixpoint(input);
  CheckSaveFixpoint(input);
  return 0;
}
