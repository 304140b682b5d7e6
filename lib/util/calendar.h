#pragma once

#include <cstdint>

// A date in the proleptic Gregorian calendar, UTC, as scripts see it: month, day,
// weekday (1 Sunday .. 7 Saturday) and day of the year count from 1.
struct CalendarDate {
    int32_t year = 1970;
    int32_t month = 1;
    int32_t day = 1;
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t second = 0;
    int32_t weekday = 5;
    int32_t year_day = 1;
};

bool is_leap_year(int64_t year);

// The date of a count of seconds since 1970-01-01 00:00:00. False, with `date`
// untouched, when the year does not fit 32 bits.
bool count_to_date(int64_t count, CalendarDate& date);

// The count for year, month, day, hour, minute and second (weekday and day of the
// year are not read). Day, hour, minute and second may lie outside their usual ranges
// and simply add up. False when the month is not 1..12 or the day, hour, minute and
// second together leave the signed 32-bit range of seconds.
bool date_to_count(const CalendarDate& date, int64_t& count);
