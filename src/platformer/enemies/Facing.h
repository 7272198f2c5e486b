// Which way a walking enemy faces, and its turn: the facing is a rotation about the vertical
// axis (0 right, 180 left); the transform draws none, so the x scale mirrors the look and the
// children (check points, weapons) with it.
#pragma once

namespace sd {
class Transform;
}

namespace platformer::facing {

bool FacesRight(const sd::Transform& transform);
// Turns to face the other way.
void TurnAround(sd::Transform& transform);

}  // namespace platformer::facing
