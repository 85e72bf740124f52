#include "web/web_page.h"

#include "state/own_settings.h"

namespace {

// kPageDocument, kPageScript, kPageStyle, kPageIcon: the files of
// src/web/page/, made into text constants when the build is configured.
#include "web_page_files.inc"

void replace_all(std::string& text, const std::string& mark, const std::string& by) {
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + by.size()))
        text.replace(at, mark.size(), by);
}

}  // namespace

std::string page_document(const std::string& token) {
    std::string page = kPageDocument;
    replace_all(page, "@TOKEN@", token);  // hex digits: nothing to escape
    replace_all(page, "@PINS@", own_settings.pin_entry ? "1" : "0");
    return page;
}

const std::string& page_script() {
    static const std::string text = kPageScript;
    return text;
}

const std::string& page_style() {
    static const std::string text = kPageStyle;
    return text;
}

const std::string& page_icon() {
    static const std::string text = kPageIcon;
    return text;
}
