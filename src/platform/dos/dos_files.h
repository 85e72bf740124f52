#pragma once
// MS-DOS files on the host: drive letters mapped to host directories, DOS text
// streams (CR LF on disk, LF in the program, a final Ctrl-Z ends the text),
// case-insensitive names, Shift-JIS names as UTF-8 host names, delete, rename
// and the directory search.
//
// Paths are DOS paths in Shift-JIS: an optional drive "X:", "\" or "/" as
// separators (two in a row count as one); a path without a drive is on C:,
// and each drive's current directory is its root.
//
// Drives: C: is the Kegwise home ($KEGWISE_HOME, else $XDG_DATA_HOME/kegwise,
// else ~/.local/share/kegwise, created when missing); Z: is the host's root;
// KEGWISE_DRIVE_X=/dir maps drive X: (and overrides C: and Z:).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct DosStream;

// Closing by destruction abandons an unfinished write: the old file stays.
struct DosStreamCloser {
    void operator()(DosStream* s) const;
};
using DosFile = std::unique_ptr<DosStream, DosStreamCloser>;

// Opens a DOS text stream. mode "r" reads an existing file; "w" writes a new
// content that replaces the file only when dos_close succeeds (a sibling
// temporary file, flushed, synced and renamed over the old). A file reached
// through symbolic links is replaced where the links lead, and the links
// stay; a link to a missing file makes that file. Null on failure.
DosFile dos_open(const char* path, const char* mode);

// Why the last dos_open or dos_close failed.
enum class DosFailure {
    None,
    Missing,     // "r": no such file (the one failure that means "not there")
    Unreadable,  // "r": there but not readable: no permission, a directory, a
                 // FIFO or device, a loop of links, an I/O error
    ReadOnly,    // "w": the file is read-only (no write permission bits, or
                 // none for this process), as DOS's read-only attribute
    Other,       // anything else (a full disk, no directory, ...)
};
DosFailure dos_last_failure();
// The system's reason for the last failure ("Permission denied"), in UTF-8.
std::string dos_last_failure_reason();

// Reads one line as fgets does: at most size - 1 bytes, up to and including
// the line feed, then a terminator. CR LF and a lone LF both end a line; a
// Ctrl-Z ends the text. False at the end of the text (nothing stored).
bool dos_read_line(DosStream& s, char* buf, int size);
// dos_read_line, returning how many bytes it stored before the terminator
// (a line may hold NUL bytes); 0 at the end of the text.
std::size_t dos_read_line_bytes(DosStream& s, char* buf, int size);

// The next line without a copy, when it lies whole in the stream's
// read-ahead: `line` points at its `length` bytes there, up to its line feed
// (a CR right before it not counted), and the byte at line[length] is that
// CR or line feed. Taken only when dos_read_line_bytes with a buffer of
// size bytes would store it whole, and it holds no NUL byte and no Ctrl-Z;
// otherwise false with nothing consumed, and the line is read by
// dos_read_line_bytes. Valid until the next read of the stream.
bool dos_take_whole_line(DosStream& s, int size, const char*& line, std::size_t& length);

// Before the first read of a stream opened "r": the rest of the file read
// at once into the stream's memory, after which no read of the stream goes
// to the file again (the stream reads as it would have, a failed read
// ending its text there and reported by dos_close). False, nothing read,
// when the memory cannot be had or the stream was read already.
bool dos_read_whole(DosStream& s);

// After dos_read_whole: the stream read again from the file's first byte
// (from memory). False, nothing done, for a stream not read whole.
bool dos_rewind_whole(DosStream& s);
// Whether a read of the stream failed so far (dos_close will say so).
bool dos_read_failed(const DosStream& s);

// The bytes of the read-ahead not read yet (after dos_read_whole, the rest
// of the file as it was read), valid until the next read of the stream.
std::string_view dos_unread_bytes(DosStream& s);

// After the text of a stream read ended: how many lines of text followed a
// Ctrl-Z that ended it before the end of the file (DOS stops there; a file
// edited elsewhere may go on). Lines that hold nothing but CR, LF and Ctrl-Z
// (a padding of Ctrl-Zs) are no text. 0 when the text ended at the end of
// the file. Reads the rest of the file; asked once.
int dos_lines_after_end_of_text(DosStream& s);

// Writes bytes as they are, each LF as CR LF on disk. The content is kept and
// written whole at dos_close, in one write. A failure is kept for dos_close.
void dos_write(DosStream& s, const char* bytes, std::size_t n);
// The same for a whole text handed over: as the stream's first bytes, its
// storage becomes the stream's and each LF is widened to CR LF in place.
void dos_write(DosStream& s, std::string&& text);
// Writes bytes exactly as they are, for a text whose lines end in CR LF
// already; as the stream's first bytes, the text's storage becomes the
// stream's.
void dos_write_as_is(DosStream& s, std::string&& bytes);
void dos_printf(DosStream& s, const char* fmt, ...) __attribute__((format(printf, 2, 3)));

// Ends the stream. For a written file: every byte written, flushed and synced,
// then the old file replaced. False when anything failed; then the old file is
// as it was. For a read file: false when a read failed (the text read may be
// incomplete).
bool dos_close(DosFile s);

// Whether a file name (without directory) is that of one of the program's
// own files: the caller knows which they are.
using DosFileNameTest = bool (*)(const std::string& name);

// Removes what interrupted saves left behind: files named exactly as the
// whole-file replace names its temporary file (NAME.kwtmp and six letters or
// digits), regular files that no save under way holds; nothing else. For a
// file's path, the leftovers of that file (beside the file its links lead
// to); for a directory's path (or a drive), every leftover in it whose NAME
// `ours` takes (a directory shared with other programs keeps their files of
// the same form). Returns the DOS path of the first leftover that could not
// be removed, else empty.
std::string dos_remove_leftovers(const char* path, DosFileNameTest ours);

// What a file is on disk now, to tell cheaply whether another program
// replaced or changed it: a whole-file replace gives a new file identity, an
// edit in place a new size or time. Through links, as dos_open reads.
struct DosFileStamp {
    DosFailure state = DosFailure::Unreadable;  // None: a regular file is there
    std::uint64_t device = 0, inode = 0, size = 0;
    std::int64_t modified_ns = 0, changed_ns = 0;
    bool operator==(const DosFileStamp&) const = default;
};
DosFileStamp dos_file_stamp(const char* path);
// The stamp of the file a stream reads (the file opened, whatever its name
// names by now).
DosFileStamp dos_stream_stamp(DosStream& s);

bool dos_delete(const char* path);
bool dos_rename(const char* from, const char* to);

// Attribute bits of the directory search.
constexpr std::uint8_t kDosReadOnly = 0x01;
constexpr std::uint8_t kDosHidden = 0x02;
constexpr std::uint8_t kDosSystem = 0x04;
constexpr std::uint8_t kDosDirectory = 0x10;
constexpr std::uint8_t kDosArchive = 0x20;

struct DosSearchState;

// The transfer area of the directory search: one match, and where the search stands.
struct DosFindData {
    char name[13] = {};          // 8.3 name in upper case, Shift-JIS, terminated
    std::uint8_t attrib = 0;     // kDosDirectory for a subdirectory
    std::uint32_t size = 0;
    std::shared_ptr<DosSearchState> state;
};

// Find first / find next with DOS wildcards (* and ?) on 8.3 names. Only
// names that fit 8.3 are listed, in upper case. attrib_mask as DOS takes it:
// normal files always, hidden, system and directories only when their bit is
// in the mask. 0 when a match was stored, nonzero when there is none more.
int dos_find_first(const char* pattern, std::uint8_t attrib_mask, DosFindData& dta);
int dos_find_next(DosFindData& dta);

// The files of directory `dir_path` (a DOS path) whose names are longer than
// an 8.3 name may be, which the directory search does not list: the DOS
// forms (Shift-JIS) of the names that end with `end` (ASCII, its letters
// compared without case) after at least one byte, without that end; regular
// files only (through links), in byte order, each once. Empty when the
// directory cannot be read.
std::vector<std::string> dos_names_ending(const char* dir_path, std::string_view end);

// The host path that a DOS path names (for messages and tests); empty when the
// drive is not mapped.
std::string dos_host_path(const char* path);
