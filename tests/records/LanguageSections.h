// Reading and writing the language-file section of a language-bearing table.
#pragma once

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "records/MainFileBytes.h"

namespace record_tests
{
// Reads the table (which gives it its unique-id map), then the section of
// the language; true when both reads take every byte.
template <class Table>
bool ReadTableAndSection(Table& table, const Bytes& tableBytes, const Bytes& section, Language* language)
{
    Input tableInput(tableBytes);
    Input sectionInput(section);
    return table.Read(tableInput.in) && tableInput.Left() == 0 && table.ReadLanguageTexts(sectionInput.in, language) &&
           sectionInput.Left() == 0;
}

// The section of the language as the table writes it.
template <class Table>
Bytes WrittenSection(Table& table, Language* language)
{
    return Written([&](BufferedDataOutputStream& out) { return table.WriteLanguageTexts(out, language); });
}
}
