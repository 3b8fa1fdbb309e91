#pragma once
// The field's view of a built GAME_BASE episode script.

#include <memory>
#include <string>

#include "game/FieldScript.h"

struct FieldContext;

// The script of the episode `tag`, built; null when the episode has none.
std::unique_ptr<FieldScript> makeGameBaseScript(const std::string& tag, const FieldContext& ctx,
                                                FieldScript::HintCallback hint,
                                                FieldScript::PhotoHintCallback photoHint);
