// Files before this version keep the texts of stage names and injuries in
// the main file as well; readers skip them past, writers never write them.
#pragma once

#include <cstdint>

constexpr uint16_t kTextsInLanguageFileVersion = 1042;
