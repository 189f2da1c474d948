#pragma once

namespace pack {

class Build;

// assets/strings: the string lists of every language, a header for each topic, and the report of missing translations.
void compileStrings(Build& build);

} // namespace pack
