// A world with a screen, an event system, the shipped screen-effects manager (loaded from the
// data folder) and shorthands for building small UI trees in code.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "persistence/save_load_data_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/tween.h"
#include "platform/render/screen.h"
#include "platform/scene/content_loader.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/test_world.h"

namespace nk::test {

class UIShellTest : public WorldTest {
 protected:
  UIShellTest() {
    Screen::SetResolution(1280, 720);
    world->Service<EventSystem>();
  }

  // The shipped templates of both managers and the sound assets (buttons play sounds).
  void LoadManagers() {
    ContentLoader loader(*world);
    for (const char* t : {"templates/managers/UIUtilityManager.json", "templates/managers/AudioManager.json"})
      loader.AddTemplateText(ReadShippedFile(t), t);
    for (const char* a : {"assets/audio/mixer.json", "assets/audio/sounds.json"}) loader.AddAssetsText(ReadShippedFile(a), a);
    LoadResult r = loader.Load();
    ASSERT_TRUE(r.ok()) << r.Text();
  }

  SaveLoadDataManager* Save() { return SaveLoadDataManager::Instance(); }
  TweenManager& tweens() { return world->tweens(); }
  EventSystem& events() { return world->Service<EventSystem>(); }

  Canvas* MakeCanvas(const std::string& name = "Canvas") {
    RectTransform* rt = RectTransform::Create(name);
    return rt->gameObject()->AddComponent<Canvas>();
  }
  // An element by its centre and size in the middle of its parent.
  static RectTransform* Place(const std::string& name, Component* parent, Vector2 centre, Vector2 size = {200, 80}) {
    RectTransform* rt = RectTransform::Create(name, parent->transform());
    rt->anchoredPosition = centre;
    rt->sizeDelta = size;
    return rt;
  }
  template <class T>
  static T* Add(Component* c) {
    return c->gameObject()->AddComponent<T>();
  }
};

}  // namespace nk::test
