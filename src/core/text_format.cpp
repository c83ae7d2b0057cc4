// Indonesian grouping of whole amounts.
#include "core/text_format.h"

#include <cmath>
#include <cstdio>

namespace nk {

std::string TextFormat::CurrencyDigit(float val) {
  double v = std::round(static_cast<double>(val));  // half away from zero, as "n0" does
  if (!std::isfinite(v)) return "0";
  bool negative = v < 0;
  char digits[64];
  std::snprintf(digits, sizeof digits, "%.0f", std::fabs(v));
  std::string d(digits);
  std::string out;
  int n = static_cast<int>(d.size());
  for (int i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out.push_back('.');
    out.push_back(d[static_cast<size_t>(i)]);
  }
  if (negative && out != "0") out.insert(out.begin(), '-');
  return out;
}

}  // namespace nk
