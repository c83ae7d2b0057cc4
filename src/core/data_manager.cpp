// The catalogue lookups of the game scene.
#include "core/data_manager.h"

#include "platform/core/log.h"
#include "platform/core/random.h"

namespace nk {
namespace {

const PosterData* FindPoster(const std::vector<PosterData>& list, std::string_view id) {
  for (const auto& p : list)
    if (p.PosterID() == id) return &p;
  return nullptr;
}

std::string RandomPosterID(const std::vector<PosterData>& list) {
  if (list.empty()) return {};
  int i = Random::Stream("catalogue").Range(0, static_cast<int>(list.size()));
  return list[static_cast<size_t>(i)].PosterID();
}

}  // namespace

BuildItem* DataManager::GetBuildItemTemplate(std::string_view id) const {
  for (const auto& item : _buildItems)
    if (item && item->id() == id) return item.Get();
  return nullptr;
}

Texture* DataManager::GetPosterTexture(std::string_view id) const {
  // The rare list is searched whole before the common one: an id in both shows the rare picture.
  if (const PosterData* p = FindPoster(_posterRareDatas, id)) return p->PosterTexture();
  if (const PosterData* p = FindPoster(_posterCommonDatas, id)) return p->PosterTexture();
  return nullptr;
}

std::string DataManager::GetRandomRarePosterID() const { return RandomPosterID(_posterRareDatas); }

std::string DataManager::GetRandomCommonPosterID() const { return RandomPosterID(_posterCommonDatas); }

Color DataManager::GetPaintColor(std::string_view id) const {
  if (const PaintDataItem* paint = GetPaintData(id)) return paint->color;
  Log::Warning("DataManager", "no paint with id '" + std::string(id) + "'");
  return Color::White();
}

PaintDataItem* DataManager::GetPaintData(std::string_view id) const {
  for (const auto& paint : _paintDatas)
    if (paint && paint->ItemID() == id) return paint.Get();
  return nullptr;
}

void DataManager::Reflect(TypeBuilder<DataManager>& t) {
  t.Field("_buildItems", &DataManager::_buildItems);
  t.Field("_posterRareDatas", &DataManager::_posterRareDatas);
  t.Field("_posterCommonDatas", &DataManager::_posterCommonDatas);
  t.Field("_paintDatas", &DataManager::_paintDatas);
}

NK_REGISTER_COMPONENT(DataManager)

}  // namespace nk
