#pragma once

// The purchase and production postings name the journal as their own; the sale's lines use it too, from common.
#include "common/stock/posting_journal.h"

namespace orvak::stock {
using common::PostingJournal;
}  // namespace orvak::stock
