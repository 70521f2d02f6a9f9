#pragma once

namespace Engine {
class Transform;
}  // namespace Engine

namespace Core::Ui {
class ChapterUi;
class ConceptUnlockUI;
}  // namespace Core::Ui

namespace Core::Content {

// The screens that show the player's progress between levels: the chapter strip on the main menu
// ("ChapterUi") and the concept unlock screen after a won level ("ConceptUnlockUi").
class ProgressScreens {
public:
    // The longest chapter; the strip holds this many nodes.
    static constexpr int MaxChapterNodes = 10;

    static Ui::ChapterUi& BuildChapterStrip(Engine::Transform& canvas);
    // Both layouts are built; the screen picks one when it opens. Layout A's buttons:
    // "ConceptUnlockUi/LayoutA/NextButton", ".../RewardedButtonGroup/ButtonContainer/UnlockButton" and
    // ".../RewardedButtonGroup/ButtonContainer/NoThanksButton" (the same names under LayoutB).
    static Ui::ConceptUnlockUI& BuildConceptUnlock(Engine::Transform& canvas);
};

}  // namespace Core::Content
