#pragma once
// How a text field of a telemetry log becomes a number. One rule, the same in
// every locale (the C library's strtod/atof/sscanf follow LC_NUMERIC, which Qt
// sets from the environment, and would read "35.2" as 35 under a French
// locale):
//
//  - leading white space (space, tab, vertical tab, form feed, CR, LF) is
//    skipped;
//  - then the longest prefix that is a plain decimal number is taken: an
//    optional sign, digits with an optional point and more digits (at least
//    one digit in all), then an optional exponent: e or E, an optional sign
//    and at least one digit. This is what strtod reads in the C locale, minus
//    its hexadecimal, "inf" and "nan" forms;
//  - no such prefix gives 0; a value that is not finite as a double (an
//    overflowing exponent) gives 0;
//  - an integer field takes the same prefix without point and exponent
//    (a value beyond the 64-bit range gives 0).
//
// Values are read as doubles; a field stored as a 32-bit float is rounded
// with pmStoredFloat, which turns anything non-finite (a finite double beyond
// the float range, say) into 0, so that nothing non-finite ever reaches a
// sample or the G extrema.

#include <string_view>

double pmDecimalValue(std::string_view text);
long long pmIntegerValue(std::string_view text);
float pmStoredFloat(double value);
