/*
 * Looks up texts by number and fills values into them by plain replacement, without a format call.
 */
#include "Game/data/Texts.h"

#include "engine/core/VXUtil.h"
#include "engine/graphics/VXGraphics.h"

const std::string& uiText(int number) {
    return VXGraphics::Instance()->getStrData(number);
}

std::string uiText(int number, std::string_view num) {
    return VXUtil::replaceString(uiText(number), "[num]", num);
}

std::string fillConversion(std::string_view format, std::string_view value) {
    std::string text;
    bool filled = false;
    while (!format.empty()) {
        const std::string_view head = format.substr(0, 2);
        const bool fills = !filled && (head == "%s" || head == "%d" || head == "%u");
        filled |= fills;
        text += fills ? value : head.substr(0, 1);
        // Both characters of "%%" go at once, so in "%%d" the d stays plain text and is not taken
        // for a conversion.
        format.remove_prefix(fills || head == "%%" ? 2 : 1);
    }
    return text;
}
