// The event that carries a language.
#pragma once
#include "persistence/language.h"
#include "platform/core/persistent_call.h"

namespace nk {

NK_DESCRIBE_ENUM(Language, English, Indonesia)
using LanguageEvent = SceneEvent<Language>;

}  // namespace nk
