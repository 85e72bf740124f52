#include "platform/render/font.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/dos/sjis.h"
#include "platform/render/roman_glyphs.h"

namespace {

constexpr const char* kShinonomeDir = "/usr/share/fonts/X11/misc";
constexpr const char* kUnifontDir = "/usr/share/unifont";
// Set only by font_set_dirs: until then the packaged places, with nothing
// built at start for a run that draws no text.
std::optional<std::string> shinonome_dir;
std::optional<std::string> unifont_dir;

// ---- PCF, as the X server writes it -------------------------------------

constexpr std::uint32_t kPcfAccelerators = 1 << 1;
constexpr std::uint32_t kPcfMetrics = 1 << 2;
constexpr std::uint32_t kPcfBitmaps = 1 << 3;
constexpr std::uint32_t kPcfEncodings = 1 << 5;
constexpr std::uint32_t kPcfBdfAccelerators = 1 << 8;

// A font file's bytes: read whole (the buffer is not cleared first: the
// read fills it), or, from a kept copy known by its stamp, a block at a
// time as the font is looked at (the pages of the buffer not read are never
// touched). Such a copy stays open; a block is read only while the copy
// still has the change time it was stamped with, so that a copy written to
// while it is open is not used (its glyphs are then missing).
struct FontBytes {
    static constexpr std::size_t kBlock = 8192;
    std::unique_ptr<std::uint8_t[]> bytes;
    std::size_t length = 0;
    int fd = -1;  // the copy read a block at a time; -1 when all is read
    timespec changed{};
    mutable std::vector<bool> block_read;

    FontBytes() = default;
    FontBytes(const FontBytes&) = delete;
    FontBytes& operator=(const FontBytes&) = delete;
    FontBytes& operator=(FontBytes&& other) noexcept {
        std::swap(bytes, other.bytes);
        std::swap(length, other.length);
        std::swap(fd, other.fd);
        std::swap(changed, other.changed);
        std::swap(block_read, other.block_read);
        return *this;
    }
    ~FontBytes() { clear(); }

    void resize(std::size_t n) {
        clear();
        bytes.reset(n != 0 ? new std::uint8_t[n] : nullptr);
        length = n;
    }
    void clear() {
        if (fd >= 0) ::close(fd);
        fd = -1;
        block_read.clear();
        bytes.reset();
        length = 0;
    }
    std::uint8_t* data() { return bytes.get(); }
    const std::uint8_t* data() const { return bytes.get(); }
    std::size_t size() const { return length; }
    bool empty() const { return length == 0; }
    std::uint8_t operator[](std::size_t i) const { return bytes[i]; }

    // Bytes at..at + n - 1 are in the buffer (read now where they were not);
    // false when they cannot be had.
    bool have(std::size_t at, std::size_t n) const {
        if (at > length || n > length - at) return false;
        if (fd < 0 || n == 0) return true;
        for (std::size_t b = at / kBlock; b <= (at + n - 1) / kBlock; ++b)
            if (!block_read[b] && !read_block(b)) return false;
        return true;
    }

private:
    bool read_block(std::size_t b) const {
        struct stat st {};
        if (::fstat(fd, &st) != 0 || static_cast<std::uint64_t>(st.st_size) != length ||
            st.st_ctim.tv_sec != changed.tv_sec || st.st_ctim.tv_nsec != changed.tv_nsec)
            return false;
        const std::size_t at = b * kBlock, n = std::min(kBlock, length - at);
        std::size_t done = 0;
        while (done < n) {
            const ssize_t got = ::pread(fd, bytes.get() + at + done, n - done, static_cast<off_t>(at + done));
            if (got <= 0) return false;
            done += static_cast<std::size_t>(got);
        }
        block_read[b] = true;
        return true;
    }
};

struct PcfReader {
    const FontBytes& data;
    std::size_t pos = 0;
    bool msb = false;  // byte order of the current table
    bool ok = true;

    std::uint32_t u8() {
        if (!data.have(pos, 1)) return ok = false, 0;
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

bool gunzip_file(const std::string& path, FontBytes& out) {
    gzFile f = gzopen(path.c_str(), "rb");
    if (f == nullptr) return false;
    std::vector<std::uint8_t> all;
    std::uint8_t buf[65536];
    int n;
    while ((n = gzread(f, buf, sizeof buf)) > 0) all.insert(all.end(), buf, buf + n);
    gzclose(f);
    if (n != 0 || all.empty()) return false;
    out.resize(all.size());
    std::memcpy(out.data(), all.data(), all.size());
    return true;
}

// ---- Uncompressed copies kept in the user's cache -----------------------
//
// A compressed font is inflated once and kept in $XDG_CACHE_HOME/kegwise/fonts
// (~/.cache/kegwise/fonts), named by what its gzip trailer says of the content
// (CRC-32 and length): later starts read the copy instead of inflating the
// font again. A copy is used only when its content has that CRC. Once a copy
// has so been checked, and has been left alone for a while, its stamp (the
// file's device, inode, size, and modification and change times) is noted
// in kegwise/fonts-stamps: a later start that finds the copy with the same
// stamp knows it unchanged since it was checked, and spares the check. Any
// write to the copy, its replacement or a file put in its place changes the
// change time, which no one can set back. Any failure only costs the time.

std::string font_cache_dir() {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/kegwise/fonts";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return std::string(home) + "/.cache/kegwise/fonts";
    return {};
}

// The CRC-32 and length of the content of a gzip file, from its last 8 bytes.
bool gzip_trailer(const std::string& path, std::uint32_t& crc, std::uint32_t& size) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    std::uint8_t t[8];
    const bool ok = ::fstat(fd, &st) == 0 && st.st_size > 18 && ::pread(fd, t, 8, st.st_size - 8) == 8;
    ::close(fd);
    if (!ok) return false;
    crc = static_cast<std::uint32_t>(t[0] | t[1] << 8 | t[2] << 16 | static_cast<std::uint32_t>(t[3]) << 24);
    size = static_cast<std::uint32_t>(t[4] | t[5] << 8 | t[6] << 16 | static_cast<std::uint32_t>(t[7]) << 24);
    return true;
}

// A file's stamp, as a line of text.
std::string file_stamp(const struct stat& st) {
    char text[160];
    std::snprintf(text, sizeof text, "%llu %llu %lld %lld.%09ld %lld.%09ld\n",
                  static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino),
                  static_cast<long long>(st.st_size), static_cast<long long>(st.st_mtim.tv_sec), st.st_mtim.tv_nsec,
                  static_cast<long long>(st.st_ctim.tv_sec), st.st_ctim.tv_nsec);
    return text;
}

// A copy changed less than this long ago is not stamped: a file's times
// move in steps of the kernel's clock tick, and a write in the same tick as
// the stamp would leave the stamp unchanged.
constexpr long kStampAfterSeconds = 2;

std::string stamp_path(const std::string& kept) {
    const std::size_t slash = kept.rfind('/');
    return kept.substr(0, slash) + "-stamps" + kept.substr(slash);
}

bool stamp_matches(const std::string& kept, const struct stat& st) {
    const int fd = ::open(stamp_path(kept).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char text[160];
    const ssize_t n = ::read(fd, text, sizeof text);
    ::close(fd);
    const std::string want = file_stamp(st);
    return n > 0 && static_cast<std::size_t>(n) == want.size() && want.compare(0, want.size(), text, want.size()) == 0;
}

void write_file_replacing(const std::string& path, const void* data, std::size_t size);

// Notes the stamp of a copy just checked, unless it changed too lately.
void write_stamp(const std::string& kept, const struct stat& st) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    if (st.st_ctim.tv_sec > now.tv_sec - kStampAfterSeconds || st.st_mtim.tv_sec > now.tv_sec - kStampAfterSeconds)
        return;
    const std::string dir = stamp_path(kept).substr(0, stamp_path(kept).rfind('/'));
    ::mkdir(dir.c_str(), 0700);
    const std::string text = file_stamp(st);
    write_file_replacing(stamp_path(kept), text.data(), text.size());
}

bool read_kept(const std::string& path, std::uint32_t crc, std::uint32_t size, FontBytes& out) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<std::uint64_t>(st.st_size) == size;
    bool checked = false;
    if (ok && stamp_matches(path, st)) {  // known unchanged since it was checked: read as it is looked at
        out.resize(size);
        out.fd = fd;
        out.changed = st.st_ctim;
        out.block_read.assign((size + FontBytes::kBlock - 1) / FontBytes::kBlock, false);
        return true;
    }
    if (ok) {
        out.resize(size);
        std::size_t done = 0;
        while (done < size) {
            const ssize_t n = ::read(fd, out.data() + done, size - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        ok = done == size && ::crc32(0, out.data(), size) == crc;
        checked = ok;
    }
    ::close(fd);
    if (!ok) out.clear();
    if (checked) write_stamp(path, st);
    return ok;
}

// Writes a file under a name of its own and renames it into place, so that
// no start (of this or another Kegwise) ever reads half of it.
void write_file_replacing(const std::string& path, const void* data, std::size_t size) {
    const std::string temp = path + ".tmp" + std::to_string(::getpid());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, bytes + done, size - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    const bool written = ::close(fd) == 0 && done == size;
    if (!written || ::rename(temp.c_str(), path.c_str()) != 0) ::unlink(temp.c_str());
}

void keep(const std::string& dir, const std::string& path, const FontBytes& data) {
    std::string made;
    for (std::size_t at = 1; at != std::string::npos;) {
        at = dir.find('/', at + 1);
        made = dir.substr(0, at);
        ::mkdir(made.c_str(), 0700);
    }
    write_file_replacing(path, data.data(), data.size());
}

// The content of a gzip-compressed font: the kept copy where there is one,
// else inflated (and kept for the next start).
bool read_font_file(const std::string& path, FontBytes& out) {
    std::uint32_t crc = 0, size = 0;
    const std::string dir = font_cache_dir();
    if (dir.empty() || !gzip_trailer(path, crc, size)) return gunzip_file(path, out);
    std::string name = path.substr(path.rfind('/') + 1);
    if (name.size() > 3 && name.compare(name.size() - 3, 3, ".gz") == 0) name.resize(name.size() - 3);
    char key[32];
    std::snprintf(key, sizeof key, "-%08x-%u", crc, size);
    const std::string kept = dir + "/" + name + key;
    if (read_kept(kept, crc, size, out)) return true;
    if (!gunzip_file(path, out)) return false;
    if (out.size() == size && ::crc32(0, out.data(), size) == crc) keep(dir, kept, out);
    return true;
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

// A PCF font kept whole, uncompressed, with where its tables are: a glyph is
// found through the encodings table and placed only when it is asked for.
struct PcfFont {
    FontBytes data;
    std::uint32_t metrics_at = 0, encodings_at = 0;
    bool metrics_compressed = false, metrics_msb = false;
    std::uint32_t count = 0;               // glyphs
    std::uint32_t bitmap_format = 0;
    std::size_t offsets_at = 0, bits_at = 0, bits_size = 0;
    bool encodings_msb = false;
    int min1 = 0, max1 = -1, min2 = 0, max2 = -1;
    std::size_t index_at = 0;              // the encodings' glyph indexes
    int ascent = 14;
    int width = 8;                         // the cell: 8 or 16 pixels
};

bool open_pcf(const std::string& path, int width, PcfFont& font) {
    FontBytes& data = font.data;
    if (!read_font_file(path, data) || !data.have(0, 8) || std::memcmp(data.data(), "\1fcp", 4) != 0) return false;
    font.width = width;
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

    const std::uint32_t mformat = r.begin_table(metrics_at);
    font.metrics_compressed = (mformat & 0xFF00) == 0x100;
    font.metrics_msb = r.msb;
    const std::uint32_t metrics = font.metrics_compressed ? r.u16() : r.u32();
    font.metrics_at = static_cast<std::uint32_t>(r.pos);
    const std::size_t metric_size = font.metrics_compressed ? 5 : 12;
    if (metrics > 100000 || font.metrics_at + metrics * metric_size > data.size()) return false;
    font.ascent = accel_at != 0 ? read_font_ascent(r, accel_at) : 14;

    font.bitmap_format = r.begin_table(bitmaps_at);
    font.count = r.u32();
    if (font.count != metrics) return false;
    font.offsets_at = r.pos;
    r.pos += static_cast<std::size_t>(font.count) * 4;
    std::uint32_t sizes[4];
    for (auto& sz : sizes) sz = r.u32();
    font.bits_at = r.pos;
    font.bits_size = sizes[font.bitmap_format & 3];
    if (!r.ok || font.bits_at + font.bits_size > data.size()) return false;

    r.begin_table(encodings_at);
    font.encodings_msb = r.msb;
    font.min2 = static_cast<std::int16_t>(r.u16()), font.max2 = static_cast<std::int16_t>(r.u16());
    font.min1 = static_cast<std::int16_t>(r.u16()), font.max1 = static_cast<std::int16_t>(r.u16());
    r.u16();
    font.index_at = r.pos;
    if (!r.ok) return false;
    const std::size_t entries = font.max1 < font.min1 || font.max2 < font.min2
                                    ? 0
                                    : static_cast<std::size_t>(font.max1 - font.min1 + 1) * (font.max2 - font.min2 + 1);
    return font.index_at + entries * 2 <= data.size();
}

// The glyph encoded byte1 << 8 | byte2; false when the font has none.
bool pcf_glyph(const PcfFont& font, std::uint16_t encoding, Glyph16& out) {
    const int b1 = encoding >> 8, b2 = encoding & 0xFF;
    if (font.data.empty() || b1 < font.min1 || b1 > font.max1 || b2 < font.min2 || b2 > font.max2) return false;
    PcfReader r{font.data};
    r.msb = font.encodings_msb;
    r.pos = font.index_at + (static_cast<std::size_t>(b1 - font.min1) * (font.max2 - font.min2 + 1) + (b2 - font.min2)) * 2;
    const std::uint32_t index = r.u16();
    if (!r.ok || index == 0xFFFF || index >= font.count) return false;
    r.msb = (font.bitmap_format & 4) != 0;
    r.pos = font.offsets_at + static_cast<std::size_t>(index) * 4;
    const std::uint32_t offset = r.u32();
    if (!r.ok || offset >= font.bits_size) return false;
    PcfMetric m;
    r.msb = font.metrics_msb;
    if (font.metrics_compressed) {
        r.pos = font.metrics_at + static_cast<std::size_t>(index) * 5;
        m.left = static_cast<int>(r.u8()) - 0x80;
        m.right = static_cast<int>(r.u8()) - 0x80;
        r.u8();
        m.ascent = static_cast<int>(r.u8()) - 0x80;
        m.descent = static_cast<int>(r.u8()) - 0x80;
    } else {
        r.pos = font.metrics_at + static_cast<std::size_t>(index) * 12;
        m.left = static_cast<std::int16_t>(r.u16());
        m.right = static_cast<std::int16_t>(r.u16());
        r.u16();
        m.ascent = static_cast<std::int16_t>(r.u16());
        m.descent = static_cast<std::int16_t>(r.u16());
    }
    // The glyph's rows, as place_glyph reads them.
    const int pad = 1 << (font.bitmap_format & 3);
    const std::size_t stride = static_cast<std::size_t>(((m.right - m.left + 7) / 8 + pad - 1) / pad * pad);
    const std::size_t rows = static_cast<std::size_t>(std::max(m.ascent + m.descent, 0));
    const std::size_t avail = std::min(font.bits_size - offset, stride * rows);
    if (!font.data.have(font.bits_at + offset, avail)) return false;
    out = place_glyph(font.data.data() + font.bits_at + offset, avail, font.bitmap_format, m, font.ascent, font.width);
    return true;
}

// ---- Unifont hex ---------------------------------------------------------

// The hex file mapped as it is. Its lines are in the order of their code
// points, as Unifont writes them: a glyph is found by halving the file, and
// only the pages of the lines looked at are ever read.
struct HexFont {
    const char* text = nullptr;
    std::size_t size = 0;
    HexFont() = default;
    HexFont(const HexFont&) = delete;
    HexFont& operator=(const HexFont&) = delete;
    ~HexFont() {
        if (text != nullptr) ::munmap(const_cast<char*>(text), size);
    }
};

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool open_unifont(const std::string& path, HexFont& font) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    const bool sized = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (!sized || st.st_size == 0) {
        ::close(fd);
        return sized;
    }
    void* map = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (map == MAP_FAILED) return false;
    font.text = static_cast<const char*>(map);
    font.size = static_cast<std::size_t>(st.st_size);
    return true;
}

bool hex_glyph(const HexFont& font, char32_t cp, Glyph16& out) {
    // The line holding byte `mid` of [lo, hi): its start, its end and its code point.
    std::size_t lo = 0, hi = font.size;
    const char* text = font.text;
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        std::size_t start = mid;
        while (start > lo && text[start - 1] != '\n') --start;
        const char* eol = static_cast<const char*>(std::memchr(text + start, '\n', font.size - start));
        const std::size_t end = eol != nullptr ? static_cast<std::size_t>(eol - text) : font.size;
        std::uint32_t line_cp = 0;
        std::size_t i = start;
        for (; i < end && hex_digit(text[i]) >= 0 && line_cp <= 0xFFFFFF; ++i)
            line_cp = line_cp << 4 | static_cast<std::uint32_t>(hex_digit(text[i]));
        if (line_cp < cp) {
            lo = end + 1;
            continue;
        }
        if (line_cp > cp) {
            hi = start;
            continue;
        }
        const std::size_t digits = end - i - 1;
        if (i >= end || text[i] != ':' || (digits != 32 && digits != 64)) return false;
        Glyph16 g;
        g.width = digits == 64 ? 16 : 8;
        const int per_row = g.width / 4;
        const char* hex = text + i + 1;
        for (int y = 0; y < 16; ++y) {
            std::uint32_t v = 0;  // the row's leading hex digits, as strtoul reads them
            for (int d = 0; d < per_row; ++d) {
                const int digit = hex_digit(hex[y * per_row + d]);
                if (digit < 0) break;
                v = v << 4 | static_cast<std::uint32_t>(digit);
            }
            g.row[y] = static_cast<std::uint16_t>(g.width == 8 ? v << 8 : v);
        }
        out = g;
        return true;
    }
    return false;
}

// ---- The fonts together --------------------------------------------------

struct Fonts {
    PcfFont half;     // JIS X 0201 byte
    PcfFont full;     // JIS X 0208 row << 8 | cell
    HexFont unifont;  // by code point
    // The glyphs drawn so far, by Shift-JIS code (found false: no font has
    // it): the one-byte codes in a table of their own.
    struct Known {
        bool looked = false;
        bool found = false;
        Glyph16 glyph;
    };
    Known byte_known[256];
    std::unordered_map<std::uint16_t, Known> known;
};

std::unique_ptr<Fonts> open_fonts() {
    auto all = std::make_unique<Fonts>();
    const std::string shinonome = shinonome_dir.value_or(kShinonomeDir);
    std::string half = shinonome + "/shnm8x16r.pcf.gz", full = shinonome + "/shnmk16.pcf.gz";
    std::string uni = unifont_dir.value_or(kUnifontDir) + "/unifont_jp.hex";
    if (!open_pcf(half, 8, all->half)) {
        all->half = PcfFont{};
        std::fprintf(stderr, "kegwise: warning: can't read font %s\n", half.c_str());
    }
    if (!open_pcf(full, 16, all->full)) {
        all->full = PcfFont{};
        std::fprintf(stderr, "kegwise: warning: can't read font %s\n", full.c_str());
    }
    if (!open_unifont(uni, all->unifont)) std::fprintf(stderr, "kegwise: warning: can't read font %s\n", uni.c_str());
    return all;
}

std::unique_ptr<Fonts> loaded;

Fonts& fonts() {
    if (!loaded) loaded = open_fonts();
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

// An 8-dot glyph drawn over 16: each dot takes the left of its two, and the
// right too where the stroke goes on, so that vertical strokes stay one dot
// thin and horizontal ones unbroken.
Glyph16 widened(const Glyph16& narrow) {
    Glyph16 g;
    g.width = 16;
    for (int y = 0; y < 16; ++y) {
        const unsigned bits = narrow.row[y] >> 8;
        unsigned wide = 0;
        for (int x = 0; x < 8; ++x) {
            const bool dot = (bits & (0x80u >> x)) != 0;
            const bool next = x < 7 && (bits & (0x80u >> (x + 1))) != 0;
            if (dot) wide |= 0x8000u >> (2 * x);
            if (dot && next) wide |= 0x8000u >> (2 * x + 1);
        }
        g.row[y] = static_cast<std::uint16_t>(wide);
    }
    return g;
}

// A two-byte code drawn full width: its own JIS X 0208 glyph, else that of
// its twin (the NEC row 13 and IBM forms of a JIS X 0208 character), else a
// Roman numeral's own (roman_glyphs.h), else Unifont's, widened where
// Unifont has it half width.
bool full_width_glyph(const Fonts& f, std::uint16_t code, Glyph16& out) {
    if (pcf_glyph(f.full, sjis_to_jis(code), out)) return true;
    const char32_t u = sjis_code_to_unicode(code);
    if (u == 0) return false;
    const std::uint16_t twin = unicode_to_sjis_code(u);
    if (twin > 0xFF && twin != code && pcf_glyph(f.full, sjis_to_jis(twin), out)) return true;
    if (roman_numeral_glyph(u, out)) return true;
    if (!hex_glyph(f.unifont, u, out)) return false;
    if (out.width == 8) out = widened(out);
    return true;
}

bool look_up(const Fonts& f, std::uint16_t code, Glyph16& out) {
    if (code > 0xFF) return full_width_glyph(f, code, out);
    if (pcf_glyph(f.half, code, out)) return true;
    const char32_t u = sjis_code_to_unicode(code);
    if (u == 0 || !hex_glyph(f.unifont, u, out)) return false;
    out.width = 8;
    return true;
}

}  // namespace

void font_set_dirs(const char* shinonome, const char* unifont) {
    shinonome_dir = shinonome != nullptr ? shinonome : kShinonomeDir;
    unifont_dir = unifont != nullptr ? unifont : kUnifontDir;
    loaded.reset();
}

bool font_glyph(std::uint16_t code, Glyph16& out) {
    Fonts& f = fonts();
    Fonts::Known& k = code < 256 ? f.byte_known[code] : f.known[code];
    if (!k.looked) {
        k.looked = true;
        k.found = look_up(f, code, k.glyph);
    }
    if (k.found) out = k.glyph;
    return k.found;
}
