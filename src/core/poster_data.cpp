// Field table of the poster records.
#include "core/poster_data.h"

namespace nk {

void PosterData::Reflect(TypeBuilder<PosterData>& t) {
  t.Default("_posterID", &PosterData::_posterID);
  t.Field("_posterSprite", &PosterData::_posterSprite);
}

}  // namespace nk
