// IItemSelectionUI: what a selector needs of its menu.
#pragma once

namespace nk {

class BuildItemContainer;
class ObjectSelector;

class IItemSelectionUI {
 public:
  virtual ~IItemSelectionUI() = default;
  virtual void ToggleMenu() = 0;
  virtual void ToggleMenu(bool val) = 0;
  virtual void CollapseMenu() = 0;
  virtual bool isCollapsed() const = 0;
  virtual void Populatemenu(BuildItemContainer* container, ObjectSelector* selector) = 0;
};

}  // namespace nk
