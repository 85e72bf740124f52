/*
 * Encodes text with libqrencode into one flag per module, copied out before the library's code is
 * freed; a failed encode returns false and leaves out untouched.
 */
#include "platform/render/qr_code.h"

#include <qrencode.h>

bool qr_encode(const std::string& text, QrModules& out) {
    QRcode* code = QRcode_encodeString(text.c_str(), 0, QR_ECLEVEL_M, QR_MODE_8, 1);
    if (code == nullptr) return false;
    out.width = code->width;
    out.dark.assign(static_cast<std::size_t>(code->width) * static_cast<std::size_t>(code->width), false);
    for (std::size_t k = 0; k < out.dark.size(); ++k) out.dark[k] = (code->data[k] & 1) != 0;  // bit 0: dark
    QRcode_free(code);
    return true;
}
