/*
 * Edits one line of UTF-8 text, with the caret counted in code points. Update ends editing if the
 * field stops being interactable, otherwise passes the frame's input to ProcessTyping, which works
 * through Insert and EraseAt. Those two only change the text and notify; LateUpdate then brings
 * label, placeholder and caret up to date. Editing finishes through EndEdit, except when the
 * object is being destroyed.
 */
#include "platform/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"

namespace Engine {

namespace {
int Count(const std::string& s) {
    return static_cast<int>(Utf8::CodePointCount(s));
}
}  // namespace

void InputField::SetTextWithoutNotify(const std::string& value) {
    text_ = Utf8::Sanitize(value);
    if (characterLimit > 0 && Count(text_) > characterLimit)
        text_ = Utf8::Truncate(text_, static_cast<size_t>(characterLimit));
    caretPosition_ = std::clamp(caretPosition_, 0, Count(text_));
    UpdateVisuals();
}

void InputField::SetText(const std::string& value) {
    const std::string before = text_;
    SetTextWithoutNotify(value);
    // Compared after cleaning and cutting: with a limit of 3 and the text abc, setting abcd
    // changes nothing and notifies nobody.
    if (text_ != before) onValueChanged.Invoke(text_);
}

void InputField::SetCaretPosition(int position) {
    caretPosition_ = std::clamp(position, 0, Count(text_));
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    // A second click while focused must not replace the text Escape restores.
    if (!focused_) textAtActivation_ = text_;
    focused_ = true;
    focusTime_ = Time::unscaledTime();
    caretPosition_ = Count(text_);
    UpdateVisuals();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    EndEdit();
}

void InputField::EndEdit() {
    // Cleared before the event, so a listener that calls DeactivateInputField does not end the
    // edit twice.
    focused_ = false;
    UpdateVisuals();
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& /*eventData*/) {
    ActivateInputField();
}

void InputField::OnDeselect() {
    DeactivateInputField();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    if (!focused_) return;
    // Hidden mid-edit commits the text; torn down with its object, listeners may already be gone.
    if (gameObject().IsDestroyRequested())
        focused_ = false;
    else
        EndEdit();
}

void InputField::Insert(const std::string& typed) {
    std::string clean;
    for (size_t i = 0; i < typed.size();) {
        const char32_t c = Utf8::Next(typed, i);
        if (c >= 0x20 && c != 0x7F) Utf8::Append(clean, c);
    }
    if (characterLimit > 0) {
        // The limit may have been lowered below the current length, so room stops at 0.
        const int room = std::max(0, characterLimit - Count(text_));
        clean = Utf8::Truncate(clean, static_cast<size_t>(room));
    }
    if (clean.empty()) return;
    text_.insert(Utf8::OffsetOfCodePoint(text_, static_cast<size_t>(caretPosition_)), clean);
    caretPosition_ += Count(clean);
    onValueChanged.Invoke(text_);
}

// Leaves the caret alone: Backspace moves it back first, Delete erases in place. An index at the
// end erases nothing and sends no event.
void InputField::EraseAt(size_t index) {
    const size_t begin = Utf8::OffsetOfCodePoint(text_, index);
    if (begin >= text_.size()) return;
    size_t end = begin;
    Utf8::Next(text_, end);
    text_.erase(begin, end - begin);
    onValueChanged.Invoke(text_);
}

void InputField::ProcessTyping(const std::string& typed) {
    if (!focused_) return;
    // Some platforms put editing keys into the typed text itself.
    std::string run;
    // A line break or a listener can end editing midway; the rest of the typed text is then
    // dropped.
    for (size_t i = 0; i < typed.size() && focused_;) {
        const size_t at = i;
        const char32_t c = Utf8::Next(typed, i);
        if (c != '\b' && c != '\n' && c != '\r') {
            run.append(typed, at, i - at);
            continue;
        }
        // Text gathered so far goes in before the editing key acts, so ab, backspace, c ends as
        // ac.
        Insert(run);
        run.clear();
        if (c == '\b') {
            if (caretPosition_ > 0) EraseAt(static_cast<size_t>(--caretPosition_));
        } else {
            EndEdit();
        }
    }
    if (!focused_) return;
    Insert(run);
    if (Input::GetKeyDown(KeyCode::Backspace) && caretPosition_ > 0)
        EraseAt(static_cast<size_t>(--caretPosition_));
    if (Input::GetKeyDown(KeyCode::Delete)) EraseAt(static_cast<size_t>(caretPosition_));
    if (Input::GetKeyDown(KeyCode::LeftArrow)) SetCaretPosition(caretPosition_ - 1);
    if (Input::GetKeyDown(KeyCode::RightArrow)) SetCaretPosition(caretPosition_ + 1);
    if (Input::GetKeyDown(KeyCode::Escape)) {
        // Restored before EndEdit, so onEndEdit carries the old text.
        SetText(textAtActivation_);
        EndEdit();
    } else if (Input::GetKeyDown(KeyCode::Return)) {
        EndEdit();
    }
}

void InputField::Update() {
    if (focused_ && !IsInteractable()) EndEdit();
    if (focused_) ProcessTyping(Input::inputString());
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    UpdateVisuals();
}

Image* InputField::Caret() {
    if (caret_) return caret_.Get();
    Text* label = textComponent.Get();
    if (!label) return nullptr;
    RectTransform& rt = RectTransform::Create("Caret", &label->transform());
    // Centred anchors and pivot match UpdateVisuals, which places the caret by its centre relative
    // to the label's centre.
    rt.anchorMin = rt.anchorMax = rt.pivot = glm::vec2(0.5f);
    Image* image = rt.gameObject().AddComponent<Image>();
    image->raycastTarget = false;
    caret_ = image;
    return image;
}

void InputField::UpdateVisuals() {
    Text* label = textComponent.Get();
    if (label) label->text = text_;
    if (Graphic* p = placeholder.Get()) p->SetEnabled(text_.empty());
    if (!label) return;
    const float sinceFocus = Time::unscaledTime() - focusTime_;
    // At 0.85 blinks per second a cycle lasts about 1.18 s, the first half of it visible; a rate
    // of 0 or less keeps the caret lit.
    const bool blinkOn = caretBlinkRate <= 0 || std::fmod(sinceFocus * caretBlinkRate, 1.0f) < 0.5f;
    // No caret object is made until the field is first focused.
    if (!focused_ && !caret_) return;
    Image* caret = Caret();
    if (!caret) return;
    caret->SetEnabled(focused_ && blinkOn);
    if (!focused_) return;
    caret->color = label->color;
    const UiRect box = label->CaretRect(static_cast<size_t>(caretPosition_), caretWidth);
    const UiRect labelRect = label->rectTransform().rect();
    RectTransform& rt = caret->rectTransform();
    rt.sizeDelta = box.size();
    rt.anchoredPosition = box.center() - labelRect.center();
}

}  // namespace Engine
