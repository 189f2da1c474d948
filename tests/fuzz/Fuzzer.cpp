/*
 * Joins one target, picked at build time, to libFuzzer: its seeds are written to the corpus folder
 * before the first input, then each input goes to its run function.
 */
#include "tests/fuzz/Targets.h"

#include <filesystem>
#include <fstream>

namespace {

const fuzz::Target& chosen() {
#if TARN_FUZZ_GAME
    // The lookup gives a null for an unknown name, so TARN_FUZZ_TARGET must be one in the table.
    static const fuzz::Target& target = *fuzz::gameTarget(TARN_FUZZ_TARGET);
#else
    static const fuzz::Target& target = *fuzz::engineTarget(TARN_FUZZ_TARGET);
#endif
    return target;
}

} // namespace

// When the first argument is a corpus folder, the seeds go into it.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    if (*argc < 2 || !std::filesystem::is_directory((*argv)[1]))
        return 0;
    int number = 0;
    for (const rt::Bytes& seed : chosen().seeds()) {
        const auto path = std::filesystem::path((*argv)[1]) / ("seed" + std::to_string(number++));
        std::ofstream(path, std::ios::binary) << rt::textOf(seed);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    chosen().run({data, size});
    return 0;
}
