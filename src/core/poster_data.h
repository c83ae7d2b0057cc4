// PosterData: one poster of the catalogue, its id and its picture.
#pragma once
#include <string>
#include <string_view>

#include "platform/core/reflect.h"
#include "platform/render/texture.h"

namespace nk {

struct PosterData {
  static constexpr std::string_view StaticTypeName() { return "PosterData"; }

  std::string _posterID = "poster-c-1";
  Ref<Texture> _posterSprite;

  const std::string& PosterID() const { return _posterID; }
  Texture* PosterTexture() const { return _posterSprite.Get(); }

  static void Reflect(TypeBuilder<PosterData>& t);
};

}  // namespace nk
