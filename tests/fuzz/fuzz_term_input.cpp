// The terminal input decoder: the bytes decoded whole give the same events as
// the same bytes arriving in pieces; every decoding step makes progress and
// gives real keys; the start-up query answers come out of the keys typed
// around them, the keys staying as they were typed.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "platform/terminal/term_input.h"

namespace {

// An xterm's terminfo entry, as far as the key table reads it.
const char* xterm_capability(const char* name) {
    static const struct {
        const char* name;
        const char* value;
    } caps[] = {
        {"kf1", "\x1bOP"},       {"kf2", "\x1bOQ"},       {"kf3", "\x1bOR"},       {"kf4", "\x1bOS"},
        {"kf5", "\x1b[15~"},     {"kf6", "\x1b[17~"},     {"kf7", "\x1b[18~"},     {"kf8", "\x1b[19~"},
        {"kf9", "\x1b[20~"},     {"kf10", "\x1b[21~"},    {"kf13", "\x1b[1;2P"},   {"kf22", "\x1b[21;2~"},
        {"kcuu1", "\x1bOA"},     {"kcud1", "\x1bOB"},     {"kcub1", "\x1bOD"},     {"kcuf1", "\x1bOC"},
        {"khome", "\x1bOH"},     {"kend", "\x1bOF"},      {"kich1", "\x1b[2~"},    {"kdch1", "\x1b[3~"},
        {"kpp", "\x1b[5~"},      {"knp", "\x1b[6~"},      {"kri", "\x1b[1;2A"},    {"kind", "\x1b[1;2B"},
        {"kLFT", "\x1b[1;2D"},   {"kRIT", "\x1b[1;2C"},   {"kbs", "\x7f"},
    };
    for (const auto& c : caps)
        if (std::strcmp(c.name, name) == 0) return c.value;
    return nullptr;
}

void check_events(const std::vector<TermKeyEvent>& events) {
    for (const TermKeyEvent& e : events) {
        FUZZ_CHECK((e.mods & ~7) == 0);
        if (!e.is_key) continue;
        const int k = static_cast<int>(e.key);
        FUZZ_CHECK((k >= 1 && k <= 10) || (k >= 21 && k <= 30));
    }
}

std::vector<TermKeyEvent> decode_all(std::string bytes, const TermKeyTable& table, KeyboardLayout layout) {
    std::vector<TermKeyEvent> events = decode_term_input(bytes, table, layout, false);
    std::vector<TermKeyEvent> rest = decode_term_input(bytes, table, layout, true);
    FUZZ_CHECK(bytes.empty());  // after a pause nothing waits
    events.insert(events.end(), rest.begin(), rest.end());
    return events;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2 || size > 4096) return 0;
    static const TermKeyTable tables[2] = {build_key_table(xterm_capability, false),
                                           build_key_table(xterm_capability, true)};
    const TermKeyTable& table = tables[data[0] & 1];
    const KeyboardLayout layout = data[0] & 2 ? KeyboardLayout::Jis : KeyboardLayout::Us;
    const std::size_t step = 1 + data[1] % 7;  // the length of the pieces
    const std::string input(reinterpret_cast<const char*>(data) + 2, size - 2);

    // One key at a time: progress at every step.
    for (std::size_t at = 0; at < input.size();) {
        const DecodeResult r = decode_term_key(std::string_view(input).substr(at), table, layout, true);
        FUZZ_CHECK(r.status == DecodeStatus::Done);
        FUZZ_CHECK(r.used >= 1 && r.used <= input.size() - at);
        check_events(r.events);
        at += r.used;
    }
    // Whole, and in pieces.
    const std::vector<TermKeyEvent> whole = decode_all(input, table, layout);
    check_events(whole);
    std::string pending;
    std::vector<TermKeyEvent> pieces;
    for (std::size_t at = 0; at < input.size(); at += step) {
        pending += input.substr(at, step);
        std::vector<TermKeyEvent> got = decode_term_input(pending, table, layout, false);
        pieces.insert(pieces.end(), got.begin(), got.end());
    }
    std::vector<TermKeyEvent> rest = decode_term_input(pending, table, layout, true);
    pieces.insert(pieces.end(), rest.begin(), rest.end());
    FUZZ_CHECK(pieces == whole);

    // The answers to the start-up queries among keys typed without ESC.
    std::string typed;
    for (char c : input)
        if (c != '\x1b') typed += c;
    const std::size_t cut = typed.empty() ? 0 : data[1] % (typed.size() + 1);
    const int col = 1 + data[0] % 80;
    std::string mixed = typed.substr(0, cut) + "\x1b[?7u" + "\x1b[2;" + std::to_string(col) + "R" + typed.substr(cut) +
                        "\x1b[?62;22c";
    TermProbeReplies replies;
    take_probe_replies(mixed, 2, replies);
    FUZZ_CHECK(replies.kitty && replies.attributes && replies.cursor_col == col);
    FUZZ_CHECK(mixed == typed);
    // Whatever comes, taking the answers out only takes bytes away.
    std::string any = input;
    TermProbeReplies ignored;
    take_probe_replies(any, 2, ignored);
    FUZZ_CHECK(any.size() <= input.size());
    return 0;
}
