// A club's money: balance, budgets, a sugar daddy, future income, rental,
// PLC, and the tables of its debts, buy-back clauses, next-sale shares and
// appearance money.
#pragma once

#include "application/panels/PartTable.h"

class ClubFinancePanel : public TablePage<ClubPanel, Club>
{
public:
    explicit ClubFinancePanel(wxWindow* parent);
    int GetSectionId() const override { return kSectionClubFinances; }
};
