#include "Game/data/Texts.h"

#include "engine/core/VXUtil.h"
#include "engine/graphics/VXGraphics.h"

const std::string& uiText(int number) {
    return VXGraphics::Instance()->getStrData(number);
}

std::string uiText(int number, std::string_view num) {
    return VXUtil::replaceString(uiText(number), "[num]", num);
}
