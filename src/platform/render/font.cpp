#include "platform/render/font.h"

#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/dos/sjis.h"

namespace {

constexpr const char* kShinonomeDir = "/usr/share/fonts/X11/misc";
constexpr const char* kUnifontDir = "/usr/share/unifont";
std::string shinonome_dir = kShinonomeDir;
std::string unifont_dir = kUnifontDir;

// ---- PCF, as the X server writes it -------------------------------------

constexpr std::uint32_t kPcfAccelerators = 1 << 1;
constexpr std::uint32_t kPcfMetrics = 1 << 2;
constexpr std::uint32_t kPcfBitmaps = 1 << 3;
constexpr std::uint32_t kPcfEncodings = 1 << 5;
constexpr std::uint32_t kPcfBdfAccelerators = 1 << 8;

struct PcfReader {
    const std::vector<std::uint8_t>& data;
    std::size_t pos = 0;
    bool msb = false;  // byte order of the current table
    bool ok = true;

    std::uint32_t u8() {
        if (pos + 1 > data.size()) return ok = false, 0;
        return data[pos++];
    }
    std::uint32_t u16() {
        std::uint32_t a = u8(), b = u8();
        return msb ? (a << 8 | b) : (b << 8 | a);
    }
    std::uint32_t u32() {
        std::uint32_t a = u16(), b = u16();
        return msb ? (a << 16 | b) : (b << 16 | a);
    }
    std::uint32_t lsb32() {
        bool keep = msb;
        msb = false;
        std::uint32_t v = u32();
        msb = keep;
        return v;
    }
    // Positions at a table and reads its format word.
    std::uint32_t begin_table(std::uint32_t offset) {
        pos = offset;
        std::uint32_t format = lsb32();
        msb = (format & 4) != 0;
        return format;
    }
};

struct PcfMetric {
    int left = 0, right = 0, ascent = 0, descent = 0;
};

bool gunzip_file(const std::string& path, std::vector<std::uint8_t>& out) {
    gzFile f = gzopen(path.c_str(), "rb");
    if (f == nullptr) return false;
    std::uint8_t buf[65536];
    int n;
    while ((n = gzread(f, buf, sizeof buf)) > 0) out.insert(out.end(), buf, buf + n);
    gzclose(f);
    return n == 0 && !out.empty();
}

std::vector<PcfMetric> read_metrics(PcfReader& r, std::uint32_t offset) {
    std::uint32_t format = r.begin_table(offset);
    std::vector<PcfMetric> m;
    bool compressed = (format & 0xFF00) == 0x100;
    std::uint32_t count = compressed ? r.u16() : r.u32();
    if (count > 100000) return m;
    m.resize(count);
    for (PcfMetric& g : m) {
        if (compressed) {
            g.left = static_cast<int>(r.u8()) - 0x80;
            g.right = static_cast<int>(r.u8()) - 0x80;
            r.u8();
            g.ascent = static_cast<int>(r.u8()) - 0x80;
            g.descent = static_cast<int>(r.u8()) - 0x80;
        } else {
            g.left = static_cast<std::int16_t>(r.u16());
            g.right = static_cast<std::int16_t>(r.u16());
            r.u16();
            g.ascent = static_cast<std::int16_t>(r.u16());
            g.descent = static_cast<std::int16_t>(r.u16());
            r.u16();
        }
    }
    return m;
}

int read_font_ascent(PcfReader& r, std::uint32_t offset) {
    r.begin_table(offset);
    r.pos += 8;
    return static_cast<std::int32_t>(r.u32());
}

std::uint8_t reverse_bits(std::uint8_t b) {
    b = static_cast<std::uint8_t>((b & 0xF0) >> 4 | (b & 0x0F) << 4);
    b = static_cast<std::uint8_t>((b & 0xCC) >> 2 | (b & 0x33) << 2);
    return static_cast<std::uint8_t>((b & 0xAA) >> 1 | (b & 0x55) << 1);
}

// One glyph's bitmap placed in a 16-row cell whose baseline is at `ascent`.
Glyph16 place_glyph(const std::uint8_t* bits, std::size_t avail, std::uint32_t format, const PcfMetric& m,
                    int font_ascent, int width) {
    Glyph16 g;
    g.width = width;
    int pad = 1 << (format & 3), unit = 1 << ((format >> 4) & 3);
    bool msb_byte = (format & 4) != 0, msb_bit = (format & 8) != 0;
    int w = m.right - m.left, h = m.ascent + m.descent;
    int stride = (w + 7) / 8;
    stride = (stride + pad - 1) / pad * pad;
    for (int y = 0; y < h; ++y) {
        int dy = font_ascent - m.ascent + y;
        for (int x = 0; x < w; ++x) {
            int byte_index = y * stride + x / 8;
            if (msb_byte != msb_bit && unit > 1) byte_index ^= unit - 1;
            if (static_cast<std::size_t>(byte_index) >= avail) continue;
            std::uint8_t b = bits[byte_index];
            if (!msb_bit) b = reverse_bits(b);
            int dx = m.left + x;
            if ((b & (0x80 >> (x % 8))) && dy >= 0 && dy < 16 && dx >= 0 && dx < width)
                g.row[dy] = static_cast<std::uint16_t>(g.row[dy] | (0x8000 >> dx));
        }
    }
    return g;
}

// Every glyph of a PCF file by its encoding (byte1 << 8 | byte2).
bool load_pcf(const std::string& path, int width, std::unordered_map<std::uint16_t, Glyph16>& out) {
    std::vector<std::uint8_t> data;
    if (!gunzip_file(path, data) || data.size() < 8 || std::memcmp(data.data(), "\1fcp", 4) != 0) return false;
    PcfReader r{data};
    r.pos = 4;
    std::uint32_t tables = r.lsb32();
    std::uint32_t metrics_at = 0, bitmaps_at = 0, encodings_at = 0, accel_at = 0;
    for (std::uint32_t i = 0; i < tables && i < 64; ++i) {
        std::uint32_t type = r.lsb32();
        r.lsb32();
        r.lsb32();
        std::uint32_t offset = r.lsb32();
        if (type == kPcfMetrics) metrics_at = offset;
        if (type == kPcfBitmaps) bitmaps_at = offset;
        if (type == kPcfEncodings) encodings_at = offset;
        if (type == kPcfBdfAccelerators || (type == kPcfAccelerators && accel_at == 0)) accel_at = offset;
    }
    if (metrics_at == 0 || bitmaps_at == 0 || encodings_at == 0 || !r.ok) return false;
    std::vector<PcfMetric> metrics = read_metrics(r, metrics_at);
    int ascent = accel_at != 0 ? read_font_ascent(r, accel_at) : 14;

    std::uint32_t bformat = r.begin_table(bitmaps_at);
    std::uint32_t count = r.u32();
    if (count != metrics.size()) return false;
    std::vector<std::uint32_t> offsets(count);
    for (auto& o : offsets) o = r.u32();
    std::uint32_t sizes[4];
    for (auto& s : sizes) s = r.u32();
    std::size_t bits_at = r.pos;
    std::size_t bits_size = sizes[bformat & 3];
    if (!r.ok || bits_at + bits_size > data.size()) return false;

    r.begin_table(encodings_at);
    int min2 = static_cast<std::int16_t>(r.u16()), max2 = static_cast<std::int16_t>(r.u16());
    int min1 = static_cast<std::int16_t>(r.u16()), max1 = static_cast<std::int16_t>(r.u16());
    r.u16();
    for (int b1 = min1; b1 <= max1 && r.ok; ++b1) {
        for (int b2 = min2; b2 <= max2 && r.ok; ++b2) {
            std::uint32_t index = r.u16();
            if (index == 0xFFFF || index >= count || offsets[index] >= bits_size) continue;
            out[static_cast<std::uint16_t>(b1 << 8 | b2)] =
                place_glyph(data.data() + bits_at + offsets[index], bits_size - offsets[index], bformat,
                            metrics[index], ascent, width);
        }
    }
    return r.ok;
}

// ---- Unifont hex ---------------------------------------------------------

bool load_unifont(const std::string& path, std::unordered_map<char32_t, Glyph16>& out) {
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        std::size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        char32_t cp = static_cast<char32_t>(std::strtoul(line.substr(0, colon).c_str(), nullptr, 16));
        std::string hex = line.substr(colon + 1);
        if (hex.size() != 32 && hex.size() != 64) continue;
        Glyph16 g;
        g.width = hex.size() == 64 ? 16 : 8;
        int digits = g.width / 4;
        for (int y = 0; y < 16; ++y) {
            auto v = static_cast<std::uint16_t>(std::strtoul(hex.substr(y * digits, digits).c_str(), nullptr, 16));
            g.row[y] = g.width == 8 ? static_cast<std::uint16_t>(v << 8) : v;
        }
        out[cp] = g;
    }
    return true;
}

// ---- The fonts together --------------------------------------------------

struct Fonts {
    std::unordered_map<std::uint16_t, Glyph16> half;  // JIS X 0201 byte
    std::unordered_map<std::uint16_t, Glyph16> full;  // JIS X 0208 row << 8 | cell
    std::unordered_map<char32_t, Glyph16> unifont;
};

Fonts load_fonts() {
    Fonts all;
    std::string half = shinonome_dir + "/shnm8x16r.pcf.gz", full = shinonome_dir + "/shnmk16.pcf.gz";
    std::string uni = unifont_dir + "/unifont_jp.hex";
    if (!load_pcf(half, 8, all.half)) std::fprintf(stderr, "kegwise: warning: can't read font %s\n", half.c_str());
    if (!load_pcf(full, 16, all.full)) std::fprintf(stderr, "kegwise: warning: can't read font %s\n", full.c_str());
    if (!load_unifont(uni, all.unifont)) std::fprintf(stderr, "kegwise: warning: can't read font %s\n", uni.c_str());
    return all;
}

std::unique_ptr<Fonts> loaded;

const Fonts& fonts() {
    if (!loaded) loaded = std::make_unique<Fonts>(load_fonts());
    return *loaded;
}

// Shift-JIS lead and trail bytes to the JIS X 0208 row and cell (0x21..0x7E).
std::uint16_t sjis_to_jis(std::uint16_t code) {
    int lead = code >> 8, trail = code & 0xFF;
    int row = (lead <= 0x9F ? lead - 0x70 : lead - 0xB0) * 2;
    int cell;
    if (trail >= 0x9F) {
        cell = trail - 0x7E;
    } else {
        --row;
        cell = trail - (trail >= 0x80 ? 0x20 : 0x1F);
    }
    return static_cast<std::uint16_t>(row << 8 | cell);
}

bool find(const auto& map, auto key, Glyph16& out) {
    auto it = map.find(key);
    if (it == map.end()) return false;
    out = it->second;
    return true;
}

}  // namespace

void font_set_dirs(const char* shinonome, const char* unifont) {
    shinonome_dir = shinonome != nullptr ? shinonome : kShinonomeDir;
    unifont_dir = unifont != nullptr ? unifont : kUnifontDir;
    loaded.reset();
}

bool font_glyph(std::uint16_t code, Glyph16& out) {
    const Fonts& f = fonts();
    if (code <= 0xFF) {
        if (find(f.half, code, out)) return true;
    } else if (find(f.full, sjis_to_jis(code), out)) {
        return true;
    }
    char32_t u = sjis_code_to_unicode(code);
    if (u == 0 || !find(f.unifont, u, out)) return false;
    out.width = code <= 0xFF ? 8 : 16;
    return true;
}
