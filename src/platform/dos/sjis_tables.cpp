// The Shift-JIS <-> Unicode tables, made at build time by kegwise_sjis_gen.
#include "sjis_tables.inc"
