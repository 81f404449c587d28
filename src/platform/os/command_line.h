#pragma once

#include <string>
#include <vector>

namespace orvak::os {

/// The arguments as the one line that Windows gives a program, quoted so that it splits back into exactly these.
std::string windowsCommandLine(const std::vector<std::string>& arguments);

}  // namespace orvak::os
