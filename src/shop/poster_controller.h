// PosterController: a poster object that shows any picture of the catalogue, chosen by id; the
// save keeps the id. A special poster switches to its placed picture the first time it hangs.
#pragma once
#include <string>

#include "platform/core/component.h"

namespace nk {

class MeshRenderer;
class Texture;

class PosterController : public Component {
  NK_COMPONENT(PosterController)
 public:
  static void Reflect(TypeBuilder<PosterController>& t);

  std::string _posterID = "poster-c-1";
  int _materialChildIndex = 2;
  bool _isSpecial = false;
  std::string _specialPosterID = "poster-c-1";
  Ref<MeshRenderer> _posterMeshRenderer;

  const std::string& PosterID() const { return _posterID; }
  // Stores the id and shows its picture (rare list first); an unknown id shows none.
  void SetPosterID(const std::string& id);
  bool IsSpecial() const { return _isSpecial; }
  void SetIsSpecial(bool v) { _isSpecial = v; }
  const std::string& SpecialPosterID() const { return _specialPosterID; }
  void SetSpecialPosterID(const std::string& id) { _specialPosterID = id; }

  // Puts the picture into the poster slot of this mesh's own material copy.
  void SetPosterTexture(Texture* poster);
  // The placed picture, with "drama" when asked.
  void ChangeTextureWhenPlaced(bool isDrama);
  // What the poster slot shows now (for tests and the console).
  Texture* ShownTexture() const;

  void Start() override;
};

}  // namespace nk
