// Layer names and numbers (0-31) and the tags the data declares.
#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace nk {

namespace Layers {
// -1 when no layer has that name.
int NameToLayer(std::string_view name);
// Empty for an unnamed layer.
const std::string& LayerToName(int layer);
void SetName(int layer, std::string name);
// Mask with the bits of the named layers (unknown names add nothing).
uint32_t GetMask(std::initializer_list<std::string_view> names);
// The collision matrix: whether bodies on these two layers touch (all pairs do by default).
bool Collides(int a, int b);
void SetCollides(int a, int b, bool value);
// Declared tags ("Untagged" and "Player" are always there).
bool IsTag(std::string_view tag);
void AddTag(std::string tag);
// Back to the engine's built-in names, the full matrix and the built-in tags.
void Reset();
}  // namespace Layers

}  // namespace nk
