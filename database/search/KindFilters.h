// The filters of the record kinds whose rules all come from the general
// families; each is built with every rule at its neutral setting.
#pragma once

#include "database/search/Filter.h"

class CityFilter : public Filter
{
public:
    CityFilter();
};

class CompetitionFilter : public Filter
{
public:
    CompetitionFilter();
};

class LanguageFilter : public Filter
{
public:
    LanguageFilter();
};

class AwardFilter : public Filter
{
public:
    AwardFilter();
};
