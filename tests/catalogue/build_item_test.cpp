// The object placer's check of a build item: only a missing template makes it invalid.
#include <gtest/gtest.h>

#include "core/build_item.h"
#include "support/test_world.h"

namespace nk {
namespace {

struct ValidityCase {
  const char* name;
  bool hasName, hasTemplate, hasGhost;
  bool valid;
  int warnings, errors;
};
void PrintTo(const ValidityCase& c, std::ostream* os) { *os << c.name; }


class BuildItemValidityTest : public test::WorldTest, public ::testing::WithParamInterface<ValidityCase> {};

TEST_P(BuildItemValidityTest, LogsAndAnswers) {
  const ValidityCase& c = GetParam();
  GameObject* templ = world->CreateTemplate("Desk");
  GameObject* ghost = world->CreateTemplate("DeskGhost");
  BuildItem item;
  item.SetId("desk-basic");
  if (c.hasName) item.Name = "Desk";
  if (c.hasTemplate) item.Template = templ;
  if (c.hasGhost) item.ghostCache = ghost;

  EXPECT_EQ(item.isValid(), c.valid);
  EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings);
  EXPECT_EQ(log.Count(LogLevel::Error), c.errors);
  EXPECT_EQ(log.Count(LogLevel::Warning, "Build Item name is null"), c.hasName ? 0 : 1);
  EXPECT_EQ(log.Count(LogLevel::Error, "item: desk-basic has no cached ghost please regenerate it"),
            c.hasTemplate && !c.hasGhost ? 1 : 0);
  if (!c.hasTemplate) {
    EXPECT_EQ(log.Count(LogLevel::Error, "desk-basic"), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Items, BuildItemValidityTest,
    ::testing::Values(ValidityCase{"Complete", true, true, true, true, 0, 0},
                      ValidityCase{"NoGhostIsValidWithOneError", true, true, false, true, 0, 1},
                      ValidityCase{"NoNameIsValidWithAWarning", false, true, true, true, 1, 0},
                      ValidityCase{"NoTemplateIsInvalid", true, false, true, false, 0, 1},
                      // Without a template the ghost is never looked at.
                      ValidityCase{"NothingButAnId", false, false, false, false, 1, 1}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace nk
