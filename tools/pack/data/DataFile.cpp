/*
 * Lays out tables and string lists as bytes, then enciphers them and adds a checksum in a last
 * step that both share.
 */
#include "tools/pack/data/DataFile.h"

#include "engine/core/ByteWriter.h"
#include "engine/core/CCipher.h"

#include <zlib.h>

namespace pack {

namespace {

// The game skips these eight bytes.
constexpr std::string_view signature = "TARNDAT1";

// The signature is enciphered with the rest of the body. The checksum comes last, in the clear,
// and covers the enciphered bytes, so it can be checked before deciphering.
Bytes seal(ByteWriter& body) {
    Bytes stored = body.take();
    CCipher::Encrypt(stored);
    ByteWriter file;
    file.writeBuff(stored);
    file.writeUint32(crc32_z(0, stored.data(), stored.size()));
    return file.take();
}

} // namespace

bool isStringListName(std::string_view name) {
    // Case counts, position does not: itemStrings matches, STRINGS does not.
    return name.find("string") != name.npos || name.find("String") != name.npos;
}

fs::path dataFilePath(std::string_view name) {
    return fs::path("res/Data") / (std::string(name) + ".dat");
}

Bytes encodeTable(const Grids& grids) {
    ByteWriter body;
    body.writeBuff(asBytes(signature));
    body.writeSint32J(grids.rows);
    body.writeSint32J(grids.intColumns);
    // Row by row: with 3 columns, row 1 begins at the fourth number.
    for (const std::int32_t number : grids.numbers)
        body.writeSint32J(number);
    body.writeSint32J(grids.textColumns);
    for (const std::string& text : grids.texts)
        body.writeStringJ(text);
    return seal(body);
}

Bytes encodeStringList(const std::vector<std::string>& texts) {
    ByteWriter body;
    body.writeBuff(asBytes(signature));
    body.writeUint32J(texts.size());
    for (const std::string& text : texts)
        body.writeStringJ(text);
    return seal(body);
}

} // namespace pack
