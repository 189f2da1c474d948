#include "runtime/scene/StartFailure.h"

#include "runtime/scene/DrawnBox.h"

#include <SDL.h>
#include <fmt/format.h>

#include <clocale>
#include <cstdio>

namespace rt {

namespace {

void showSdlBox(const BoxWords& words) {
    // The box on X11 draws in the characters of the C library's locale, which is plain ASCII until set, and so cuts
    // a line at its first accent; the words are UTF-8 in every language. The process ends after the box, so nothing
    // else meets this locale.
    std::setlocale(LC_CTYPE, "C.UTF-8");
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, words.title.c_str(), words.message.c_str(), nullptr);
}

} // namespace

void showDesktopBox(const BoxWords& words) {
    if (!showDrawnBox(words))
        showSdlBox(words);
}

void tellStartFailure(std::string_view program, std::string_view reason, const BoxWords& words, const MessageBox& box) {
    fmt::print(stderr, "{}: {}\n", program, reason);
    std::fflush(stderr);
    box(words);
}

} // namespace rt
