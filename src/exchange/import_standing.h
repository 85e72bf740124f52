#pragma once
// The pins standing after each ball of an imported row: the columns s1_1 ..
// s10_3 beside the ball columns f1_1 .. f10_3, each the pins left standing
// after that ball (ascending, space apart: "7 10"), "0" when no pin stands,
// empty when not recorded.
#include <string>
#include <vector>

#include "exchange/columns.h"
#include "exchange/import_rows.h"
#include "pins/pin_set.h"

// A standing field's text for the pins left standing.
std::string standing_text(PinSet standing);

// The standing fields of a row (by ball column, trimmed; empty: not given)
// for game g, whose entries hold the row's counts already. A row with none
// is left as it is. Otherwise every ball thrown needs its standing pins, a
// subset of those standing before it, as many fewer as the ball's count says;
// a ball not thrown has none. Then g holds the leaves, and each first ball's
// split mark is what the leave says. False with the reasons.
bool read_standing(const std::string (&fields)[kBallColumns], ImportedGame& g, int line,
                   std::vector<ImportError>& errors);
