/*
 * Turns date keys into the texts the report pages share, and settles the handicap a page shows.
 * The keys are decimal numbers with the year in the highest places, so division and remainder take
 * them apart.
 */
#include "report/report_page.h"

#include <cstdio>

#include "text/decimal.h"

std::string date_text(DateKey key) {
    // For 20240305 the parts are 2024, 3 and 5, giving "2024-03-05". The ten characters fill the
    // array with no terminator, so the string is built from two pointers. Keys outside the range
    // go to snprintf.
    if (key >= 0 && key <= 99999999) {  // a year of four places: no printf
        char text[10];
        char* p = put_places<4>(text, static_cast<long>(key / 10000), true);
        *p++ = '-';
        p = put_places<2>(p, static_cast<long>(key / 100 % 100), true);
        *p++ = '-';
        p = put_places<2>(p, static_cast<long>(key % 100), true);
        return std::string(text, p);
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04lld-%02lld-%02lld", static_cast<long long>(key / 10000),
                  static_cast<long long>(key / 100 % 100), static_cast<long long>(key % 100));
    return buf;
}

std::string range_text(const ReportPage& page) {
    if (!page.range.since && !page.range.until) return {};
    return "(dates " + (page.range.since ? date_text(*page.range.since) : std::string("...")) + " to " +
           (page.range.until ? date_text(*page.range.until) : std::string("...")) + ")";
}

std::string month_text(DateKey key) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04lld-%02lld", static_cast<long long>(key / 100), static_cast<long long>(key % 100));
    return buf;
}

std::string year_text(DateKey key) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04lld", static_cast<long long>(key));
    return buf;
}

std::optional<std::int64_t> page_handicap(const ReportFigures& r, const ReportPage& page) {
    if (!page.handicap) return std::nullopt;
    // Two cases give nothing: the page asks for no handicap, or handicap_of has none to give.
    if (auto h = handicap_of(r, *page.handicap)) return *h;
    return std::nullopt;
}
