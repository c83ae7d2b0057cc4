// The sizes layout groups and size fitters read from an element, per axis (0 = x, 1 = y):
// a LayoutElement's values when set, else a layout group's own needs, else a text's measure.
#pragma once

namespace nk {

class RectTransform;

namespace LayoutUtility {
float GetMinSize(const RectTransform* rt, int axis);
float GetPreferredSize(const RectTransform* rt, int axis);  // never below the minimum
float GetFlexibleSize(const RectTransform* rt, int axis);
// Taken part in its parent's layout: active, and not ignored through a LayoutElement.
bool TakesPartInLayout(const RectTransform* rt);
}  // namespace LayoutUtility

}  // namespace nk
