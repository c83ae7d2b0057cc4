// The walking view's words in the shipped café: the prompt above the hands says what the
// controls do now and names them as they are bound (rebinding, a pad, the language); the
// operator's screen's hint follows the bindings too; the money shows and follows every change;
// and the first game's hint line leads from buying to building and goes once a set stands.
#include <string>

#include "computers/op_warnet_screen_script.h"
#include "core/text_format.h"
#include "persistence/save_load_data_manager.h"
#include "shop/shop_instance.h"
#include "core/shop_item_pc.h"
#include "ui/ui_utility_manager.h"
#include "platform/input/input_system.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_draw_list.h"
#include "platform/ui/ui_system.h"
#include "player/hands_fixture.h"
#include "ui/binding_prompt.h"
#include "ui/first_steps_hint.h"
#include "ui/interaction_prompt.h"
#include "ui/language_text.h"
#include "ui/money_hud.h"

namespace nk::test {
namespace {

class HudTest : public HandsTest {
 protected:
  void SetUp() override {
    HandsTest::SetUp();
    GameObject* hud = world->FindByPath("Hud");
    ASSERT_NE(hud, nullptr);
    prompt = hud->GetComponent<InteractionPrompt>();
    hint = hud->GetComponent<FirstStepsHint>();
    money = hud->GetComponent<MoneyHud>();
    ASSERT_TRUE(prompt && hint && money);
    Language("en");
  }
  void Language(const std::string& code) {
    SaveLoadDataManager::Instance()->SetLanguage(code == "id" ? nk::Language::Indonesia : nk::Language::English, false);
    Frames(1);
  }
  // What the prompt shows now, "" when it is hidden.
  std::string Prompt() {
    Frames(2);
    if (!prompt->panel->activeInHierarchy()) return "";
    return prompt->text->text;
  }
  std::string Hint() {
    Frames(2);
    return hint->panel->activeInHierarchy() ? hint->text->text : "";
  }
  InputSystem& Input() { return world->Service<InputSystem>(); }
  InteractionPrompt* prompt = nullptr;
  FirstStepsHint* hint = nullptr;
  MoneyHud* money = nullptr;
};

TEST_F(HudTest, BindingNamesFillPromptTexts) {
  InputSystem& in = Input();
  struct Case {
    const char* text;
    bool pad;
    nk::Language lang;
    const char* shown;
  };
  const Case cases[] = {
      {"{Interact}: pick up", false, nk::Language::English, "E: pick up"},
      {"{Interact}: pick up", true, nk::Language::English, "X: pick up"},
      {"{Place}: taruh", false, nk::Language::Indonesia, "Klik: taruh"},
      {"{Place}: place", true, nk::Language::English, "RT: place"},
      {"{RotatePos} / {RotateNeg}", true, nk::Language::English, "RB / LB"},
      {"{Interact} (or the pad's {pad:Interact})", false, nk::Language::English, "E (or the pad's X)"},
      {"{Jump} {Pause}", false, nk::Language::Indonesia, "Spasi Esc"},
      {"{Nothing} and {", false, nk::Language::English, "{Nothing} and {"},
  };
  for (const Case& c : cases) EXPECT_EQ(BindingPrompt::Format(in, c.text, c.pad, c.lang), c.shown) << c.text;
  in.bindings().Rebind("Interact", Key::F);
  EXPECT_EQ(BindingPrompt::Format(in, "{Interact}: pick up", false, nk::Language::English), "F: pick up");
}

// Each state of the hands and the places the player stands in has its prompt, in the language
// chosen, with the keys as bound; paused, or at the desk's screen, there is none.
TEST_F(HudTest, PromptSaysWhatTheControlsDoNowAsBound) {
  GameObject* monitor = Spawn("monitor-1", {0, 0, 6});
  Frames(20);
  Stand({0, 0, 4.6f});
  EXPECT_EQ(Prompt(), "") << "looking at nothing of use";
  AimAt(CentreOf(monitor));
  EXPECT_EQ(Prompt(), "E: pick up");
  Language("id");
  EXPECT_EQ(Prompt(), "E: ambil");
  Language("en");

  Input().bindings().Rebind("Interact", Key::F);
  EXPECT_EQ(Prompt(), "F: pick up") << "rebinding Interact renames it at once";
  Input().OnGamepadConnected(true);
  EXPECT_EQ(Prompt(), "X: pick up") << "with a pad, its button";
  Input().OnGamepadConnected(false);

  ASSERT_TRUE(PickUp(monitor));
  AimFrom({0, 0, 4}, {0, 0, 5.5f});
  EXPECT_EQ(Prompt(), "Click: place   X / Z: turn   G: throw");
  Language("id");
  EXPECT_EQ(Prompt(), "Klik: taruh   X / Z: putar   G: lempar");
  Language("en");
  AimFrom({0, 0, 4}, {0, 3, 9});
  EXPECT_EQ(Prompt(), "Aim at the floor or a table to put it down   G: throw");
  player->ThrowHeldObj();
  Frames(10);

  // At the operator's desk, and in front of its screen.
  Stand({-4.6f, 0, 1.2f}, 0, 10);
  Frames(5);
  ASSERT_NE(player->GetPlayerInteractScript()->CurrentTriggerEvent(), nullptr);
  EXPECT_EQ(Prompt(), "F: use the operator's PC");
  Press("Interact");
  Frames(5);
  ASSERT_TRUE(player->IsOnWarnetCamera());
  EXPECT_EQ(Prompt(), "");
  auto* screenHint = world->FindByPath("OperatorScreen/Panel/Hint")->GetComponent<LanguageText>();
  EXPECT_EQ(screenHint->text, "F (or the pad's X): leave the desk") << "the screen's own hint follows the bindings";
  Press("Interact");
  Frames(5);

  gm->PauseGame(true);
  EXPECT_EQ(Prompt(), "") << "no prompt under the pause menu";
  gm->PauseGame(false);
}

TEST_F(HudTest, MoneyShowsAndFollowsEveryChange) {
  Frames(2);
  auto* text = money->moneyText.Get();
  EXPECT_EQ(text->text, "Lp" + TextFormat::CurrencyDigit(gm->Money()));
  gm->SetMoney(123456);
  EXPECT_EQ(text->text, "Lp123.456");
  // A rich player's money is shown whole: the box grows with it.
  gm->SetMoney(2000000000);
  Frames(1);
  EXPECT_EQ(text->text, "Lp2.000.000.000");
  EXPECT_TRUE(text->Fits()) << "cut off";
  gm->SetMoney(5);
  Frames(1);
  EXPECT_TRUE(text->Fits());
}

// The hint leads a new game: where to buy, then how to build; once a set stands it goes and
// stays gone, even when the set is taken apart again.
TEST_F(HudTest, FirstStepsHintLeadsUntilTheFirstSetIsBuilt) {
  EXPECT_EQ(Hint(), "Go to the desk by the door, on your left, and press E to buy parts in the shop");
  Language("id");
  EXPECT_EQ(Hint(), "Ke meja dekat pintu di sebelah kiri, tekan E untuk belanja di toko");
  Input().bindings().Rebind("Interact", Key::F);
  EXPECT_EQ(Hint(), "Ke meja dekat pintu di sebelah kiri, tekan F untuk belanja di toko");
  Language("en");
  Spawn("table-1", {0, 0, 6});
  EXPECT_EQ(Hint(),
            "Carry the parts in: F picks up, Click puts down. Table and chair on the floor, the rest on the table");
  // At the desk's screen the hint steps aside.
  player->ChangeCameraWarnet(true);
  EXPECT_EQ(Hint(), "");
  player->ChangeCameraWarnet(false);
  Pc pc = BuildPc({2, 0, 6});
  ASSERT_TRUE(pc.set);
  EXPECT_EQ(Hint(), "");
  EXPECT_TRUE(hint->IsDone());
  world->Destroy(pc.tower.Get());
  Frames(10);
  EXPECT_EQ(Hint(), "") << "it does not come back";
}

// A purchase is confirmed on the shop's own panel, with the item, its price and where it went,
// in the language chosen; a refusal right after still gets its message; a new visit starts
// with no old news.
TEST_F(HudTest, ShopConfirmsAPurchaseOnItsPanel) {
  ShopInstance* shop = ShopInstance::Instance();
  ASSERT_NE(shop, nullptr);
  auto* screen = world->FindByPath("OperatorScreen")->GetComponent<OPWarnetScreenScript>();
  screen->SetScreenOpen(true);
  shop->OpenShop();
  shop->ChangeShopTabIndex(3);  // tables
  LanguageText* note = shop->purchaseNote.Get();
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->text, "");
  ASSERT_TRUE(shop->PurchaseItem(0));
  EXPECT_EQ(note->text, "Bought Wooden Table for Lp" + TextFormat::CurrencyDigit(shop->MejaShopItems[0]->Price()) +
                            ": pick it up at the delivery spot");
  Language("id");
  EXPECT_EQ(note->text.rfind("Beli Meja Kayu Lp", 0), 0u) << note->text;
  Language("en");
  gm->SetMoney(0);
  EXPECT_FALSE(shop->PurchaseItem(0));
  Frames(2);
  EXPECT_EQ(UIUtilityManager::Instance()->_popUpText->text, "No money! Peasant") << "not crowded out by the confirmation";
  shop->CloseShop();
  shop->OpenShop();
  EXPECT_EQ(note->text, "");
}

// The words fit every window shape at every UI scale, in both languages, with the longest
// prompt: on the screen, readable, not cut off, and the money, the hint and the prompt apart.
TEST_F(HudTest, FitsEveryWindowShapeAtEveryUIScale) {
  GameObject* monitor = Spawn("monitor-1", {0, 0, 6});
  Frames(20);
  ASSERT_TRUE(PickUp(monitor));
  AimFrom({0, 0, 4}, {0, 3, 9});  // "aim at the floor or a table ...", the longest prompt
  gm->SetMoney(2000000000);        // the longest money
  GameObject* hud = world->FindByPath("Hud");
  struct Size {
    int w, h;
  };
  for (const char* lang : {"en", "id"}) {
    Language(lang);
    for (Size s : {Size{960, 540}, Size{1280, 720}, Size{1280, 800}, Size{1920, 1080}, Size{1024, 768},
                   Size{2560, 1080}, Size{3840, 1080}, Size{960, 1280}, Size{3840, 2160}}) {
      for (float scale : {UISystem::MIN_UI_SCALE, 1.0f, 1.5f, UISystem::MAX_UI_SCALE}) {
        SCOPED_TRACE(std::string(lang) + " " + std::to_string(s.w) + "x" + std::to_string(s.h) + " at UI scale " +
                     std::to_string(scale));
        Screen::SetResolution(s.w, s.h);
        Canvas::SetUIScale(scale);
        Frames(2);
        std::vector<std::pair<std::string, Rect>> panels;
        int texts = 0;
        for (const UICanvasDraw& cd : BuildUIDrawList(*world)) {
          if (cd.canvas->gameObject() != hud) continue;
          for (const UIDrawItem& it : cd.items) {
            const Rect& r = it.rect;
            EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.xMax() <= s.w + 0.5f && r.yMax() <= s.h + 0.5f)
                << it.object->name() << " leaves the screen";
            if (it.kind == UIDrawKind::Image) {
              panels.emplace_back(it.object->name(), r);
              continue;
            }
            ++texts;
            EXPECT_GE(it.fontSize, 11.5f) << "\"" << it.text << "\" is too small to read";
            EXPECT_LE(static_cast<float>(it.lines.size()) * it.lineHeight, r.height + 0.5f) << "\"" << it.text << "\" is cut off";
            EXPECT_LE(it.lines.size(), 2u) << "\"" << it.text << "\"";
            // The prompt does not wrap: its backing is as wide as it.
            if (it.object->transform()->parent()->name() == "Prompt") {
              EXPECT_EQ(it.lines.size(), 1u);
            }
          }
        }
        EXPECT_EQ(texts, 3) << "money, hint and prompt";
        for (size_t a = 0; a < panels.size(); ++a)
          for (size_t b = a + 1; b < panels.size(); ++b)
            EXPECT_FALSE(panels[a].second.Overlaps(panels[b].second)) << panels[a].first << " lies over " << panels[b].first;
      }
    }
  }
  Canvas::SetUIScale(1);
}

}  // namespace
}  // namespace nk::test
