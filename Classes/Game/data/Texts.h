#pragma once

#include <string>
#include <string_view>

// A text of the current language, by one of the numbers in content/strings.
const std::string& uiText(int number);

// That text with its "[num]" filled in.
std::string uiText(int number, std::string_view num);
