/* The script profile's settings, read at the end of luaconf.h. */
#ifndef CADRELLE_LUA_PROFILE_H
#define CADRELLE_LUA_PROFILE_H

/* A float becomes text by "%.16g", whole values without ".0": the interpreter adds
   ".0" only when the byte after the digits ends the text, so the text is written with
   a space after it that the returned length leaves out. */
#undef lua_number2str
#define lua_number2str(s, sz, n) (l_sprintf((s), (sz), "%.16g ", (LUAI_UACNUMBER)(n)) - 1)

#endif
