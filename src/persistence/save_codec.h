// PlayerSaveData to and from its MS-NRBF stream, member by member and by name.
#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nk {

namespace nrbf {
class ObjectGraph;
struct ClassInfo;
}  // namespace nrbf

class PlayerSaveData;

class SaveCodec {
 public:
  // Names the stream carries for the game's records; stable, since old files must keep loading.
  static constexpr std::string_view LIBRARY = "netkafe, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
  static constexpr std::string_view PLAYER_SAVE_DATA = "PlayerSaveData";
  static constexpr std::string_view WARNET_OBJECT_DATA = "WarnetObjectData";
  static constexpr std::string_view QUEST_DATA = "QuestData";
  static constexpr std::string_view SAVED_WALL_PAINT_DATA = "SavedWallPaintData";

  // What a record read from a stream may take in memory, with what writing it back takes:
  // MEMORY_PER_STREAM_BYTE times the stream's size plus MEMORY_FLOOR. Real saves take a few
  // times their size; a stream naming one big text or object many times is refused.
  static constexpr std::size_t MEMORY_PER_STREAM_BYTE = 32;
  static constexpr std::size_t MEMORY_FLOOR = std::size_t{1} << 20;
  static std::size_t MemoryBudget(std::size_t streamBytes);

  // Empty when every value of the record is one the game can play with, else what is wrong
  // (a float that is not a number, a time outside the day, a rotation that is not one, ...).
  // A stream holding such a record does not decode, and such a record is not encoded.
  static std::string CheckValues(const PlayerSaveData& data);

  // Replaces the graph's contents with the record's objects; the record is the root.
  static void ToGraph(const PlayerSaveData& data, nrbf::ObjectGraph& graph);
  // Reads a record from a graph by member names: a member the graph lacks keeps its default, an
  // unknown one is ignored, a member of the wrong type is an error. memoryBudget bounds what the
  // record may take (references let a small stream name one big object many times). Returns
  // null and sets error when the graph is not a save record.
  static std::shared_ptr<PlayerSaveData> FromGraph(const nrbf::ObjectGraph& graph, std::size_t memoryBudget,
                                                   std::string& error);

  // The record's stream, appended to out; returns an empty string or why it could not be written.
  static std::string Encode(const PlayerSaveData& data, std::vector<std::uint8_t>& out);
  // The record's stream on its own (empty if it could not be written).
  static std::vector<std::uint8_t> Encode(const PlayerSaveData& data);
  // A record from a stream (outside input); null with the reason in error when it is damaged or
  // is not a save record.
  static std::shared_ptr<PlayerSaveData> Decode(std::span<const std::uint8_t> bytes, std::string& error);

  // Whether a class the stream declares is one of the types a save holds.
  static bool AcceptsClass(const nrbf::ClassInfo& info);
};

}  // namespace nk
