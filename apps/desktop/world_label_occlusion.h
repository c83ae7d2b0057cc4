// Which world-space labels the scene hides: a label whose anchor lies behind a wall, furniture or
// a person, seen from the eye, is not drawn over it.
#pragma once
#include <vector>

#include "platform/math/math.h"
#include "platform/ui/ui_draw_list.h"

namespace nk {
class Transform;
}

namespace nk::desktop {

// Solid colliders this close in front of the anchor do not hide it (the label's own sign, a
// customer's head under the reaction).
constexpr float LABEL_OCCLUSION_MARGIN = 0.3f;

// Whether something solid lies between the eye and the point; colliders of the eye's own body
// (any object the eye is under) do not count. Switched-off capsules (a seated customer's body)
// still hide what is behind them, except from inside their own object.
bool WorldPointHidden(const Vector3& eye, const Vector3& point, const Transform* eyeTransform,
                      const Transform* labelTransform = nullptr);

// Drops the world-space canvases whose anchor (the canvas's own position) is hidden.
void DropHiddenWorldCanvases(std::vector<UICanvasDraw>& canvases, const Transform& eye);

}  // namespace nk::desktop
