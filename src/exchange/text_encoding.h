#pragma once
// The encoding of a file of games brought in: UTF-8 (what the export
// writes), or Shift-JIS as CP932 (what Japanese spreadsheets save by
// default). The bytes come in pieces; the decoder hands on UTF-8.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

enum class TextEncoding { Unsaid, Utf8, ShiftJis };

// "UTF-8" or "Shift-JIS".
const char* encoding_name(TextEncoding e);

// Turns a file's bytes, piece by piece, into UTF-8. Unsaid reads UTF-8 until
// a byte is not UTF-8, and from then on reads the whole file as Shift-JIS
// when it is that: the text handed on so far is then handed on again, read
// anew, and the reader of the text starts again. A file that is neither is
// handed on as it came (its rows can still be checked and their faults
// told), once said. Lines are counted as the CSV reader counts them (CR LF,
// LF or a lone CR end one).
class TextDecoder {
public:
    enum class Step {
        Go,       // `out` holds the next text
        Restart,  // the file is Shift-JIS after all: `out` holds the whole text so far, read anew
        Neither,  // Unsaid: a byte is no character in either encoding (bad_line() says
                  // where): `out` holds the next text as it came, and so on to the end
        Bad,      // an encoding asked for: a byte is no character in it (bad_line() says where)
    };
    explicit TextDecoder(TextEncoding asked);
    // The file's next bytes.
    void append(std::string_view bytes);
    // The next step over the bytes had (final: the file's end has come, and a
    // character cut off there is no character). Go with an empty `out` when
    // the bytes had are all handed on (or wait for more). What is handed on
    // and when the steps come depend only on the bytes, not on the pieces.
    Step take(bool final, std::string& out);

    // The encoding read: UTF-8 until Unsaid finds otherwise.
    TextEncoding taken() const { return taken_; }
    // After Bad: the line of the first byte that is no character in the
    // encoding read first (UTF-8 unless Shift-JIS was asked for); for
    // Unsaid also the line of the first that is none in Shift-JIS.
    int bad_line() const { return bad_line_; }
    int bad_sjis_line() const { return bad_sjis_line_; }

private:
    void hand_on(std::size_t n, std::string& out);
    Step go_on_as_neither(bool final, std::string& out);
    TextEncoding asked_;
    TextEncoding taken_;
    // Unsaid reading UTF-8: every byte handled, for a reading anew, in the
    // pieces handed on (so that the bytes are never copied as they grow).
    std::vector<std::string> raw_;
    std::string pending_;  // bytes not yet handled: a character a piece cut off, then the next piece
    int line_ = 1;         // the line at the first pending byte
    bool after_cr_ = false;
    bool neither_ = false;  // Unsaid found the file is neither: bytes pass as they come
    int bad_line_ = 0, bad_sjis_line_ = 0;
};
