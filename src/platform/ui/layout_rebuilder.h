// LayoutRebuilder: lays out a UI subtree at once: size fitters from the leaves up, then layout
// groups from the root down (twice when fitters and groups depend on each other), then
// scroll views are held inside their limits.
#pragma once

namespace nk {

class RectTransform;

namespace LayoutRebuilder {
void Rebuild(RectTransform* root);
}  // namespace LayoutRebuilder

}  // namespace nk
