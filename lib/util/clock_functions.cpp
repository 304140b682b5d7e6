#include "lib/util/calendar.h"
#include "lib/glue/number_conversion.h"
#include "lib/glue/script_args.h"
#include "lib/util/util_functions.h"
#include "platform/clock.h"

namespace {

// Entry `index` of the table at stack slot 1, read raw; a missing or non-numeric
// entry is an argument error.
double table_number(lua_State* state, int index) {
    lua_rawgeti(state, 1, index);
    double value = check_number(state, -1);
    lua_pop(state, 1);
    return value;
}

void set_entry(lua_State* state, int index, double value) {
    push_number(state, value);
    lua_rawseti(state, 1, index);
}

}  // namespace

// The true count, also past 2038.
int util_utc(lua_State* state) {
    push_number(state, static_cast<double>(current_time_seconds()));
    return 1;
}

// With t[0] nil: t[0] gets the count of the fields t[1..6]. Otherwise t[1..8] get the
// fields of the count t[0]. Every entry is read before anything is written.
int util_clk(lua_State* state) {
    luaL_checktype(state, 1, LUA_TTABLE);
    lua_rawgeti(state, 1, 0);
    bool to_count = lua_isnil(state, -1);
    lua_pop(state, 1);

    if (to_count) {
        CalendarDate date;
        date.year = whole_number(table_number(state, 1));
        date.month = whole_number(table_number(state, 2));
        date.day = whole_number(table_number(state, 3));
        date.hour = whole_number(table_number(state, 4));
        date.minute = whole_number(table_number(state, 5));
        date.second = whole_number(table_number(state, 6));
        int64_t count = 0;
        // Months outside 1..12 and times beyond 32 bits have no count: refused as bad arguments.
        if (!date_to_count(date, count)) luaL_argerror(state, 1, "date out of range");
        set_entry(state, 0, static_cast<double>(count));
        return 0;
    }

    CalendarDate date;
    // A count whose year does not fit 32 bits is refused rather than wrapped.
    if (!count_to_date(whole_count(table_number(state, 0)), date)) {
        luaL_argerror(state, 1, "count out of range");
    }
    const int32_t fields[] = {date.year,   date.month,  date.day,     date.hour,
                              date.minute, date.second, date.weekday, date.year_day};
    for (int i = 0; i < 8; ++i) set_entry(state, i + 1, fields[i]);
    return 0;
}

// The year is the last argument given.
int util_lyr(lua_State* state) {
    int last = lua_gettop(state);
    if (last == 0) luaL_argerror(state, 1, "year expected");
    push_one_or_nil(state, is_leap_year(check_whole(state, last)));
    return 1;
}

// Waits a whole number of milliseconds; a negative count waits none (never "for ever").
int util_dly(lua_State* state) {
    delay_milliseconds(check_whole(state, 1));
    return 0;
}
