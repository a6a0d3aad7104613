// The page of a media source: its names, web address, type, period, and the
// scope of its coverage with the area that scope refers to.
#pragma once

#include "application/panels/DatabaseRecordPanel.h"
#include "database/records/texts/MediaSource.h"

class MediaSourcePanel : public RecordPage<MediaSource, kKindMediaSource>
{
public:
    explicit MediaSourcePanel(wxWindow* parent);
    int GetSectionId() const override { return kSectionMediaSourceDetails; }
};
