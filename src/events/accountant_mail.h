#pragma once

#include <vector>

#include "common/station/station.h"

namespace orvak::events {

/// The archived XML of the notes and events whose own date lies in the period, each name once; only plain files of
/// their folders (os::FileSystem::isPlainFile).
std::vector<os::Path> archivedDocuments(const common::Station& station, Date first, Date last);

/// `enviaarq`: packs a period's archived XML and mails it, from the company's account, to a typed address.
void showAccountantMail(common::Station& station);

}  // namespace orvak::events
