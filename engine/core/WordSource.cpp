/*
 * Holds a borrowed pointer to the installed word source, with a wordless one that stands in while
 * there is none.
 */
#include "engine/core/WordSource.h"

#include "runtime/Immortal.h"

namespace {

class NoWords final : public WordSource {
public:
    std::string word(Word) const override { return {}; }
    std::optional<std::string> unitWord(int) const override { return std::nullopt; }
};

const WordSource* installed = nullptr;

} // namespace

const WordSource& WordSource::current() {
    static rt::Immortal<NoWords> none;
    return installed ? *installed : *none;
}

void WordSource::install(const WordSource* source) {
    installed = source;
}

WordSource::~WordSource() {
    // A source replaced earlier must not uninstall its successor.
    if (installed == this)
        installed = nullptr;
}
