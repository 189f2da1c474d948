#include "runtime/scene/StartFailure.h"

#include <SDL.h>
#include <fmt/format.h>

#include <cstdio>

namespace rt {

void showDesktopBox(const char* title, const char* message) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title, message, nullptr);
}

void tellStartFailure(std::string_view program, const char* title, std::string_view reason, const MessageBox& box) {
    fmt::print(stderr, "{}: {}\n", program, reason);
    std::fflush(stderr);
    box(title, fmt::format("The game cannot start:\n{}", reason).c_str());
}

} // namespace rt
