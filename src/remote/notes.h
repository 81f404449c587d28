#pragma once

#include <string>

#include "common/station/station.h"
#include "remote/column_map.h"

// Sale notes moved into the remote database and read back, and purchase notes read from it.
namespace orvak::remote {

ColumnMap noteHeaderColumns();
ColumnMap noteItemColumns();

/// `GRAVANOTA`: moves the sale note out of the local tables: its header and items, then its receivables. The header
/// and items are deleted here only once the remote database holds both, the receivables once it holds them, and
/// exactly what was sent. False when a stage failed, which was told; what was deleted before it stays moved. A move
/// that a crash cut short is finished by moving the note again: what went already is not sent again.
bool moveNote(const common::Station& station, const std::string& note);

enum class Fetched {
    note,
    noNote,
    failed,
    /// The connection test failed: nothing was read. The console answers true for it, and tells it by `bancook`.
    unreachable,
};
/// `BUSCANOTA`: brings back a note that was moved out: its items, its header, and its receivables of the header's
/// customer, all of them or none. A note that the local tables already hold is not added twice.
Fetched fetchNote(const common::Station& station, const std::string& note);
/// Takes back a fetch that a crash cut short before the note's header, or lets one stand whose header is in.
void recoverNoteFetch(const common::Station& station);

/// What `BUSCANOTAENTRA` found of a purchase note.
struct PurchaseNote {
    std::string supplier;  ///< `vcod_fornec`
    std::string number;    ///< `vcod_nota`: as `n_fiscal` of `entra` holds it
};
struct FetchedPurchase {
    /// `note`, `failed` or `unreachable`: a missing header is no failure, its supplier and number are blank.
    Fetched outcome = Fetched::failed;
    PurchaseNote note;
};
/// `BUSCANOTAENTRA`: the remote purchase note of that access key into the company folder's work tables `NFTTMP`
/// (its header) and `ENTTMP` (its lines of that supplier). Merges nothing. Nothing after a failure, which was told.
FetchedPurchase fetchPurchaseNote(const common::Station& station, const std::string& accessKey);

}  // namespace orvak::remote
