// PaintCanScript: a can of one paint. Thrown at a wall tagged "PaintableWall" it paints that
// wall and is used up; against anything else it stays a can that can be picked up again.
#pragma once
#include <string>

#include "platform/core/component.h"

namespace nk {

class MeshRenderer;

class PaintCanScript : public Component {
  NK_COMPONENT(PaintCanScript)
 public:
  static void Reflect(TypeBuilder<PaintCanScript>& t);
  static constexpr const char* WALL_TAG = "PaintableWall";
  static constexpr const char* QUEST_ID = "Chapter1-3";

  std::string _paintID;
  Ref<MeshRenderer> paintCanMesh;
  int materialIdx = 0;
  bool isUsed = false;

  const std::string& PaintID() const { return _paintID; }
  // Stores the id and recolours the can.
  void SetPaintID(const std::string& id);
  // Tints the can with its paint's colour.
  void SetPaintData();

  void Start() override;
  void OnCollisionEnter(const Collision& collision) override;
};

}  // namespace nk
