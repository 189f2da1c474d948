#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace pack {

using Variables = std::map<std::string, std::string, std::less<>>;

// Arithmetic with + - * / % <, brackets and a few functions. Nothing if `text` is anything else.
std::optional<double> tryEvaluate(std::string_view text, const Variables& variables = {});
double evaluate(std::string_view text, const Variables& variables = {});

std::string numberText(double number);

// Replaces $name, ${name} and ${arithmetic}; $$ is a dollar sign.
std::string substitute(std::string_view text, const Variables& variables);

// Works out "10+2,4*4" so that it can stand inside other arithmetic. Any other text stays as it is.
std::string simplify(const std::string& value);

} // namespace pack
