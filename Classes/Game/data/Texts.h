#pragma once

#include <string>
#include <string_view>

// A text of the current language, by one of the numbers in content/strings.
const std::string& uiText(int number);

// That text with its "[num]" filled in.
std::string uiText(int number, std::string_view num);

// Puts the value in place of the first "%s", "%d" or "%u". A download can replace any text, so none is ever used as
// a real format: "%%" gives "%", and everything else stands as it is.
std::string fillConversion(std::string_view format, std::string_view value);
