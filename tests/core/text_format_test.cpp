// Money text: rounding and the "." groups.
#include <gtest/gtest.h>

#include "core/text_format.h"

namespace nk {
namespace {

TEST(TextFormatTest, CurrencyDigit) {
  struct Case {
    float in;
    const char* out;
  } cases[] = {{0, "0"},           {999.6f, "1.000"}, {1234567, "1.234.567"}, {1500, "1.500"},
               {1000000, "1.000.000"}, {999, "999"},  {0.5f, "1"},           {-1500.2f, "-1.500"},
               {-0.4f, "0"},       {2500000, "2.500.000"}};
  for (const auto& c : cases) EXPECT_EQ(TextFormat::CurrencyDigit(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace nk
