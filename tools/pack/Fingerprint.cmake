# Writes OUTPUT, a source file that holds one hash of all FILES.

foreach(file IN LISTS FILES)
    file(SHA256 ${file} hash)
    string(APPEND hashes ${hash})
endforeach()
string(SHA256 fingerprint "${hashes}")
file(WRITE ${OUTPUT} "#include \"tools/pack/core/Cache.h\"

std::string_view pack::compilerFingerprint() {
    return \"${fingerprint}\";
}
")
