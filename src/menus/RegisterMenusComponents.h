// Registration of the menus folder's component types.
#pragma once

namespace menus {

void RegisterMenusComponents();

}  // namespace menus
