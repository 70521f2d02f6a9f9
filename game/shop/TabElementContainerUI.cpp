/*
 * Fills a tab's grid with cells made from templates and finds a cell again by its element id. Each
 * cell receives its element, an id built from the tab index and its position, and the shared click
 * callback. CreateTab appends to the cell list without clearing it, so it is meant to run once per
 * page.
 */
#include "game/shop/TabElementContainerUI.h"

#include "game/shop/TabElementUI.h"
#include "game/shop/TabSO.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/GridLayoutGroup.h"

namespace Core::Ui {

namespace {

TabElementUI* MakeCell(const Engine::Template& cellTemplate, Engine::Transform& parent) {
    Engine::GameObject* object = Engine::Instantiate(cellTemplate, &parent);
    auto* cell = object ? object->GetComponent<TabElementUI>() : nullptr;
    if (!cell) Engine::Log::Error("Shop: the cell template '{}' has no TabElementUI", cellTemplate.name);
    return cell;
}

}  // namespace

void TabElementContainerUI::CreateTab(const Engine::Template& cellTemplate, const Models::TabSO& tab, int index,
                                      const std::function<void(int)>& callback) {
    tabIndex = index;
    Engine::GridLayoutGroup* grid = elementParents.Get();
    if (!grid) return;
    grid->constraint = Engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = tab.gridLayoutColoumCount;
    Engine::Transform& parent = grid->transform();
    for (size_t i = 0; i < tab.tabElements.size(); ++i) {
        TabElementUI* cell = MakeCell(cellTemplate, parent);
        // A failed cell is skipped without shifting later ids: if element 1 fails, element 2 keeps
        // the id for position 2 although it lands at tabElements[1].
        if (!cell) continue;
        cell->gameObject().name = "Element" + std::to_string(i);
        cell->SetElement(tab.tabElements[i], this, Models::ElementId(index, static_cast<int>(i)), callback);
        tabElements.push_back(cell);
    }
    if (tab.useTakeOffElement) {
        TabElementUI* cell = MakeCell(tab.customTakeOffTabElement, parent);
        if (!cell) return;
        cell->gameObject().name = "TakeOff";
        // With a null element, SetElement stores just the id and the callback.
        cell->SetElement(nullptr, this, Models::TakeOffId(index), callback);
        tabElements.push_back(cell);
    }
}

// Searches by id because list positions can differ from element positions; null if no cell
// matches.
TabElementUI* TabElementContainerUI::CellOf(int elementID) const {
    for (const auto& cell : tabElements)
        if (cell && cell->GetElementID() == elementID) return cell.Get();
    return nullptr;
}

}  // namespace Core::Ui
