/*
 * Writes the slot's label once at start and then switches its text between a lit and a plain look.
 */
#include "game/levelend/MultiplierUIElement.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/Text.h"

namespace Core::Ui {

void MultiplierUIElement::Start() {
    if (text) text->text = Engine::StringTable::Format("result.multiplier", {std::to_string(multiplier)});
}

void MultiplierUIElement::Highlight() {
    if (!text) return;
    text->color = textHighlightColor;
    // The scale is set outright, not multiplied, so repeated calls stay at 1.25.
    text->transform().localScale = glm::vec3(HighlightScale);
}

void MultiplierUIElement::Reset() {
    if (!text) return;
    text->color = defaultTextColor;
    text->transform().localScale = glm::vec3(1.0f);
}

}  // namespace Core::Ui
