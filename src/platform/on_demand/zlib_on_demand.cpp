// zlib's functions the program calls, loaded by the first (library_on_demand.h).
#include <zlib.h>

#include "platform/on_demand/library_on_demand.h"

#define ZLIB_STUB(type, name, params, args) KEGWISE_ON_DEMAND(KEGWISE_ZLIB_LIBRARY, type, name, params, args)

ZLIB_STUB(uLong, crc32, (uLong crc, const Bytef* buf, uInt len), (crc, buf, len))
ZLIB_STUB(gzFile, gzopen, (const char* path, const char* mode), (path, mode))
ZLIB_STUB(int, gzread, (gzFile file, voidp buf, unsigned len), (file, buf, len))
ZLIB_STUB(int, gzclose, (gzFile file), (file))
