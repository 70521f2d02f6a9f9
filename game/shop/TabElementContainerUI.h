#pragma once

#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace Engine {
class GridLayoutGroup;
}  // namespace Engine

namespace Core::Models {
class TabSO;
}  // namespace Core::Models

namespace Core::Ui {

class TabElementUI;

// One tab's grid page: a cell per element in tab order, then the take-off cell if the tab has one.
class TabElementContainerUI : public Engine::Component {
public:
    int tabIndex = 0;
    Engine::Ref<Engine::GridLayoutGroup> elementParents;
    std::vector<Engine::Ref<TabElementUI>> tabElements;

    void CreateTab(const Engine::Template& cellTemplate, const Models::TabSO& tab, int index,
                   const std::function<void(int)>& callback);
    TabElementUI* CellOf(int elementID) const;
};

}  // namespace Core::Ui
