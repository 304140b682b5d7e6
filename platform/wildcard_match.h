#pragma once

#include <string_view>

// True when `name` matches `pattern`, ignoring ASCII letter case: "*" stands for any
// run of characters, "?" for any one character. "*.*" matches every name, with or
// without a dot.
bool wildcard_match(std::string_view pattern, std::string_view name);
