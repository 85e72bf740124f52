// A week sheet brought into a league: taken whole or refused whole. Refused,
// the league is as it was and every reason names a line of the sheet (0
// for the sheet as a whole), in order. Taken, the league is one its file
// reader takes, its weeks in order, every week before the sheet's kept as
// it was; and the sheet the league then exports, brought into the league
// as it was, gives the same league file.
#include <cstdint>
#include <string>
#include <string_view>

#include "exchange/league_sheet.h"
#include "files/league_file.h"
#include "fuzz_support.h"

namespace {

// Two teams of four and one of three (place 4 free), three games, 90 % of
// 220, a week bowled already.
const char* const kLeague =
    "KEGWISE LEAGUE 1\nNAME\tFuzz\nTEAM_SIZE\t4\nGAMES\t3\nHANDICAP\t220:90\nHANDICAP_CAP\tNONE\nABSENT\t10\n"
    "VACANCY\t120\nPOINTS\t1:1\nTIES\tSPLIT\nMATCH_POINTS\tNONE\nESTABLISH\t9\n"
    "TEAM\t1\tPin Pals\nBOWLER\t1\t1\tAlice\t\t187\t0\t0\nBOWLER\t1\t2\tBert\t\t164\t0\t0\n"
    "BOWLER\t1\t3\tCora\t\t\t12\t1815\nBOWLER\t1\t4\tDan\t\t128\t0\t0\n"
    "TEAM\t2\tSplit Happens\nBOWLER\t2\t1\tEve\t\t203\t0\t0\nBOWLER\t2\t2\tFinn\t\t176\t0\t0\n"
    "BOWLER\t2\t3\tGus\t\t142\t0\t0\nBOWLER\t2\t4\tHal\t\t119\t0\t0\n"
    "TEAM\t3\tGutter Gang\nBOWLER\t3\t1\tIvy\t\t160\t0\t0\nBOWLER\t3\t2\tJack\t\t150\t0\t0\n"
    "BOWLER\t3\t3\tKim\t\t170\t0\t0\n"
    "WEEK\t2\t2027-01-12\nMATCH\t1\t2\t1\nPLACE\t1\t1\tPRESENT\tAlice\nSCORE\t1\t1\t1\t200\n"
    "PLACE\t2\t4\tABSENT\tHal\nEND\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 18) return 0;
    const std::string_view sheet(reinterpret_cast<const char*>(data), size);
    League before;
    LeagueFileError error;
    FUZZ_CHECK(parse_league(kLeague, before, error));
    const std::string file = format_league(before);

    League league = before;
    std::vector<ImportError> errors;
    if (!import_league_sheet(sheet, league, errors)) {
        FUZZ_CHECK(!errors.empty());
        std::size_t lines = 1;
        for (char c : sheet) lines += c == '\n' || c == '\r';
        for (std::size_t k = 0; k < errors.size(); ++k) {
            FUZZ_CHECK(errors[k].line >= 0 && static_cast<std::size_t>(errors[k].line) <= lines + 1);
            FUZZ_CHECK(!errors[k].reason.empty());
            FUZZ_CHECK(k == 0 || errors[k].line >= errors[k - 1].line);
        }
        FUZZ_CHECK(format_league(league) == file);
        return 0;
    }
    FUZZ_CHECK(errors.empty());
    const std::string taken = format_league(league);
    League read;
    FUZZ_CHECK(parse_league(taken, read, error));
    FUZZ_CHECK(format_league(read) == taken);
    FUZZ_CHECK(league.weeks.size() > before.weeks.size());
    for (std::size_t k = 1; k < league.weeks.size(); ++k) FUZZ_CHECK(league.weeks[k - 1].number < league.weeks[k].number);
    bool kept = false;
    for (const LeagueWeek& w : league.weeks)
        kept = kept || (w.number == 2 && w.places.size() == 8 && w.places[0].games[0].score == 200);
    FUZZ_CHECK(kept);

    // The league's own sheet, less the week it had, brought into it again.
    std::string own = league_sheet_csv(league);
    const std::size_t first = own.find("\r\n2,2027-01-12,");
    FUZZ_CHECK(first != std::string::npos);
    std::size_t end = first + 2;
    while (own.compare(end, 13, "2,2027-01-12,") == 0) end = own.find("\r\n", end) + 2;
    own.erase(first + 2, end - first - 2);
    League again = before;
    FUZZ_CHECK(import_league_sheet(own, again, errors));
    FUZZ_CHECK(format_league(again) == taken);
    return 0;
}
