// The key script: a script is taken whole or refused whole (with the place of
// the fault); line breaks are no keys; two scripts typed one after the other
// give the events of each in turn; the events written back as a script give
// the same keys and bytes; every event reaches the console.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "platform/dos/sjis.h"
#include "platform/headless/key_script.h"
#include "platform/machine/console.h"

namespace {

const char* key_name(PcKey k) {
    static const char* const names[] = {"UP", "LEFT", "RIGHT", "DOWN", "HOME", "HELP"};
    static char f[4];
    const int v = static_cast<int>(k);
    if (v >= 1 && v <= 10) {
        std::snprintf(f, sizeof f, "F%d", v);
        return f;
    }
    switch (k) {
    case PcKey::RollUp: return "ROLLUP";
    case PcKey::RollDown: return "ROLLDOWN";
    case PcKey::Ins: return "INS";
    case PcKey::Del: return "DEL";
    default: break;
    }
    return v >= 25 && v <= 30 ? names[v - 25] : nullptr;
}

// The events as a script of named keys and {BYTE:XX}.
std::string script_of(const std::vector<KeyEvent>& events) {
    std::string s;
    char buf[16];
    for (const KeyEvent& e : events) {
        if (e.kind == KeyEvent::Kind::Idle) {
            s += "{IDLE}";
        } else if (e.kind == KeyEvent::Kind::Key) {
            const char* name = key_name(e.key);
            FUZZ_CHECK(name != nullptr);
            s += '{';
            if (e.mods & kModShift) s += "S-";
            if (e.mods & kModCtrl) s += "C-";
            if (e.mods & kModGrph) s += "G-";
            s += name;
            s += '}';
        } else {
            for (int i = 0; i < e.count; ++i) {
                std::snprintf(buf, sizeof buf, "{BYTE:%02X}", e.bytes[i]);
                s += buf;
            }
        }
    }
    return s;
}

// Keys with their modifiers, bytes without (a byte's SHIFT follows the character typed).
std::string shape(const std::vector<KeyEvent>& events) {
    std::string s;
    for (const KeyEvent& e : events) {
        if (e.kind == KeyEvent::Kind::Key) s += "K" + std::to_string(static_cast<int>(e.key)) + "." + std::to_string(e.mods) + " ";
        else if (e.kind == KeyEvent::Kind::Idle) s += "I ";
        else
            for (int i = 0; i < e.count; ++i) s += "B" + std::to_string(e.bytes[i]) + " ";
    }
    return s;
}

std::string full(const std::vector<KeyEvent>& events) {
    std::string s = shape(events);
    for (const KeyEvent& e : events) s += std::to_string(e.mods);
    return s;
}

bool parse(std::string_view script, std::vector<KeyEvent>& events) {
    std::string error;
    const bool ok = parse_key_script(script, events, error);
    FUZZ_CHECK(ok == error.empty());
    if (!ok) FUZZ_CHECK(events.empty());
    return ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > 4096) return 0;
    const std::string script(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::vector<KeyEvent> events;
    if (parse(script, events)) {
        for (const KeyEvent& e : events) {
            if (e.kind != KeyEvent::Kind::Bytes) continue;
            FUZZ_CHECK(e.count == 1 || e.count == 2);
            if (e.count == 2) FUZZ_CHECK(sjis_is_lead(e.bytes[0]) && sjis_is_trail(e.bytes[1]));
        }
        std::vector<KeyEvent> again;
        FUZZ_CHECK(parse(script_of(events), again));
        FUZZ_CHECK(shape(again) == shape(events));
        std::string no_breaks;
        for (char c : script)
            if (c != '\n' && c != '\r') no_breaks += c;
        std::vector<KeyEvent> joined;
        FUZZ_CHECK(parse(no_breaks, joined));
        FUZZ_CHECK(full(joined) == full(events));
        console_reset();
        std::size_t bytes = 0;
        for (const KeyEvent& e : events) {
            push_key_event(e);
            if (e.kind == KeyEvent::Kind::Bytes) bytes += e.count;
        }
        std::size_t read = 0;
        for (std::size_t i = 0; i < 4 * events.size() + 4; ++i)
            if (console_read_byte(false) >= 0) ++read;
        FUZZ_CHECK(!console_has_input());
        FUZZ_CHECK(read >= bytes);  // a key is read as its bytes too
    }
    // Two scripts one after the other: the events of each in turn.
    const std::size_t cut = data[0] % (script.size() + 1);
    const auto c = static_cast<std::uint8_t>(cut < script.size() ? script[cut] : 0);
    if (c >= 0x80 && c < 0xC0) return 0;  // not at a character's start
    std::vector<KeyEvent> a, b, ab;
    if (parse(std::string_view(script).substr(0, cut), a) && parse(std::string_view(script).substr(cut), b)) {
        FUZZ_CHECK(parse(script, ab));
        a.insert(a.end(), b.begin(), b.end());
        FUZZ_CHECK(full(ab) == full(a));
    }
    return 0;
}
