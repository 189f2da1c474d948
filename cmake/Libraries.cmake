# The system libraries that the game links, as the target tarn_libraries.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

# Moves each "-isystem DIR" of the target's compile options to the end of its include folders.
function(tarn_include_system_folders prefix)
    set(folders ${${prefix}_INCLUDE_DIRS})
    set(options "")
    set(next_is_folder OFF)
    foreach(flag IN LISTS ${prefix}_CFLAGS_OTHER)
        if(next_is_folder)
            list(APPEND folders ${flag})
            set(next_is_folder OFF)
        elseif(flag STREQUAL "-isystem")
            set(next_is_folder ON)
        elseif(flag MATCHES "^-isystem(.+)$")
            list(APPEND folders ${CMAKE_MATCH_1})
        else()
            list(APPEND options ${flag})
        endif()
    endforeach()
    set_target_properties(PkgConfig::${prefix} PROPERTIES
        INTERFACE_INCLUDE_DIRECTORIES "${folders}" INTERFACE_COMPILE_OPTIONS "${options}")
endfunction()

# The modules as the imported target PkgConfig::<prefix>, the same at every configure. CMake itself moves an
# "-isystem DIR" of their flags (libcurl's Kerberos folder, for one) among the include folders only when it has just
# run pkg-config, and not when it takes the flags from its cache: the second configure of a build folder would
# change every compile command, and so the next build would compile everything again.
macro(tarn_pkg_modules prefix)
    pkg_check_modules(${prefix} REQUIRED IMPORTED_TARGET ${ARGN})
    tarn_include_system_folders(${prefix})
endmacro()

tarn_pkg_modules(GAME_LIBRARIES
    sdl2 SDL2_mixer x11 xext xscrnsaver glesv2 freetype2 stb gmp jsoncpp libcurl libzip zlib libcrypto fmt spdlog)

add_library(tarn_libraries INTERFACE)
target_link_libraries(tarn_libraries INTERFACE PkgConfig::GAME_LIBRARIES Threads::Threads)
target_include_directories(tarn_libraries INTERFACE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
