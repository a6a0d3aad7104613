// Precompiled toolkit headers for the core.
#pragma once
#include <wx/defs.h>
#include <wx/string.h>
#include <wx/stream.h>
#include <wx/wfstream.h>
#include <wx/mstream.h>
#include <wx/filename.h>
#include <wx/datetime.h>
#include <wx/intl.h>
#include <cstdint>
#include <vector>
#include <memory>
#include <unordered_map>
