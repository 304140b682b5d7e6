#pragma once

#include <cstdint>
#include <string>

// Shows the system's modal message box, owned by no window, and gives the
// identifier of the button that closed it.
int system_message_box(const std::string& text, const std::string& caption, uint32_t style);
