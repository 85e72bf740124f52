// libqrencode's functions, loaded by the first call (library_on_demand.h):
// only a run of --serve, which draws its address as a QR code, maps it.
#include <qrencode.h>

#include "platform/on_demand/library_on_demand.h"

KEGWISE_ON_DEMAND(KEGWISE_QRENCODE_LIBRARY, QRcode*, QRcode_encodeString,
                  (const char* string, int version, QRecLevel level, QRencodeMode hint, int casesensitive),
                  (string, version, level, hint, casesensitive))
KEGWISE_ON_DEMAND(KEGWISE_QRENCODE_LIBRARY, void, QRcode_free, (QRcode * qrcode), (qrcode))
