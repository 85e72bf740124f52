// libpng's functions the program calls, loaded by the first (library_on_demand.h).
#include <png.h>

#include "platform/on_demand/library_on_demand.h"

// KEGWISE_PNG_LIBRARY must expand to the library's SONAME as a string. Parameters and arguments
// each come in their own parentheses, so that their commas don't split them into more macro
// arguments. Nothing is passed for the extra words of the declaration, so these stubs, unlike
// those for libm, are not noexcept.
#define PNG_STUB(type, name, params, args) KEGWISE_ON_DEMAND(KEGWISE_PNG_LIBRARY, type, name, params, args)

// The first call looks the function up and keeps its address in a static local; later calls go
// straight through it. The lookup starts from the library's own handle, so it finds libpng's
// function and not this stub of the same name. Arguments must keep the order of the parameters.
PNG_STUB(png_structp, png_create_write_struct,
         (png_const_charp user_png_ver, png_voidp error_ptr, png_error_ptr error_fn, png_error_ptr warn_fn),
         (user_png_ver, error_ptr, error_fn, warn_fn))
PNG_STUB(png_infop, png_create_info_struct, (png_const_structrp png_ptr), (png_ptr))
PNG_STUB(void, png_destroy_write_struct, (png_structpp png_ptr_ptr, png_infopp info_ptr_ptr),
         (png_ptr_ptr, info_ptr_ptr))
PNG_STUB(jmp_buf*, png_set_longjmp_fn, (png_structrp png_ptr, png_longjmp_ptr longjmp_fn, size_t jmp_buf_size),
         (png_ptr, longjmp_fn, jmp_buf_size))
PNG_STUB(void, png_init_io, (png_structrp png_ptr, png_FILE_p fp), (png_ptr, fp))
PNG_STUB(void, png_set_IHDR,
         (png_const_structrp png_ptr, png_inforp info_ptr, png_uint_32 width, png_uint_32 height, int bit_depth,
          int color_type, int interlace_method, int compression_method, int filter_method),
         (png_ptr, info_ptr, width, height, bit_depth, color_type, interlace_method, compression_method, filter_method))
PNG_STUB(void, png_set_PLTE, (png_structrp png_ptr, png_inforp info_ptr, png_const_colorp palette, int num_palette),
         (png_ptr, info_ptr, palette, num_palette))
PNG_STUB(void, png_set_compression_level, (png_structrp png_ptr, int level), (png_ptr, level))
PNG_STUB(void, png_set_filter, (png_structrp png_ptr, int method, int filters), (png_ptr, method, filters))
PNG_STUB(void, png_write_info, (png_structrp png_ptr, png_const_inforp info_ptr), (png_ptr, info_ptr))
PNG_STUB(void, png_write_row, (png_structrp png_ptr, png_const_bytep row), (png_ptr, row))
PNG_STUB(void, png_write_image, (png_structrp png_ptr, png_bytepp image), (png_ptr, image))
PNG_STUB(void, png_write_end, (png_structrp png_ptr, png_inforp info_ptr), (png_ptr, info_ptr))
