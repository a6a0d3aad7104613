// The page of a language: its name, influence, difficulty and nation.
#pragma once

#include "application/panels/DatabaseRecordPanel.h"
#include "database/records/texts/Language.h"

class LanguagePanel : public RecordPage<Language, kKindLanguage>
{
public:
    explicit LanguagePanel(wxWindow* parent);
    int GetSectionId() const override { return kSectionLanguageDetails; }
};
