// DataManager: the game scene's catalogue; turns the text ids kept in saves and other records back
// into build items, poster pictures and paints.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/build_item.h"
#include "core/paint_data_item.h"
#include "core/poster_data.h"
#include "core/scene_instance.h"

namespace nk {

class DataManager : public SceneInstance<DataManager> {
  NK_COMPONENT(DataManager)
 public:
  // Scene data. Lookups walk each list in order: the first entry with an id wins.
  std::vector<Ref<BuildItem>> _buildItems;
  std::vector<PosterData> _posterRareDatas;
  std::vector<PosterData> _posterCommonDatas;
  std::vector<Ref<PaintDataItem>> _paintDatas;

  // The first build item whose asset id is `id`, or null.
  BuildItem* GetBuildItemTemplate(std::string_view id) const;
  // The picture of the first rare poster with the id, else of the first common one, else null.
  Texture* GetPosterTexture(std::string_view id) const;
  // Ids drawn uniformly from the "catalogue" stream; empty (and no draw) from an empty list.
  std::string GetRandomRarePosterID() const;
  std::string GetRandomCommonPosterID() const;
  // The colour of the first paint with the id; white, with a warning, for an unknown id.
  Color GetPaintColor(std::string_view id) const;
  // The first paint with the id, or null.
  PaintDataItem* GetPaintData(std::string_view id) const;

  static void Reflect(TypeBuilder<DataManager>& t);
};

}  // namespace nk
