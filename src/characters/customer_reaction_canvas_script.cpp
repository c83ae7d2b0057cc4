// CustomerReactionCanvasScript: the payment text in short form and the anger mark.
#include "characters/customer_reaction_canvas_script.h"

#include <charconv>
#include <cmath>

#include "characters/npc_canvas_script.h"
#include "platform/core/game_object.h"
#include "platform/ui/text.h"

namespace nk {

namespace {

// The shortest text that reads back as `v` ("1.5", "2.35", "750"); a float amount keeps the
// digits it was given (412.3, not 412.29998779296875).
template <class F>
std::string Decimal(F v) {
  if (v == 0) return "0";  // never "-0"
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

// Two decimals, a half going to the even neighbour (the default rounding mode).
double RoundTwo(double v) { return std::nearbyint(v * 100.0) / 100.0; }

}  // namespace

void CustomerReactionCanvasScript::Reflect(TypeBuilder<CustomerReactionCanvasScript>& t) {
  t.Default("mainCam", &CustomerReactionCanvasScript::mainCam);
  t.Field("angryReaction", &CustomerReactionCanvasScript::angryReaction);
  t.Field("bayarReaction", &CustomerReactionCanvasScript::bayarReaction);
  t.Field("bayarText", &CustomerReactionCanvasScript::bayarText);
  t.Field("activeDuration", &CustomerReactionCanvasScript::activeDuration);
  t.Method("SetBayar", &CustomerReactionCanvasScript::SetBayar);
  t.Method("SetAngry", &CustomerReactionCanvasScript::SetAngry);
}
NK_REGISTER_COMPONENT(CustomerReactionCanvasScript)

std::string CustomerReactionCanvasScript::ConvertNumber(float num) {
  const double n = num;
  if (n >= 1000000.0) return Decimal(RoundTwo(n / 1000000.0)) + "M";
  if (n >= 1000.0) return Decimal(RoundTwo(n / 1000.0)) + "K";
  return Decimal(num);
}

void CustomerReactionCanvasScript::SetBayar(float jumlah) {
  if (bayarReaction) bayarReaction->SetActive(true);
  if (bayarText) bayarText->SetText("Lp" + ConvertNumber(jumlah));
}

void CustomerReactionCanvasScript::SetAngry(bool isAngry) {
  if (angryReaction) angryReaction->SetActive(isAngry);
}

void CustomerReactionCanvasScript::Update() { NPCCanvasScript::FaceCamera(transform(), mainCam); }

}  // namespace nk
