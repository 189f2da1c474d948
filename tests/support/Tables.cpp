#include "tests/support/Tables.h"

#include "engine/core/ByteWriter.h"
#include "engine/core/CCipher.h"
#include "engine/core/VXFile.h"

#include <algorithm>

namespace test {

namespace {

ByteWriter startTable(std::size_t rows) {
    ByteWriter writer;
    writer.writeUint64(0);
    writer.writeUint32J(rows);
    return writer;
}

template <typename Cell, typename Write>
void writeGrid(ByteWriter& writer, std::vector<std::vector<Cell>> grid, std::size_t rows, Write write) {
    std::size_t columns = 0;
    for (const auto& row : grid)
        columns = std::max(columns, row.size());
    writer.writeUint32J(columns);
    grid.resize(rows);
    for (auto& row : grid) {
        row.resize(columns);
        for (const Cell& cell : row)
            (writer.*write)(cell);
    }
}

} // namespace

rt::Bytes numericTable(const IntRows& ints, const TextRows& texts) {
    const std::size_t rows = std::max(ints.size(), texts.size());
    ByteWriter writer = startTable(rows);
    writeGrid(writer, ints, rows, &ByteWriter::writeSint32J);
    writeGrid(writer, texts, rows, &ByteWriter::writeStringJ);
    return sealTable(writer.take());
}

rt::Bytes stringList(const std::vector<std::string>& entries) {
    ByteWriter writer = startTable(entries.size());
    for (const std::string& entry : entries)
        writer.writeStringJ(entry);
    return sealTable(writer.take());
}

rt::Bytes sealTable(rt::Bytes plain) {
    CCipher::Encrypt(plain);
    ByteWriter writer;
    writer.writeBuff(plain);
    writer.writeUint32(VXFile::crc32(plain));
    return writer.take();
}

} // namespace test
