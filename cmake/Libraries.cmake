# The system libraries that the game links, as the target tarn_libraries.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(GAME_LIBRARIES REQUIRED IMPORTED_TARGET
    sdl2 SDL2_mixer x11 glesv2 freetype2 stb gmp jsoncpp libcurl libzip zlib libcrypto fmt spdlog)

add_library(tarn_libraries INTERFACE)
target_link_libraries(tarn_libraries INTERFACE PkgConfig::GAME_LIBRARIES Threads::Threads)
target_include_directories(tarn_libraries INTERFACE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
