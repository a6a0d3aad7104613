// Precompiled for the window tests: the toolkit, the test framework, the
// database with every record table and the window-test support.
#pragma once
#include "application/pch.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include "database/Database.h"
#include "database/RecordTables.h"
#include "gui/support/WindowTest.h"
