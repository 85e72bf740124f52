#pragma once
// The page a phone or a desktop browser shows: one HTML document, its
// script, style and icon, all served by the program itself (no other site
// is asked for anything).
#include <string>

// The document, the token written in for the script's requests.
std::string page_document(const std::string& token);
const std::string& page_script();
const std::string& page_style();
const std::string& page_icon();
