// A club's money block, stored inside the club's record.
#pragma once

#include <cstdint>

#include "database/Dates.h"
#include "database/PoolAllocator.h"
#include "database/PoolSizes.h"
#include "database/Streamable.h"

class DataArchive;

// First versions with the two zero checks and with the carried values.
constexpr uint16_t kClubFinanceFirstCheckVersion = 1038;
constexpr uint16_t kClubFinanceSecondCheckVersion = 1047;
constexpr uint16_t kClubFinanceCarriedVersion = 1058;

class ClubFinance : public Streamable
{
    GS_POOLED(ClubFinance)

public:
    ClubFinance() = default;

    bool Read(BufferedDataInputStream& in) override;
    bool Write(BufferedDataOutputStream& out) override;
    bool Serialize(DataArchive& archive);

    int32_t GetBalance() const { return balance; }
    void SetBalance(int32_t value) { balance = value; }
    bool GetSugarDaddy() const { return sugarDaddy; }
    void SetSugarDaddy(bool value) { sugarDaddy = value; }
    int32_t GetFutureIncome() const { return futureIncome; }
    void SetFutureIncome(int32_t value) { futureIncome = value; }
    const ShortDate& GetFutureIncomeEndDate() const { return futureIncomeEndDate; }
    void SetFutureIncomeEndDate(const ShortDate& date) { futureIncomeEndDate.Set(date); }
    int32_t GetStadiumRental() const { return stadiumRental; }
    void SetStadiumRental(int32_t value) { stadiumRental = value; }

    int32_t balance = 0;
    bool sugarDaddy = false;
    int32_t futureIncome = 0;
    ShortDate futureIncomeEndDate;
    int32_t stadiumRental = 0;
    // Carried as read: a float kept as its bits, and a u16.
    uint32_t float1 = 0;
    uint16_t word1 = 0;
};
GS_DECLARE_POOL(ClubFinance, kClubFinancePoolBlocks)

// The club's 18-byte check blocks: every byte must be 0.
bool ReadZeroBlock(BufferedDataInputStream& in);
bool WriteZeroBlock(BufferedDataOutputStream& out);
