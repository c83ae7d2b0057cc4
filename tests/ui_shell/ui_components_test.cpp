// The preset components: press-and-release on buttons, panels that open and close, buttons
// with a sound, image colours from HTML codes, tweens cancelled with their object; presets
// written as scene data.
#include <gtest/gtest.h>

#include <string>

#include "audio/audio_manager.h"
#include "platform/audio/audio_system.h"
#include "platform/core/asset.h"
#include "ui/animation_click_down_and_up.h"
#include "ui/animation_open_close.h"
#include "ui/button_with_sound.h"
#include "ui/cancel_tweens_on_removal.h"
#include "ui/image_change_color.h"
#include "platform/scene/template_registry.h"
#include "ui/language_text.h"
#include "ui/lt_animation_data_asset.h"
#include "ui_shell_fixture.h"

namespace nk::test {
namespace {

// Builds small UI trees on a canvas, adds the components under test, then drives them with pointer
// events or direct calls and lets frames or seconds pass before reading the result. Timed checks
// fall just before and just after a preset's end, so a changed duration breaks them. OpenCloseTest
// adds a panel with matching open and close presets. The last two tests build nothing by hand:
// they feed JSON to a ContentLoader and look at the loaded objects or the reported error.
class UIComponentsTest : public UIShellTest {
 protected:
  void SetUp() override { canvas = MakeCanvas(); }
  // An image with a button in the middle of the screen.
  template <class B = Button>
  B* MakeButton(const std::string& name) {
    // Offset {0, 0} centres the button on its canvas, which is why the press test points at {640,
    // 360} on the 1280x720 screen.
    RectTransform* rt = Place(name, canvas, {0, 0});
    Add<Image>(rt);
    return Add<B>(rt);
  }
  float ScaleOf(Component* c) { return c->transform()->localScale().x; }
  Canvas* canvas = nullptr;
};

TEST_F(UIComponentsTest, PressShrinksAndReleaseGrowsWithThePrimaryButtonOnly) {
  Button* button = MakeButton("Buy");
  auto* press = Add<AnimationClickDownAndUp>(button);
  // Fills the press and release presets in code; the 0.75 scale and the short waits below depend
  // on its values.
  press->ShrinkAndGrow();
  EXPECT_EQ(press->AnimOnPointerDown.Easing, Ease::OutSine);
  Frames(1);
  // The pointer stays here for the whole test, so the later presses need no further move.
  events().PointerMove({640, 360});
  events().PointerDown(PointerButton::Left);
  Seconds(0.05f);
  // A value strictly between 1 and 0.75 shows that the scale is tweened and does not jump.
  EXPECT_LT(ScaleOf(button), 1);
  EXPECT_GT(ScaleOf(button), 0.75f);
  Seconds(0.1f);
  EXPECT_FLOAT_EQ(ScaleOf(button), 0.75f);
  events().PointerUp(PointerButton::Left);
  Seconds(0.15f);
  EXPECT_FLOAT_EQ(ScaleOf(button), 1);

  events().PointerDown(PointerButton::Right);
  Seconds(0.15f);
  EXPECT_FLOAT_EQ(ScaleOf(button), 1);
  events().PointerUp(PointerButton::Right);

  // Another target takes the animation; a disabled component none.
  RectTransform* icon = Place("Icon", button, {0, 0}, {20, 20});
  // The icon is a child of the button, but ScaleOf reads the local scale, so shrinking the button
  // by mistake could not pass for shrinking the icon.
  press->TargetObject = icon->gameObject();
  events().PointerDown(PointerButton::Left);
  Seconds(0.15f);
  EXPECT_FLOAT_EQ(ScaleOf(icon), 0.75f);
  EXPECT_FLOAT_EQ(ScaleOf(button), 1);
  events().PointerUp(PointerButton::Left);
  Seconds(0.15f);
  // The release before this has already brought the icon back to 1; disabling mid-press would
  // leave the final check unable to tell a missing animation from an unfinished release.
  press->SetEnabled(false);
  events().PointerDown(PointerButton::Left);
  Seconds(0.15f);
  EXPECT_FLOAT_EQ(ScaleOf(icon), 1);
}

// Gives the panel a scale from 0 to 1 over 0.3 s for opening and the reverse for closing. The
// panel starts switched on at full scale, so a test can close it straight away.
class OpenCloseTest : public UIComponentsTest {
 protected:
  void SetUp() override {
    UIComponentsTest::SetUp();
    panel = Place("Settings", canvas, {0, 0}, {600, 400});
    anim = Add<AnimationOpenClose>(panel);
    anim->AnimOpen.AnimationTypeEnum = AnimationType::Scale;
    // Custom makes the animation start from ValueFrom and not from the panel's present scale, so
    // both directions have known ends.
    anim->AnimOpen.ValueFromUsedEnum = ValueUsed::Custom;
    anim->AnimOpen.ValueFrom = {0, 0, 0};
    anim->AnimOpen.ValueToUsedEnum = ValueUsed::Custom;
    anim->AnimOpen.ValueTo = {1, 1, 1};
    anim->AnimOpen.Duration = 0.3f;
    // Copied only after the open preset is complete, so type, duration and value sources agree and
    // just the two ends need swapping.
    anim->AnimClose = anim->AnimOpen;
    anim->AnimClose.ValueFrom = {1, 1, 1};
    anim->AnimClose.ValueTo = {0, 0, 0};
  }
  // Reads the panel's own switch, which is what closing turns off, whatever the state of its
  // parents.
  bool Shown() const { return panel->gameObject()->activeSelf(); }
  RectTransform* panel = nullptr;
  AnimationOpenClose* anim = nullptr;
};

// Closing leaves the panel on for the whole animation and switches it off only afterwards.
TEST_F(OpenCloseTest, ButtonCloseSwitchesThePanelOffOnlyAfterTheAnimation) {
  anim->ButtonAnimationClose();
  // 0.25 s is inside the 0.3 s close; the further 0.1 s makes 0.35 s and passes its end.
  Seconds(0.25f);
  EXPECT_TRUE(Shown());
  EXPECT_GT(ScaleOf(panel), 0);
  Seconds(0.1f);
  EXPECT_FALSE(Shown());
  EXPECT_FLOAT_EQ(ScaleOf(panel), 0);

  anim->ButtonAnimationOpen();
  EXPECT_TRUE(Shown());
  EXPECT_FLOAT_EQ(ScaleOf(panel), 0);  // the custom start at once
  Seconds(0.35f);
  EXPECT_FLOAT_EQ(ScaleOf(panel), 1);
}

// Opening again in the middle of a close cancels the close, with its switch-off.
TEST_F(OpenCloseTest, OpenDuringCloseKeepsThePanel) {
  anim->ButtonAnimationClose();
  Seconds(0.1f);
  anim->ButtonAnimationOpen();
  // Far longer than either animation, so a switch-off left over from the cancelled close would
  // have happened by now.
  Seconds(1);
  EXPECT_TRUE(Shown());
  EXPECT_FLOAT_EQ(ScaleOf(panel), 1);

  int done = 0;
  // The third argument is the completion callback. A cancelled close must drop it, or the caller
  // would act as if the panel had closed.
  anim->AnimationClose({}, {}, [&] { ++done; });
  anim->AnimationOpen();
  Seconds(1);
  EXPECT_EQ(done, 0);
}

TEST_F(UIComponentsTest, ButtonWithSoundPlaysItsIdOnARealClickOnly) {
  // The sound goes through AudioManager, which comes from a shipped template, so it has to be
  // loaded before the button is clicked.
  LoadManagers();
  ASSERT_NE(AudioManager::Instance(), nullptr);
  Frames(1);
  auto* button = MakeButton<ButtonWithSound>("Shop");
  button->AudioName = "cash";
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  Frames(1);
  auto& audio = world->Service<AudioSystem>();

  ASSERT_TRUE(events().Click(button->gameObject()));
  EXPECT_EQ(audio.CountPlays("cash"), 1);
  EXPECT_EQ(clicks, 1);

  events().Click(button->gameObject(), PointerButton::Right);
  EXPECT_EQ(audio.CountPlays("cash"), 1);
  EXPECT_EQ(clicks, 1);

  // A button that is not interactable must neither play its sound nor call its listeners, so both
  // counts stay at 1.
  button->interactable = false;
  events().Click(button->gameObject());
  EXPECT_EQ(audio.CountPlays("cash"), 1);
  EXPECT_EQ(clicks, 1);

  button->interactable = true;
  button->AudioName.clear();
  events().Click(button->gameObject());
  // Counts plays of any id: the total is still the single "cash", so an empty name plays nothing
  // while the click itself still reaches the listener.
  EXPECT_EQ(audio.CountPlays(), 1);
  EXPECT_EQ(clicks, 2);
}

TEST_F(UIComponentsTest, InteractableAndAnimatedSwitchesThePressEffectToo) {
  auto* button = MakeButton<ButtonWithSound>("Buy");
  auto* press = Add<AnimationClickDownAndUp>(button);
  // One call switches both the button's flag and the press component's enabled state, so a button
  // that cannot be clicked does not shrink either.
  button->SetIsInteractableAndAnimated(false);
  EXPECT_FALSE(button->IsInteractableAndAnimated());
  EXPECT_FALSE(button->interactable);
  EXPECT_FALSE(press->enabled());
  button->SetIsInteractableAndAnimated(true);
  EXPECT_TRUE(button->interactable);
  EXPECT_TRUE(press->enabled());
  // Without a press effect only the flag changes.
  auto* plain = MakeButton<ButtonWithSound>("Plain");
  plain->SetIsInteractableAndAnimated(false);
  EXPECT_FALSE(plain->interactable);
}

// A case that expects the starting colour means the code is refused and the image left untouched.
struct ColorCase {
  const char* code;
  Color expected;
};

TEST_F(UIComponentsTest, ImageColourFromHtmlCodesAndAlpha) {
  RectTransform* rt = Place("Wall", canvas, {0, 0});
  auto* image = Add<Image>(rt);
  auto* paint = Add<ImageChangeColor>(rt);
  const Color start{0.2f, 0.4f, 0.6f, 1};
  // Three or four digits are doubled: "FFF8" has alpha 0x88, which is 136, and "FF00" reads as FF,
  // FF, 00, 00, a yellow with zero alpha. A leading #, a digit outside 0-F, an empty code or five
  // digits are refused.
  const ColorCase cases[] = {
      {"FF0000", {1, 0, 0, 1}},       {"0f0", {0, 1, 0, 1}},      {"0000FF80", {0, 0, 1, 128 / 255.0f}},
      {"FFF8", {1, 1, 1, 136 / 255.0f}}, {"GGGGGG", start},        {"", start},
      {"#FF0000", start},             {"FF00", {1, 1, 0, 0}},     {"12345", start},
  };
  for (const ColorCase& c : cases) {
    SCOPED_TRACE(c.code);
    // Set anew for each case, otherwise a refused code would be compared with the previous case's
    // colour.
    image->color = start;
    paint->SetColor(c.code);
    EXPECT_NEAR(image->color.r, c.expected.r, 1e-3f);
    EXPECT_NEAR(image->color.g, c.expected.g, 1e-3f);
    EXPECT_NEAR(image->color.b, c.expected.b, 1e-3f);
    EXPECT_NEAR(image->color.a, c.expected.a, 1e-3f);
  }
  image->color = start;
  // Alpha is clamped to 0..1, so 1.5 gives 1 and -1 gives 0, and the red channel keeps its value.
  for (auto [in, out] : {std::pair{0.5f, 0.5f}, {1.5f, 1.0f}, {-1.0f, 0.0f}}) {
    paint->SetAlpha(in);
    EXPECT_FLOAT_EQ(image->color.a, out);
    EXPECT_FLOAT_EQ(image->color.r, start.r);
  }
  EXPECT_EQ(paint->Image(), image);
}

TEST_F(UIComponentsTest, RemovalCancelsTweensWithoutTheirCompletions) {
  RectTransform* rt = Place("Toast", canvas, {0, 0});
  Add<CancelTweensOnRemoval>(rt);
  int completions = 0;
  // Both tweens belong to the object and end at different times, 0.5 s and 0.2 s, so neither has
  // finished when the object is destroyed a frame later.
  tweens().Scale(rt->gameObject(), {2, 2, 2}, 0.5f).SetOnComplete([&] { ++completions; });
  tweens().DelayedCall(rt->gameObject(), 0.2f, [&] { ++completions; });
  Frames(1);
  world->Destroy(rt->gameObject());
  Frames(1);
  EXPECT_EQ(tweens().Count(), 0u);
  // Runs past both end times, so a completion that outlived its object would be counted.
  Seconds(1);
  EXPECT_EQ(completions, 0);
}

// Presets, their ease names and the components' fields as scene data.
TEST_F(UIComponentsTest, PresetsAndComponentsReadFromSceneData) {
  ContentLoader loader(*world);
  loader.AddAssetsText(R"({"assets": [{"type": "LTAnimationDataAsset", "id": "pop-in", "IntervalPerChild": 0.05,
      "LTAnimData": {"AnimationTypeEnum": "Scale", "ValueToUsedEnum": "Custom", "ValueTo": [1, 1, 1],
                     "Duration": 0.25, "Easing": "easeOutBack"}}]})",
                       "assets/test.json");
  // The reference "./Body" is relative to the object that holds it and names a child that appears
  // only later in the same text.
  loader.AddTemplateText(R"({"components": [
      {"type": "RectTransform"}, {"type": "Image"},
      {"type": "ButtonWithSound", "AudioName": "questInteract"},
      {"type": "AnimationClickDownAndUp", "AnimOnPointerDown": {"AnimationTypeEnum": "Scale",
         "ValueToUsedEnum": "Custom", "ValueTo": [0.9, 0.9, 0.9], "Duration": 0.1, "Easing": "easeOutSine",
         "IgnoreTimeScale": true}},
      {"type": "AnimationOpenClose", "TargetObject": {"ref": "./Body"},
       "AnimClose": {"AnimationTypeEnum": "Alpha", "ValueTo": [0, 0, 0], "ValueToUsedEnum": "Custom",
         "ChangeBackToOrigValue": true, "StartDelay": 0.1, "Duration": 0.2}},
      {"type": "ImageChangeColor"}],
    "children": [{"name": "Body", "components": [{"type": "RectTransform"}, {"type": "LanguageText",
       "stringText": ["Quest", "Misi"]}]}]})",
                         "templates/QuestButton.json");
  // The Add calls only hand over the texts; errors from the asset and the template alike are read
  // from this one result.
  LoadResult r = loader.Load();
  ASSERT_TRUE(r.ok()) << r.Text();

  auto* asset = world->Service<AssetDatabase>().FindAs<LTAnimationDataAsset>("pop-in");
  ASSERT_NE(asset, nullptr);
  EXPECT_EQ(asset->LTAnimData.Easing, Ease::OutBack);
  EXPECT_EQ(asset->LTAnimData.AnimationTypeEnum, AnimationType::Scale);
  EXPECT_FLOAT_EQ(asset->IntervalPerChild, 0.05f);
  // AnimateTargetEnum is absent from the JSON, so this checks the default.
  EXPECT_EQ(asset->AnimateTargetEnum, AnimateTarget::Parent);

  GameObject* templ = world->Service<TemplateRegistry>().Find("QuestButton");
  ASSERT_NE(templ, nullptr);
  GameObject* copy = world->Instantiate(templ, canvas->transform());
  auto* button = copy->GetComponent<ButtonWithSound>();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->AudioName, "questInteract");
  auto* press = copy->GetComponent<AnimationClickDownAndUp>();
  EXPECT_EQ(press->AnimOnPointerDown.Easing, Ease::OutSine);
  EXPECT_TRUE(press->AnimOnPointerDown.IgnoreTimeScale);
  EXPECT_EQ(press->AnimOnPointerUp.AnimationTypeEnum, AnimationType::None);  // left out: the default
  auto* openClose = copy->GetComponent<AnimationOpenClose>();
  // The reference must lead to the copy's own Body; one still pointing into the template would
  // animate the wrong object.
  EXPECT_EQ(openClose->_targetObject(), copy->transform()->Find("Body")->gameObject());
  EXPECT_TRUE(openClose->AnimClose.ChangeBackToOrigValue);
  EXPECT_FLOAT_EQ(openClose->AnimClose.StartDelay, 0.1f);
  EXPECT_EQ(openClose->AnimClose.Easing, Ease::Linear);
  // The test sets no language, and the second entry, the Indonesian one, is shown.
  EXPECT_EQ(copy->transform()->Find("Body")->gameObject()->GetComponent<LanguageText>()->text, "Misi");
}

TEST_F(UIComponentsTest, UnknownEaseNameIsALoadError) {
  ContentLoader loader(*world);
  loader.AddAssetsText(R"({"assets": [{"type": "LTAnimationDataAsset", "id": "bad",
      "LTAnimData": {"AnimationTypeEnum": "Scale", "Easing": "easeOutWobble"}}]})",
                       "assets/bad.json");
  LoadResult r = loader.Load();
  // A misspelt ease must fail the load and not quietly become the Linear default, and the message
  // has to name the bad word so it can be found in the data.
  EXPECT_FALSE(r.ok());
  EXPECT_TRUE(r.Mentions("easeOutWobble")) << r.Text();
}

}  // namespace
}  // namespace nk::test
