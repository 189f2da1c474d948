#pragma once

#include "runtime/Bytes.h"

#include <string>

namespace test {

using IntRows = std::vector<std::vector<int>>;
using TextRows = std::vector<std::vector<std::string>>;

// The bytes of a .dat file. Short rows are filled up with zeros and empty texts.
rt::Bytes numericTable(const IntRows& ints, const TextRows& texts = {});
rt::Bytes stringList(const std::vector<std::string>& entries);

// Enciphers a plain table and appends its CRC.
rt::Bytes sealTable(rt::Bytes plain);

} // namespace test
