// Makes Tiled maps loadable content: a resource path naming a .tmj file ("levels/level1" for
// levels/level1.tmj) instantiates like any object template. Call after RegisterDataLoaders():
// it takes over the object-template loader and hands every other path to the JSON templates.
#pragma once

namespace sd {
void RegisterTiledLoaders();
}
