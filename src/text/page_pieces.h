#pragma once
// A page made and handed on in pieces of some tens of KB, so that a page of
// every game (an export, the score sheet) is never held whole.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// Takes a page's pieces in order as they are made.
using PagePieces = std::function<void(std::string_view)>;

// A page's text gathered a piece at a time: handed on whenever it has grown
// past kPieceBytes, the rest by hand_on() at the end.
class PieceBuffer {
public:
    static constexpr std::size_t kPieceBytes = 64 * 1024;
    // room: the most one append adds.
    PieceBuffer(const PagePieces& put, std::size_t room) : put_(put) { text_.reserve(kPieceBytes + room); }
    std::string& text() { return text_; }
    void append(const char* begin, const char* end) {
        text_.append(begin, end);
        if (text_.size() >= kPieceBytes) hand_on();
    }
    void hand_on() {
        if (!text_.empty()) put_(text_);
        text_.clear();
    }

private:
    const PagePieces& put_;
    std::string text_;
};

// The whole page of a maker that hands it over in pieces; `room`: about
// the page's size, made at once.
template <class Make>
std::string whole_page(Make make, std::size_t room = 0) {
    std::string page;
    page.reserve(room);
    make([&page](std::string_view piece) { page += piece; });
    return page;
}
