# The engine layer (src/platform) and the game folders, one library each.
# Dependencies point down only: game folders use platform, platform never a game folder.
sd_module(sd_core     src/platform/core     PUBLIC nlohmann_json::nlohmann_json)
sd_module(sd_clock    src/platform/clock    PUBLIC sd_core)
sd_module(sd_storage  src/platform/storage  PUBLIC sd_core PRIVATE PkgConfig::SQLITE3)
sd_module(sd_input    src/platform/input    PUBLIC sd_core PRIVATE PkgConfig::SDL2)
sd_module(sd_physics  src/platform/physics  PUBLIC sd_core PRIVATE box2d::box2d)
sd_module(sd_render   src/platform/render   PUBLIC sd_core PRIVATE PkgConfig::SDL2 PkgConfig::SDL2_IMAGE)
sd_module(sd_ui       src/platform/ui       PUBLIC sd_render sd_input PRIVATE PkgConfig::SDL2 PkgConfig::SDL2_TTF PkgConfig::FONTCONFIG)
sd_module(sd_audio    src/platform/audio    PUBLIC sd_core PRIVATE PkgConfig::SDL2)
sd_module(sd_camerarig src/platform/camerarig PUBLIC sd_render sd_physics)
sd_module(sd_fx       src/platform/fx       PUBLIC sd_render sd_ui)
# libcurl is loaded at run time (CurlLibrary): its header only, never its library on the link line.
sd_module(sd_curl     src/platform/curl     PRIVATE ${CMAKE_DL_LIBS})
target_include_directories(sd_curl PUBLIC ${CURL_INCLUDE_DIRS})
target_compile_options(sd_curl PUBLIC ${CURL_CFLAGS_OTHER})
sd_module(sd_backend  src/platform/backend  PUBLIC sd_core PRIVATE sd_curl)
sd_module(sd_ads      src/platform/ads      PUBLIC sd_ui)
sd_module(sd_data     src/platform/data     PUBLIC sd_core)
sd_module(sd_tiled    src/platform/tiled    PUBLIC sd_data sd_physics sd_render)
sd_module(sd_app      src/platform/app      PUBLIC sd_core sd_data sd_tiled sd_physics sd_render sd_ui sd_input sd_audio
          sd_storage sd_clock sd_camerarig sd_fx sd_backend sd_ads PRIVATE PkgConfig::SDL2)

# Game folders.
sd_module(sd_presentation src/presentation PUBLIC sd_app)
sd_module(sd_online       src/online       PUBLIC sd_app)
sd_module(sd_runner       src/runner       PUBLIC sd_app sd_online sd_presentation)
sd_module(sd_platformer   src/platformer   PUBLIC sd_app sd_online sd_presentation)
# The runner's bosses and traps (hazards/runner) and the platformer's (hazards/platformer) share
# this folder, so it sees both modes; neither mode sees it.
sd_module(sd_hazards      src/hazards      PUBLIC sd_app sd_runner sd_platformer)
sd_module(sd_menus        src/menus        PUBLIC sd_app sd_platformer)

# Registration of every component type, and the entry point.
file(GLOB _game_srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/game/*.cpp)
list(FILTER _game_srcs EXCLUDE REGEX ".*/main\\.cpp$")
add_library(sd_game STATIC ${_game_srcs})
target_include_directories(sd_game PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/src)
target_link_libraries(sd_game PUBLIC sd_app sd_runner sd_hazards sd_online sd_platformer sd_menus
                      sd_presentation sd_server)
# The build tree's asset and cooked-atlas folders: written into one generated file, so that no
# other compile carries a machine path (a clone in another folder then reuses the compiler cache).
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/src/game/BuildPaths.cpp.in
               ${CMAKE_BINARY_DIR}/generated/BuildPaths.cpp @ONLY)
target_sources(sd_game PRIVATE ${CMAKE_BINARY_DIR}/generated/BuildPaths.cpp)
add_executable(skydasher src/game/main.cpp)
target_link_libraries(skydasher PRIVATE sd_game)
add_dependencies(skydasher cook_assets)
