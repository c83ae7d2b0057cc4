// netkafe: the game. Starts the window, or the headless game when asked or when there is no display.
#include <cstdio>
#include <string>
#include <vector>

#include "desktop_options.h"
#include "headless_app.h"

namespace {
int RunHeadless(const nk::desktop::LaunchPlan& plan) {
  if (!plan.message.empty()) std::fprintf(stderr, "%s\n", plan.message.c_str());
  std::vector<std::string> args = plan.headlessArgs;
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  return nk::HeadlessMain(static_cast<int>(args.size()), argv.data());
}
}  // namespace

int main(int argc, char** argv) {
  nk::desktop::LaunchPlan plan = nk::desktop::PlanLaunch(argc, argv, nk::desktop::HasDisplay());
  if (plan.mode == nk::desktop::LaunchMode::Exit) return plan.exitCode;
  return RunHeadless(plan);
}
