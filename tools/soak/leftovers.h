#pragma once

#include <string>
#include <vector>

// What a job that failed on a full disk left behind: a job that lives through its failure clears away what it had
// begun, and must not leave the disk fuller than it found it.
namespace orvak::soak {

/// The files and folders under `root`, relative to it, that are under none of `known`: the installation as it was, and
/// as the job, whole, leaves it at each of its ends.
std::vector<std::string> strayFiles(const std::string& root, const std::vector<std::string>& known);

/// The files under `folder`, relative to it, that differ from those of the same names under `model`, or that either of
/// the two lacks: what a job that stopped changed of a folder that it must leave as it found it.
std::vector<std::string> changedFiles(const std::string& folder, const std::string& model);

}  // namespace orvak::soak
