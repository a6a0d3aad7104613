// Precompiled toolkit headers for the editor shell.
#pragma once
#include <wx/wx.h>
#include <wx/xrc/xmlres.h>
#include <wx/filename.h>
#include <wx/dir.h>
#include <cstdint>
#include <memory>
#include <vector>
