// Takes a bullet from the pool and sends it off from the releasing object's position at an angle
// (degrees; 0 right, 90 up): the shared step of the boss's burst and tornado.
#pragma once

namespace sd {
class SceneObject;
}

namespace hazards {

void ReleaseBullet(const sd::SceneObject& projectileTemplate, sd::SceneObject& owner, float angle,
                   int damage, float speed);

}  // namespace hazards
