// Registration of every component type the game's scene data can name.
#pragma once

namespace game {
void RegisterAllComponents();
}
