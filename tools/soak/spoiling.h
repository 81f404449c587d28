#pragma once

#include <random>
#include <string>

// How the rounds spoil what the program reads from outside: a file of its own, or a peer's reply.
namespace orvak::soak {

/// The ways bytes are spoilt. The first four are those of stored files; a peer's reply may also come with a line
/// longer than any reader expects, or in another encoding altogether.
enum class Spoils { ofFiles = 4, ofReplies = 6 };

/// Flips bytes, blanks a stretch, cuts the bytes short or adds rubbish to their end, and for replies may also put in a
/// huge line or turn the text into UTF-16. Answers how.
std::string spoilBytes(std::string& bytes, std::mt19937& random, Spoils ways);

}  // namespace orvak::soak
