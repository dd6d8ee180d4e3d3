#pragma once
// What the campaign's balance must show, checked on every run of the table (make balance fails
// naming the level that breaks one):
//   - every level in every mode won in at least 80 % of the seeds at full budget;
//   - from level 4, Hard's margin above Normal's and Nightmate's above Hard's by at least the
//     larger spread of the two (and by one budget step when both spreads are nil): the modes
//     differ by more than the seeds do;
//   - Normal's margin never more than 0.1 below the level before's (from level 4), about 0.35
//     at level 4 and about 0.8 at the last level (within 0.1);
//   - the purse 15 to 35 % of the battle's income, in Normal.
// Only the rows the run measured are checked: a run of a few levels checks those.
#include <string>
#include <vector>

#include "tools/bot/campaign.h"

// One sentence for each claim broken, naming the level and mode; empty when all hold.
std::vector<std::string> BrokenBalanceClaims(const std::vector<CampaignRow>& rows, int lastLevel);
