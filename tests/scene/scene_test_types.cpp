// Registration of the scene-data test types.
#include "scene/scene_test_types.h"

namespace nk::test {

void SceneProbe::Reflect(TypeBuilder<SceneProbe>& t) {
  t.Default("flag", &SceneProbe::flag);
  t.Field("count", &SceneProbe::count);
  t.Default("speed", &SceneProbe::speed);
  t.Default("precise", &SceneProbe::precise);
  t.Field("label", &SceneProbe::label);
  t.Default("uv", &SceneProbe::uv);
  t.Default("offset", &SceneProbe::offset);
  t.Default("plane", &SceneProbe::plane);
  t.Default("turn", &SceneProbe::turn);
  t.Default("tint", &SceneProbe::tint);
  t.Default("mood", &SceneProbe::mood);
  t.Default("mask", &SceneProbe::mask);
  t.Default("numbers", &SceneProbe::numbers);
  t.Default("prices", &SceneProbe::prices);
  t.Default("target", &SceneProbe::target);
  t.Default("partner", &SceneProbe::partner);
  t.Default("pivot", &SceneProbe::pivot);
  t.Default("item", &SceneProbe::item);
  t.Default("prefab", &SceneProbe::prefab);
  t.Default("others", &SceneProbe::others);
  t.Default("onPoke", &SceneProbe::onPoke);
  t.Default("onValue", &SceneProbe::onValue);
}

NK_REGISTER_COMPONENT(SceneProbe)
NK_REGISTER_COMPONENT(ScenePoker)
NK_REGISTER_ASSET(ProbeItem)
NK_REGISTER_ASSET(ProbeSound)

}  // namespace nk::test
