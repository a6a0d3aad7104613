/*
 * Tests Contract reading and writing across file versions and both container kinds, its clause
 * rules, and the ContractList and ClauseArray containers. The byte images come from the
 * ContractBytes and ContractListBytes fixtures, and each read test also checks truncation and
 * constant checking through the shared helpers. MakeList and Shape build and print lists of
 * contracts. Each contract holds a club or nation pointer from StandIn and a squad number equal to
 * its index, so list edits can be read from the printed squad numbers.
 */
#include "database/Database.h"
#include "database/records/people/Contract.h"
#include "records/people/RoleFixtures.h"

#include <gtest/gtest.h>

#include <memory>

using namespace people_tests;
using record_tests::Input;

namespace
{
TEST(Contract, ReadsBothSidesOfTheGateForBothKindsAndWritesTheNewestLayout)
{
    // Kinds 0 and 1 are club and nation contracts, and 255 is also accepted. Versions 1039 and
    // 1040 fall on either side of a layout change, and the current version is included too.
    for (uint8_t kind : {uint8_t(0), uint8_t(1), uint8_t(255)})
        for (uint16_t version : {uint16_t(1039), uint16_t(1040), kCurrentFileVersion})
        {
            SCOPED_TRACE(testing::Message() << "kind " << int(kind) << " version " << version);
            const Fixture f = ContractBytes(version, kind, {{0, 300000}, {3, -5}});
            Contract contract;
            Input input(f.bytes(), version);
            ASSERT_TRUE(contract.Read(input.in));
            EXPECT_EQ(input.Left(), 0u);
            EXPECT_TRUE(contract.IsFullTime());
            EXPECT_EQ(contract.GetAppearanceBonus(), 500u);
            EXPECT_EQ(contract.GetGoalBonus(), 1000u);
            EXPECT_EQ(contract.GetFlags(), 0x81);
            EXPECT_EQ(contract.GetKind(), kind);
            EXPECT_EQ(contract.GetWage(), 25000u);
            EXPECT_EQ(contract.GetDateExpires().GetYear(), 2009);
            EXPECT_EQ(contract.GetDateStarted().GetDay(), 30);
            EXPECT_EQ(contract.GetSquadNumber(), 9);
            EXPECT_EQ(contract.GetClause(kClauseMinimumFee), 300000);
            EXPECT_EQ(contract.GetClause(kClauseYearlyWageIncrease), -5);
            // A clause type absent from a non-empty clause array reads as -1.
            EXPECT_EQ(contract.GetClause(kClauseRelegationReleaseFee), -1);
            // Whatever version was read, Write produces the current layout with the same clauses.
            EXPECT_EQ(WrittenPart(contract), ContractBytes(kCurrentFileVersion, kind, {{0, 300000}, {3, -5}}).bytes());
            ExpectEveryTruncationFails(f.bytes(), version, Reader<Contract>());
            // Each constant the fixture records must be checked on read.
            ExpectEveryConstantChecked(f, version, Reader<Contract>());
        }
}

// Both the club and nation kinds must reject the other kind's marker bytes.
TEST(Contract, TheKindDecidesTheMarkerBytes)
{
    // A club contract carrying a nation contract's markers fails, and the
    // other way round.
    for (uint8_t kind : {uint8_t(0), uint8_t(1)})
    {
        SCOPED_TRACE(int(kind));
        Bytes stored = ContractBytes(kCurrentFileVersion, kind).bytes();
        // The first marker follows the expiry date.
        const size_t markerAt = 48;
        // Each kind gets the other kind's marker value at that offset: 2 when the kind is 1, and
        // 255 when the kind is 0.
        stored[markerAt] = kind == 1 ? 2 : 255;
        Contract contract;
        Input input(stored);
        EXPECT_FALSE(contract.Read(input.in));
    }
}

TEST(Contract, AnEmptyClauseArrayLoadsAsNone)
{
    Contract contract;
    Input input(ContractBytes(kCurrentFileVersion, 0).bytes());
    ASSERT_TRUE(contract.Read(input.in));
    // With no clauses stored, the contract holds no clause array at all, and GetClause then
    // returns 0 instead of the -1 returned for a missing type in a non-empty array.
    EXPECT_EQ(contract.GetClauses(), nullptr);
    EXPECT_EQ(contract.GetClause(kClauseMinimumFee), 0);
    EXPECT_EQ(WrittenPart(contract), ContractBytes(kCurrentFileVersion, 0).bytes());
}

TEST(Contract, InitSetsUpANewContract)
{
    Person* person = StandIn<Person>(0);
    Contract contract;
    contract.SetWage(5);
    contract.SetClause(kClauseMinimumFee, 10);
    // Init discards the earlier wage and clause and starts a part-time contract with no container.
    // Its contract type is 4, its flags are 1, its squad number is 255 and its expiry date is
    // empty.
    contract.Init(person, 1);
    EXPECT_EQ(contract.GetContractType(), 4);
    EXPECT_FALSE(contract.IsFullTime());
    EXPECT_EQ(contract.GetFlags(), 1);
    EXPECT_EQ(contract.GetPerson(), person);
    EXPECT_EQ(contract.GetKind(), kContractNone);
    EXPECT_EQ(contract.GetClub(), nullptr);
    EXPECT_EQ(contract.GetWage(), 0u);
    EXPECT_EQ(contract.GetClauses(), nullptr);
    EXPECT_EQ(contract.GetSquadNumber(), 255);
    EXPECT_TRUE(contract.GetDateExpires().IsEmpty());
    contract.SetFullTime(true);
    // Becoming full-time moves the contract type from 4 to 1.
    EXPECT_EQ(contract.GetContractType(), 1);
}

TEST(Contract, ContainerSetsTheKindAndFlagsKeepOtherBits)
{
    Contract contract;
    Club* club = StandIn<Club>(0);
    Nation* nation = StandIn<Nation>(1);
    contract.SetContainer(club);
    EXPECT_EQ(contract.GetKind(), kContractClub);
    EXPECT_EQ(contract.GetClub(), club);
    EXPECT_EQ(contract.GetNation(), nullptr);
    contract.SetContainer(nation);
    EXPECT_EQ(contract.GetKind(), kContractNation);
    EXPECT_EQ(contract.GetClub(), nullptr);
    EXPECT_EQ(contract.GetNation(), nation);
    // A null container clears the kind back to kContractNone.
    contract.SetContainer(static_cast<Club*>(nullptr));
    EXPECT_EQ(contract.GetKind(), kContractNone);

    Input input(ContractBytes(kCurrentFileVersion, 0).bytes());
    ASSERT_TRUE(contract.Read(input.in));
    // The co-owned state is bit 0x01 of the flags. Changing it leaves the stored 0x80 bit in
    // place.
    contract.SetCoownedFlag(false);
    EXPECT_EQ(contract.GetFlags(), 0x80);
    contract.SetCoownedFlag(true);
    EXPECT_EQ(contract.GetFlags(), 0x81);
    EXPECT_TRUE(contract.IsCoowned());
}

TEST(Contract, ClauseRules)
{
    struct Step
    {
        uint8_t type;
        int32_t value;
        std::vector<ClauseBytes> after;
    };
    // Each case reads a contract with the clauses in before, applies one SetClause, and expects
    // the written clauses to equal after. Clause types 3 to 5 are percentages and type 1 is money.
    const struct
    {
        const char* name;
        std::vector<ClauseBytes> before;
        Step step;
    } cases[] = {
        {"same value changes nothing", {{0, 5}, {0, 7}}, {0, 5, {{0, 5}, {0, 7}}}},
        {"a new value replaces the last of the type", {{0, 5}, {1, 2}, {0, 7}}, {0, 9, {{0, 5}, {1, 2}, {0, 9}}}},
        {"a negative value removes the last of the type", {{0, 5}, {1, 2}, {0, 7}}, {0, -1, {{0, 5}, {1, 2}}}},
        {"a missing clause set negative adds nothing", {{1, 2}}, {0, -1, {{1, 2}}}},
        {"a missing clause is appended", {{1, 2}}, {2, 0, {{1, 2}, {2, 0}}}},
        {"a percentage keeps its low byte", {}, {4, 0x10C, {{4, 12}}}},
        {"a percentage byte above 127 is negative and adds nothing", {}, {5, 0xF4, {}}},
        {"a percentage byte of 255 is -1 and removes", {{3, 4}}, {3, 255, {}}},
        {"a money clause takes the whole value", {}, {1, 0x12345678, {{1, 0x12345678}}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Contract contract;
        Input input(ContractBytes(kCurrentFileVersion, 0, c.before).bytes());
        ASSERT_TRUE(contract.Read(input.in));
        // SetClause reports success in every case, including the ones that change nothing.
        EXPECT_TRUE(contract.SetClause(c.step.type, c.step.value));
        EXPECT_EQ(WrittenPart(contract), ContractBytes(kCurrentFileVersion, 0, c.step.after).bytes());
    }
}

// A ClauseArray holds at most 255 clauses.
TEST(Contract, AClauseArrayRefusesThe256thClause)
{
    ClauseArray clauses;
    for (int i = 0; i < 255; ++i)
        ASSERT_TRUE(clauses.Add(new Clause(0, i)));
    // A new clause type cannot be added once 255 are held, and the array stays unchanged.
    EXPECT_FALSE(clauses.SetClause(1, 7));
    EXPECT_EQ(clauses.GetCount(), 255u);
    EXPECT_EQ(clauses.GetClause(1), -1);
    // Changing a clause it holds still works.
    EXPECT_TRUE(clauses.SetClause(0, 1000));
    // GetClause returns the first clause of type 0, still 0, while SetClause changed the last one,
    // at index 254.
    EXPECT_EQ(clauses.GetClause(0), 0);
    EXPECT_EQ(clauses.GetAt(254)->GetValue(), 1000);
}

// Contracts with stand-in containers: 'c' a club contract of club n, 'n' a
// nation contract.
std::unique_ptr<ContractList> MakeList(const std::string& shape)
{
    std::unique_ptr<ContractList> list(new ContractList());
    // Characters are read in pairs, a kind letter and a digit. A trailing odd character is
    // ignored.
    for (size_t i = 0; i + 1 < shape.size(); i += 2)
    {
        Contract* contract = new Contract();
        if (shape[i] == 'c')
            contract->SetContainer(StandIn<Club>(shape[i + 1] - '0'));
        else
            contract->SetContainer(StandIn<Nation>(shape[i + 1] - '0'));
        contract->SetCoownedFlag(true);
        // The squad number records the pair index, so Shape shows which contracts remain and in
        // what order.
        contract->SetSquadNumber(static_cast<uint8_t>(i / 2));
        list->Add(contract);
    }
    return list;
}

std::string Shape(const ContractList& list)
{
    std::string shape;
    for (Contract* contract : list)
        shape += std::to_string(contract->GetSquadNumber()) + (contract->IsCoowned() ? "*" : "") + " ";
    return shape;
}

TEST(ContractList, FindsAndRemovesContracts)
{
    Club* one = StandIn<Club>(1);
    Club* two = StandIn<Club>(2);
    // Order is club 1, nation, club 2, club 1, nation, at squad numbers 0 to 4.
    std::unique_ptr<ContractList> list = MakeList("c1n0c2c1n0");
    // Lookups return the first match in list order, so the earlier of the two club 1 contracts is
    // found.
    EXPECT_EQ(list->FindClubContract(one)->GetSquadNumber(), 0);
    EXPECT_EQ(list->FindClubContract(two)->GetSquadNumber(), 2);
    EXPECT_EQ(list->FindClubContract(StandIn<Club>(3)), nullptr);
    EXPECT_EQ(list->FindNationContract()->GetSquadNumber(), 1);
    // Finding another club returns the first club contract whose club differs from the one given.
    EXPECT_EQ(list->FindOtherClubContract(one)->GetSquadNumber(), 2);
    EXPECT_EQ(list->FindOtherClubContract(two)->GetSquadNumber(), 0);

    // Only the first club 1 contract, squad 0, is removed. The one at squad 3 stays.
    list->RemoveClubContract(one);
    EXPECT_EQ(Shape(*list), "1* 2* 3* 4* ");
    list->RemoveNationContract();
    EXPECT_EQ(Shape(*list), "2* 3* 4* ");
    // Removing a club with no contract leaves the list unchanged.
    list->RemoveClubContract(StandIn<Club>(3));
    EXPECT_EQ(Shape(*list), "2* 3* 4* ");
}

TEST(ContractList, KeepOnlyClubContract)
{
    std::unique_ptr<ContractList> list = MakeList("c1n0c2c1c3");
    // The two club 1 contracts (squads 0 and 3) stay but lose their co-owned flag. The nation
    // contract (squad 1) stays co-owned, and the club 2 and club 3 contracts are removed.
    list->KeepOnlyClubContract(StandIn<Club>(1));
    EXPECT_EQ(Shape(*list), "0 1* 3 ");
    EXPECT_EQ(list->FindOtherClubContract(StandIn<Club>(1)), nullptr);
}

TEST(ContractList, StoresACheckedZeroBeforeEachContract)
{
    const Fixture f = ContractListBytes({ContractBytes(kCurrentFileVersion, 0), ContractBytes(kCurrentFileVersion, 1)});
    ContractList list;
    Input input(f.bytes());
    ASSERT_TRUE(list.Read(input.in));
    EXPECT_EQ(input.Left(), 0u);
    ASSERT_EQ(list.GetCount(), 2u);
    EXPECT_EQ(list.GetAt(size_t(1))->GetKind(), kContractNation);
    EXPECT_EQ(WrittenPart(list), f.bytes());
    // The helpers cut the list bytes at each length and alter each recorded constant, expecting
    // Read to fail every time.
    ExpectEveryTruncationFails(f.bytes(), kCurrentFileVersion, Reader<ContractList>());
    ExpectEveryConstantChecked(f, kCurrentFileVersion, Reader<ContractList>());

    ContractList full;
    // A ContractList also caps its size at 255 contracts.
    for (int i = 0; i < 255; ++i)
        ASSERT_TRUE(full.Add(new Contract()));
    Contract extra;
    // The 256th Add returns false, and the count stays at 255.
    EXPECT_FALSE(full.Add(&extra));
    EXPECT_EQ(full.GetCount(), 255u);
}
}
