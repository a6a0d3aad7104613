// Progress of long database operations; the editor's progress dialog
// implements it.
#pragma once

#include <wx/string.h>

class DatabaseProgress
{
public:
    virtual ~DatabaseProgress() = default;
    virtual void SetMessage(const wxString& text) = 0;
    virtual void SetStageCount(int n) = 0;
    virtual void SetStage(int i) = 0;
    virtual void StageDone() = 0;
    virtual void SetItemCount(int n) = 0;
    virtual void SetItem(int i) = 0;
    virtual void NextItem() = 0;
};
