// netkafe: the game. Opens the window, or runs the headless game when asked or without a display.
#include <cstdio>
#include <string>
#include <vector>

#include "desktop_app.h"
#include "desktop_options.h"
#include "headless_app.h"
#include "platform/app/app_services.h"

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
  using namespace nk::desktop;
  LaunchPlan plan = PlanLaunch(argc, argv, HasDisplay());
  switch (plan.mode) {
    case LaunchMode::Exit: return plan.exitCode;
    case LaunchMode::Headless: return RunHeadless(plan);
    case LaunchMode::Window: break;
  }
  if (nk::app::GameDataSearch data = nk::app::FindGameData(); !data.ok()) {
    std::fputs(data.Explain().c_str(), stderr);
    // Started from the desktop's menu, nobody reads standard error.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "netkafe", data.Explain().c_str(), nullptr);
    return 1;
  }
  DesktopApp app(plan.options);
  return app.Run();
}
