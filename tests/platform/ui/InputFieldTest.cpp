/*
 * Drives an InputField as a player would, with clicks, typed text and key presses, and checks its
 * text, caret, focus and events. NameField builds the field with its label and placeholder and
 * records both events in changes and ends. Typing has no effect before Focus has clicked the
 * field.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace Engine {
namespace {

using namespace UiTesting;

// Both the centre of the field's panel and the point Focus clicks, so the click lands on the
// field.
constexpr glm::vec2 FieldSpot{540, 1200};

struct NameField {
    std::vector<std::string> changes, ends;  // first, so they outlive the world
    UiWorld ui;
    Canvas& canvas = ui.AddCanvas("Canvas");
    Image& background = Panel("Name", canvas.transform(), FieldSpot, {600, 120});
    InputField& field = *background.gameObject().AddComponent<InputField>();
    Text& label =
        *Box("Text", background.transform(), {300, 60}, {560, 100}).gameObject().AddComponent<Text>();
    Text& hint =
        *Box("Placeholder", background.transform(), {300, 60}, {560, 100}).gameObject().AddComponent<Text>();

    // The listeners capture this, so a NameField must stay where it was constructed.
    NameField() {
        field.textComponent = &label;
        field.placeholder = &hint;
        hint.text = "输入名字";
        field.onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
        field.onEndEdit.AddListener([this](const std::string& t) { ends.push_back(t); });
    }
    // The ASSERT returns from this helper alone: after a failed focus the calling test still runs
    // on.
    void Focus() {
        Click(ui.driver, FieldSpot);
        ASSERT_TRUE(field.isFocused());
    }
};

TEST(UiInputFieldTest, CharacterLimitCountsCodePoints) {
    NameField f;
    f.field.characterLimit = 4;
    f.Focus();
    f.ui.driver.TypeText("钻石");
    f.ui.driver.TypeText("夜总会");  // only two of these fit
    EXPECT_EQ(f.field.text(), "钻石夜总");
    EXPECT_EQ(Utf8::CodePointCount(f.field.text()), 4u);
    EXPECT_EQ(f.field.caretPosition(), 4);
    f.ui.driver.TypeText("!");  // full: ignored, no event
    f.ui.driver.PressKey(KeyCode::Backspace);
    EXPECT_EQ(f.field.text(), "钻石夜");  // one whole character, not one byte
    f.ui.driver.TypeText("A");
    EXPECT_EQ(f.field.text(), "钻石夜A");
    // One entry per edit that changed the text. The cut-off insertion counts once, and the refused
    // "!" leaves no entry.
    EXPECT_EQ(f.changes, (std::vector<std::string>{"钻石", "钻石夜总", "钻石夜", "钻石夜A"}));
    EXPECT_EQ(f.label.text, "钻石夜A");

    // Text set from code is cut to the limit as well: six characters become four.
    f.field.SetText("加载中加载中");
    EXPECT_EQ(f.field.text(), "加载中加");
}

TEST(UiInputFieldTest, CaretEditsInTheMiddle) {
    NameField f;
    f.Focus();
    f.ui.driver.TypeText("钻石");
    f.ui.driver.PressKey(KeyCode::LeftArrow);
    f.ui.driver.TypeText("A");
    EXPECT_EQ(f.field.text(), "钻A石");
    // The caret sits just after the typed A, so Delete removes the character to its right.
    f.ui.driver.PressKey(KeyCode::Delete);
    EXPECT_EQ(f.field.text(), "钻A");
    f.ui.driver.PressKey(KeyCode::LeftArrow);
    f.ui.driver.PressKey(KeyCode::LeftArrow);
    f.ui.driver.PressKey(KeyCode::LeftArrow);  // stops at the start
    f.ui.driver.PressKey(KeyCode::Backspace);  // nothing before the caret
    EXPECT_EQ(f.field.text(), "钻A");
    EXPECT_EQ(f.field.caretPosition(), 0);
}

TEST(UiInputFieldTest, TypingNeedsFocusAndEditingEndsOnReturnClickAwayOrHiding) {
    NameField f;
    f.ui.driver.TypeText("ignored");
    EXPECT_EQ(f.field.text(), "");
    EXPECT_TRUE(f.hint.enabled());

    f.Focus();
    f.ui.driver.TypeText("Mia");
    EXPECT_FALSE(f.hint.enabled());
    f.ui.driver.PressKey(KeyCode::Return);
    EXPECT_FALSE(f.field.isFocused());
    f.ui.driver.TypeText("x");
    EXPECT_EQ(f.field.text(), "Mia");

    f.Focus();
    f.ui.driver.TypeText("!");
    // The field has focus again and "!" went to the end of "Mia", so this second way of ending
    // reports "Mia!".
    Click(f.ui.driver, {540, 200});  // empty space: the selection leaves the field
    EXPECT_FALSE(f.field.isFocused());

    f.Focus();
    f.ui.driver.TypeText("?");
    f.background.gameObject().SetActive(false);  // a closing popup commits what was typed
    EXPECT_FALSE(f.field.isFocused());
    EXPECT_EQ(f.ends, (std::vector<std::string>{"Mia", "Mia!", "Mia!?"}));
}

TEST(UiInputFieldTest, EscapeRestoresTheTextFromBeforeEditing) {
    NameField f;
    f.field.SetText("Mia");
    f.Focus();
    f.ui.driver.PressKey(KeyCode::Backspace);
    f.ui.driver.TypeText("x");
    f.ui.driver.PressKey(KeyCode::Escape);
    EXPECT_EQ(f.field.text(), "Mia");
    EXPECT_FALSE(f.field.isFocused());
    // Cancelling still reports the end of editing, with the restored text rather than the edited
    // one.
    EXPECT_EQ(f.ends, (std::vector<std::string>{"Mia"}));
}

}  // namespace
}  // namespace Engine
