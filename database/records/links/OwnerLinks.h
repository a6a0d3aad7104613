// What an owner does when one of its link records attaches itself while
// resolving, or is taken away. Each owner class defines the functions of
// its own links in its own source file.
#pragma once

class DatabaseRecord;
class Person;
class Team;
class Club;
class Nation;
class Competition;
class Award;

class Loan;
class Confidence;
class FutureTransfer;
class Retirement;
class Ban;
class StartingInjury;
class ClubDebt;
class ClubHistory;
class AveragePoints;
class StadiumChange;
class CompetitionHistory;
class AwardHistory;
class InternationalFriendly;
class MonthlyInstallments;
class PersonLanguageLink;

namespace OwnerLinks
{
// Person (an ActualPerson; other persons ignore them).
void AttachLoan(Person* person, Loan* loan);
void AttachConfidence(Person* person, Confidence* confidence);
void AttachFutureTransfer(Person* person, FutureTransfer* transfer);
void AttachRetirement(Person* person, Retirement* retirement);
void AttachBan(Person* person, Ban* ban);
void AttachStartingInjury(Person* person, StartingInjury* injury);
void AttachPersonLanguage(Person* person, PersonLanguageLink* link);
// Clears whichever pointer or list entry of the person holds the link.
void DetachFromPerson(Person* person, DatabaseRecord* link);
void DetachFromPerson(Person* person, PersonLanguageLink* link);

// Team.
void AttachClubDebt(Team* team, ClubDebt* debt);
void AttachClubHistory(Team* team, ClubHistory* history);
void AttachAveragePoints(Team* team, AveragePoints* points);
void AttachStadiumChange(Team* team, StadiumChange* change);
void DetachFromTeam(Team* team, DatabaseRecord* link);

// Competition, award, nation, club.
void AttachCompetitionHistory(Competition* competition, CompetitionHistory* history);
void DetachFromCompetition(Competition* competition, DatabaseRecord* link);
void AttachAwardHistory(Award* award, AwardHistory* history);
void DetachFromAward(Award* award, DatabaseRecord* link);
void AttachInternationalFriendly(Nation* nation, InternationalFriendly* friendly);
void DetachFromNation(Nation* nation, DatabaseRecord* link);
void AttachInstallments(Club* club, MonthlyInstallments* installments);
void DetachFromClub(Club* club, DatabaseRecord* link);
}
