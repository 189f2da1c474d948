#pragma once

#include "tests/support/Paths.h"
#include "tools/pack/Compiler.h"

#include <gmock/gmock.h>

namespace test {

// What `action` is refused with; empty if it is not.
template <typename Action>
std::string errorOf(Action action) {
    try {
        action();
    } catch (const pack::Error& error) {
        return error.what();
    }
    return {};
}

// A content folder of the test's own, and the compiler's output for it.
class PackTest : public testing::Test {
protected:
    void write(const pack::fs::path& source, std::string_view text) const {
        pack::writeAtomically(options.assets / source, pack::asBytes(text));
    }

    // Gives the faults found; empty for none.
    std::string compile() const {
        pack::Build build(options);
        return errorOf([&] { pack::compileIfChanged(build); });
    }

    pack::Bytes output(const pack::fs::path& path) const { return pack::readBytes(options.pack / path); }
    std::string header(const pack::fs::path& path) const { return pack::readText(options.headers / path); }

    TempDir folder;
    pack::Options options{folder.path() / "assets", folder.path() / "pack", folder.path() / "headers",
                          folder.path() / "cache", folder.path() / "font.ttc"};
};

} // namespace test
