/*
 * Converts between signed counts of seconds since 1970-01-01 UTC and Gregorian dates. Both
 * directions first step by whole 400-year cycles, each exactly 146097 days, so at most 400 single
 * years are walked. They then walk months through month_days, with February one day longer in leap
 * years.
 */
#include "lib/util/calendar.h"

namespace {

constexpr int64_t day_seconds = 86400;
constexpr int64_t common_year_seconds = 365 * day_seconds;
constexpr int64_t cycle_years = 400;
constexpr int64_t cycle_seconds = 146097 * day_seconds;  // 400 Gregorian years
constexpr int64_t epoch_year = 1970;

constexpr int64_t month_days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

int64_t month_seconds(int month, int64_t year) {
    int64_t days = month_days[month] + ((month == 1 && is_leap_year(year)) ? 1 : 0);
    return days * day_seconds;
}

// Rounds toward negative infinity where / truncates toward zero: floor_div(-1, 86400) is -1, not
// 0, so a count one second before the epoch lands in the day before.
int64_t floor_div(int64_t n, int64_t d) {
    int64_t q = n / d;
    return (n % d != 0 && (n < 0) != (d < 0)) ? q - 1 : q;
}

bool fits_int32(int64_t value) { return value >= INT32_MIN && value <= INT32_MAX; }

}  // namespace

bool is_leap_year(int64_t year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

bool count_to_date(int64_t count, CalendarDate& date) {
    // Whole 400-year cycles first, so any count takes at most 400 year steps.
    int64_t cycles = floor_div(count, cycle_seconds);
    int64_t rest = count % cycle_seconds;  // taken to 0 <= rest < cycle_seconds
    if (rest < 0) rest += cycle_seconds;
    int64_t year = epoch_year + cycle_years * cycles;
    for (;;) {
        int64_t length = common_year_seconds + (is_leap_year(year) ? day_seconds : 0);
        if (rest < length) break;
        rest -= length;
        ++year;
    }
    if (!fits_int32(year)) return false;

    int64_t year_day = rest / day_seconds;
    int month = 0;
    while (rest >= month_seconds(month, year)) rest -= month_seconds(month, year), ++month;

    date.year = static_cast<int32_t>(year);
    date.month = month + 1;
    date.day = static_cast<int32_t>(rest / day_seconds) + 1;
    date.hour = static_cast<int32_t>(rest % day_seconds / 3600);
    date.minute = static_cast<int32_t>(rest % 3600 / 60);
    date.second = static_cast<int32_t>(rest % 60);
    // Day 0 (1970-01-01) was a Thursday, which +4 makes 4 and +1 makes 5. The added 7 and the
    // second % 7 keep negative day numbers in 0..6. Count -1 gives day -1, then (3 % 7 + 7) % 7 +
    // 1 = 4, a Wednesday.
    date.weekday = static_cast<int32_t>((floor_div(count, day_seconds) + 4) % 7 + 7) % 7 + 1;
    date.year_day = static_cast<int32_t>(year_day) + 1;
    return true;
}

bool date_to_count(const CalendarDate& date, int64_t& count) {
    // A month outside the table, or a time of the month beyond 32 bits, has no count.
    if (date.month < 1 || date.month > 12) return false;
    int64_t time_of_month = (static_cast<int64_t>(date.day) - 1) * day_seconds +
                            int64_t{date.hour} * 3600 + int64_t{date.minute} * 60 + date.second;
    if (!fits_int32(time_of_month)) return false;

    // For year 1969, cycles is floor_div(-1, 400) = -1, so year becomes 2369 and total starts one
    // cycle back.
    int64_t cycles = floor_div(int64_t{date.year} - epoch_year, cycle_years);
    int64_t year = date.year - cycles * cycle_years;  // epoch_year <= year < epoch_year + 400
    int64_t total = cycles * cycle_seconds + time_of_month;
    for (int64_t y = epoch_year; y < year; ++y) {
        total += common_year_seconds + (is_leap_year(y) ? day_seconds : 0);
    }
    for (int month = 0; month < date.month - 1; ++month) total += month_seconds(month, year);
    count = total;
    return true;
}
