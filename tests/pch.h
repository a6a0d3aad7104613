// Precompiled for the tests of the core: the toolkit's base, the test
// framework and the database with every record table.
#pragma once
#include "database/pch.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include "database/Database.h"
#include "database/RecordTables.h"
