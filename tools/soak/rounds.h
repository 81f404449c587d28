#pragma once

#include <map>
#include <string>

// The rounds of `orvak-soak`. Each is given an empty folder, a size and a seed; it answers its counts, and tells what
// it found wrong on the standard error. A count `faults` above 0 fails the round.
namespace orvak::soak {

using Counts = std::map<std::string, long long>;

/// The rounds that stop the program at its writes try `jobs` points at once, each in processes of its own.
/// How a round stops the program at a write: killed, by a power failure, which also forgets every write not yet
/// synced, or by a disk that fills there, which the program lives through. The counts of a power failure are named
/// with `power.` before the round's own, those of a full disk with `full.`.
enum class Stop { kill, powerLoss, diskFull };

/// Kills the program at `points` different writes of a sale, its issue and its cancellation, restarts it each time and
/// judges what it finds.
Counts crashRound(const std::string& folder, int points, unsigned seed, Stop stop = Stop::kill, int jobs = 1);
/// Kills the day's cash closing at `points` different writes, and judges the day that the restart finds.
Counts closingRound(const std::string& folder, int points, unsigned seed, Stop stop = Stop::kill, int jobs = 1);
/// Likewise the store's closing by payment date, which gives every booklet its amount before the report and closes the
/// day itself.
Counts closingByPaymentRound(const std::string& folder, int points, unsigned seed, Stop stop = Stop::kill,
                             int jobs = 1);
/// Kills the store's day closing at `points` different writes, and judges the day that the restart finds.
Counts storeClosingRound(const std::string& folder, int points, unsigned seed, Stop stop = Stop::kill, int jobs = 1);
/// Kills the store's day closing at `points` different writes, and has a second station sell before the restart puts
/// the day back and once after: no note that it issued is lost, and no number is given twice.
Counts storeClosingSalesRound(const std::string& folder, int points, unsigned seed, int jobs = 1);
/// Kills the import of a supplier's note at `points` different writes, and judges the note that the restart finds.
Counts purchaseRound(const std::string& folder, int points, unsigned seed, Stop stop = Stop::kill, int jobs = 1);
/// Kills the execution of a production order at `points` different writes, and judges the order that the restart
/// finds.
Counts productionRound(const std::string& folder, int points, unsigned seed, Stop stop = Stop::kill, int jobs = 1);
/// Kills the clothing maker's entry of a production order's pieces, size by size, at `points` different writes, and
/// judges the counts, entries and balances that the restart finds.
Counts productionEntryRound(const std::string& folder, int points, unsigned seed, Stop stop = Stop::kill, int jobs = 1);
/// Kills a direct entry of one product into stock at `points` different writes, and judges the entry and the balance
/// that the restart finds.
Counts directEntryRound(const std::string& folder, int points, unsigned seed, Stop stop = Stop::kill, int jobs = 1);
/// Kills an entry of two of the clothing maker's products from one list at `points` different writes, and judges that
/// both lines and balances stand, or neither.
Counts listEntryRound(const std::string& folder, int points, unsigned seed, Stop stop = Stop::kill, int jobs = 1);
/// Kills a customer's change, an addition and a deletion at `points` different writes, and judges that each save and
/// its audit line stand or go together.
Counts recordRound(const std::string& folder, int points, unsigned seed, Stop stop = Stop::kill, int jobs = 1);
/// Kills each journaled act that moves a product (a stock transfer, a direct entry, an NFC-e line added and one
/// removed, a pre-sale order cancelled, a typed note's item changed and removed, a sale undone, an archived note
/// restored, a production order executed) at each of its writes, up to `points`, and has a second station move the same
/// product before the restart: the act is then there whole or not at all, the second station's movement is kept, and
/// the balance is what the movements give.
Counts putBackRound(const std::string& folder, int points, unsigned seed, int jobs = 1);
/// Kills each of those acts at `points` different writes, and the put-back that the next start runs at each of its
/// own writes, whole or torn, and fills the disk at each of them that grows a file: the start after that leaves every
/// table as one whole put-back leaves it, no journal behind, and every balance and count what its rows give.
Counts putBackCutRound(const std::string& folder, int points, unsigned seed, int jobs = 1);
/// Kills the purge of old movement and its reindex at `points` different writes, and judges the movement that the
/// restart finds.
Counts purgeRound(const std::string& folder, int points, unsigned seed, Stop stop = Stop::kill, int jobs = 1);
/// Kills the head office's read of a store's closing, and its undo, at `points` different writes, and judges the
/// tables that the restart finds.
Counts storeReadRound(const std::string& folder, int points, unsigned seed, Stop stop = Stop::kill, int jobs = 1);
/// Kills the head office's transmission to the stores, and the store's reception of its customers and products, at
/// `points` different writes, and judges the store's tables that the restart finds.
Counts transmissionRound(const std::string& folder, int points, unsigned seed, Stop stop = Stop::kill, int jobs = 1);
/// Kills the move of sale notes into the remote database at `points` different writes, against a MariaDB server of
/// the round's own, and judges the notes that the restart finds here and there.
Counts remoteRound(const std::string& folder, int points, unsigned seed, Stop stop = Stop::kill, int jobs = 1);
/// Kills `BUSCANOTA`'s fetch of notes back from the remote database at `points` different writes, against a MariaDB
/// server of the round's own, and judges the notes that the restart finds here.
Counts fetchRound(const std::string& folder, int points, unsigned seed, Stop stop = Stop::kill, int jobs = 1);
/// Kills the packing of a remittance to a store at `points` different writes, and judges the remittance that the
/// restart finds.
Counts remittanceRound(const std::string& folder, int points, unsigned seed, Stop stop = Stop::kill, int jobs = 1);
/// Kills the numbering of NF-e and NFC-e sales at `points` different writes, and judges the numbers that the restart
/// finds.
Counts numberingRound(const std::string& folder, int points, unsigned seed, Stop stop = Stop::kill, int jobs = 1);
/// Gives acts figures as wide as their columns keep and wider (a transfer's total, a sale's instalments, a booklet's
/// amount received, an overdue title's value settled in full), kills them at `points` different writes, and judges that
/// each refused act left nothing, each other stands whole or not at all, and that the acts run again end as one whole
/// run.
Counts figuresRound(const std::string& folder, int points, unsigned seed, Stop stop = Stop::kill, int jobs = 1);
/// Kills the close of a sale of three lines at `points` different writes, and judges the sale that the counter's
/// start finds.
Counts saleCloseRound(const std::string& folder, int points, unsigned seed, Stop stop = Stop::kill, int jobs = 1);
/// Cuts the power at `moments` moments, shared among the sale road, the closing, the purchase, the production order,
/// the purge, the store's read, the store's closing, the transmission, the remittance, the move of notes into the
/// remote database and back, and the numbering of notes. A job whose writes, whole and torn, are fewer than its share
/// leaves the rest to the others.
Counts powerRound(const std::string& folder, int moments, unsigned seed, int jobs = 1);
/// Sixteen terminals sell `sales` sales each from one network folder, over the same few products.
Counts terminalRound(const std::string& folder, int sales, unsigned seed);
/// Two stations save one customer `saves` times each, from one network folder, each over what it read: no save is
/// written over another's, and each has its line in the audit log.
Counts saveRound(const std::string& folder, int saves, unsigned seed);
/// Two stations work the day's cash receipts and payments through their screens `acts` times each, from one network
/// folder, typing into the row on show, deleting it or leaving: no row with a value goes but as a station showed it.
Counts cashScreenRound(const std::string& folder, int acts, unsigned seed);
/// The same over "Cadastro > Vendedor", where Down on the last row also adds a seller: no seller with a code or a name
/// goes but as a station showed it.
Counts sellerScreenRound(const std::string& folder, int acts, unsigned seed);
/// The same over a customer's cheques, reached from his account card, where a mark deletes one unasked and "Gravar
/// Dados" adds one: no cheque with a value or a history goes but as a station showed it.
Counts chequeScreenRound(const std::string& folder, int acts, unsigned seed);
/// Two or three stations work every grid screen that the menus reach, `steps` times, in the shapes where one's act
/// meets another's: a move and an act on a row just deleted or changed, keys typed on after the notice, a question
/// open while the row or its neighbour goes, a leaving while another types into its new row, and additions at once.
/// No row changes or goes but as a station saw it, and nothing typed after a notice lands.
Counts gridShapeRound(const std::string& folder, int steps, unsigned seed);
/// A station opens a list beside a field `acts` times, gives the field another owner (the account card's title dropped
/// or another loaded, another row of the cash screen) and then chooses in the list: the choice lands nowhere.
Counts listBesideRound(const std::string& folder, int acts, unsigned seed);
/// A full disk, and a network folder that vanishes, at `points` different writes of a sale.
Counts faultRound(const std::string& folder, int points, unsigned seed);
/// Presses `keys` random keys over every screen that they reach.
Counts keyRound(const std::string& folder, int keys, unsigned seed);
/// Spoils a table, memo or index file, or CONFIG.INI, `spoils` times, and opens and starts each. Every fifth spoils a
/// table as tables come damaged from outside, and counts what came of it: refused, read with bad values, memos or rows,
/// cut, or sound; an opening that changes a byte, or a reindex that leaves damage, is a fault.
Counts fileRound(const std::string& folder, int spoils, unsigned seed);
/// Leaves `count` side copies of an earlier upgrade, spoilt in their values, their files or what their names lead to,
/// or sound, and starts the program on each: the start reaches the login, a sound copy comes back whole, a spoilt one
/// as far as its values fit and is then set aside under a name that says so and named in a message, and no row comes
/// in twice or from outside the installation.
Counts sideCopyRound(const std::string& folder, int count, unsigned seed);
/// Spoils a reply of the monitor, UniNFe or the TEF client, or an order file, `spoils` times, and reads or imports
/// each.
Counts replyRound(const std::string& folder, int spoils, unsigned seed);

}  // namespace orvak::soak
