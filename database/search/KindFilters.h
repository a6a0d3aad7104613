// The filters of the record kinds; each is built with every rule at its
// neutral setting.
#pragma once

#include "database/search/Filter.h"

class ClubFilter : public Filter
{
public:
    ClubFilter();
};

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

class StadiumFilter : public Filter
{
public:
    StadiumFilter();
};

class InjuryFilter : public Filter
{
public:
    InjuryFilter();
};

class MediaSourceFilter : public Filter
{
public:
    MediaSourceFilter();
};

class NationFilter : public Filter
{
public:
    NationFilter();
};

class PersonFilter : public Filter
{
public:
    PersonFilter();
};
