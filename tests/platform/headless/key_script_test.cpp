/*
 * Checks that a key script becomes the expected list of key events, or is refused with a message
 * saying why. Good scripts go through parse_key_script, and describe flattens the resulting events
 * into one line of text, so a case is a pair of strings and a mismatch is readable. For bad
 * scripts only a part of the message has to match, and the caller's event list must end up empty.
 */
#include "platform/headless/key_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The events of a script written as "byte/mods" for bytes ("byte/mods/kN"
// with the key number N), "K<n>/mods" for
// special keys and "idle", separated by spaces.
std::string describe(const std::vector<KeyEvent>& events) {
    std::string out;
    for (const KeyEvent& e : events) {
        if (!out.empty()) out += ' ';
        switch (e.kind) {
        case KeyEvent::Kind::Idle: out += "idle"; break;
        case KeyEvent::Kind::Key: out += "K" + std::to_string(static_cast<int>(e.key)) + "/" + std::to_string(e.mods); break;
        case KeyEvent::Kind::Bytes:
            // The bytes of one event are joined by commas and share one mods value, so the two
            // Shift-JIS bytes of あ give "130,160/0", which cannot be confused with two events,
            // "130/0 160/0".
            for (int i = 0; i < e.count; ++i) out += (i ? "," : "") + std::to_string(e.bytes[i]);
            out += "/" + std::to_string(e.mods);
            if (e.key_number != kKeyUnknown) out += "/k" + std::to_string(e.key_number);
            break;
        }
    }
    return out;
}

// The mods value is a sum of bits: S- adds 1, C- adds 2 and G- adds 4, so {c-g-s-down} gives 2 + 4
// + 1 = 7. Line breaks in the script make no event; only {RET} gives byte 13.
TEST(KeyScript, TypesAsTheJisKeyboard) {
    struct Case {
        const char* script;
        const char* events;
    } cases[] = {
        {"a", "97/0"},
        {"A", "65/1"},
        {"4", "52/0/k70"},                    // the ten-key 4
        {"{S-4}", "52/1/k70"},                // SHIFT with the ten-key 4
        {"$&'()", "36/1/k4 38/1/k6 39/1/k7 40/1/k8 41/1/k9"},  // SHIFT with the digit row
        {"{S-$}{S-'}", "36/1/k4 39/1/k7"},
        {"!", "33/1/k1"},
        {"_", "95/1"},
        {"*+-/=,.", "42/0/k69 43/0/k73 45/0/k64 47/0/k65 61/0/k77 44/0/k79 46/0/k80"},
        {"<>?\"", "60/1 62/1 63/1 34/1/k2"},
        {" ", "32/0"},
        {"\t", "9/0"},
        {"ab\ncd\r\n", "97/0 98/0 99/0 100/0"},
        {"あ", "130,160/0"},
        {"ｱ", "177/0"},
        {"①", "135,64/0"},
        {"〜¥", "129,96/0 92/0"},  // other Unicode forms of Shift-JIS characters
        {"{ESC}{RET}{BS}{TAB}{SPC}", "27/0 13/0 8/0 9/0 32/0"},
        {"{LBRACE}{RBRACE}", "123/0 125/0"},
        {"{F1}{F10}{S-F1}", "K1/0 K10/0 K1/1"},
        {"{UP}{DOWN}{LEFT}{RIGHT}", "K25/0 K28/0 K26/0 K27/0"},
        {"{ROLLUP}{ROLLDOWN}{INS}{DEL}{HOME}{HELP}", "K21/0 K22/0 K23/0 K24/0 K29/0 K30/0"},
        {"{S-LEFT}{C-UP}{G-UP}{S-C-UP}{c-g-s-down}", "K26/1 K25/2 K25/4 K25/3 K28/7"},
        {"{BYTE:7f}{BYTE:00}", "127/0 0/0"},
        {"{IDLE}x", "idle 120/0"},
        {"", ""},
    };
    for (const Case& c : cases) {
        std::vector<KeyEvent> events;
        std::string error;
        ASSERT_TRUE(parse_key_script(c.script, events, error)) << c.script << ": " << error;
        EXPECT_EQ(describe(events), c.events) << "script: " << c.script;
    }
}

TEST(KeyScript, BadScriptsAreRefusedWithTheirPlace) {
    struct Case {
        const char* script;
        const char* says;
    } cases[] = {
        {"ab{FOO}", "unknown key name {FOO} at offset 2"},
        {"{UP", "'{' without '}' at offset 0"},
        {"x}", "'}' outside braces"},
        {"{BYTE:G1}", "BYTE needs two hex digits"},
        {"{BYTE:1}", "BYTE needs two hex digits"},
        {"\x01", "control character"},
        {"{S-S-UP}", "modifier given twice"},
        {"{X-UP}", "unknown modifier"},
        {"{F11}", "unknown key name"},
        {"\xff", "invalid UTF-8"},
        {"€", "character without a Shift-JIS code"},
    };
    for (const Case& c : cases) {
        // The list starts with three events, so the check for an empty list proves that a refusal
        // clears what the caller passed in.
        std::vector<KeyEvent> events(3);
        std::string error;
        EXPECT_FALSE(parse_key_script(c.script, events, error)) << c.script;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.script << " gave: " << error;
        EXPECT_TRUE(events.empty());
    }
}

}  // namespace
