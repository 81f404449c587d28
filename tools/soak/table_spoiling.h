#pragma once

#include <random>
#include <string>

// How the spoilt-file round spoils a table in the ways that tables come damaged from outside: a missing end, a count
// beyond the file, a header length that disagrees with its fields, rubbish in a number, a date or a logical, an odd
// deletion mark, a memo that points away.
namespace orvak::soak {

/// Spoils the bytes of a table in one of those ways. Answers how, or nothing for bytes that are no table.
std::string spoilTable(std::string& bytes, std::mt19937& random);

}  // namespace orvak::soak
