#pragma once

#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "common/station/station.h"
#include "common/stock/posting_journal.h"
#include "sales/sale/policy.h"

namespace orvak::sale {

/// `vendaproduto`: what a note is for.
enum class Purpose { sale = 1, customerReturn, supplierReturn, reversal };

/// What the operator has said about a sale. It reaches the tables with the next line, and at the close.
struct Terms {
    Purpose purpose = Purpose::sale;
    std::string seller;    ///< `vfunc`
    std::string customer;  ///< `vcliente`
    /// `vnmcli`, `vcpfcli`, `vobsc`: the buyer as the note names him.
    std::string name;
    std::string cpf;
    std::string address;
    Decimal credit;                  ///< `mcredito`: the customer's promotional credit
    std::string romaneio;            ///< delivery list
    std::string priceMode = "V";     ///< `vmod`
    std::string modality = "V";      ///< `vmodpag`: the price mode, until a payment modality is chosen
    Date date;                       ///< `vdata`: also the date of issue of the titles
    bool createsReceivables = true;  ///< `vpedfin`
    bool returning = false;          ///< `vxtp`: the next lines bring goods back
    bool returnNote = false;         ///< `varsss`: all lines bring goods back, and add to the subtotal
    bool movesFiscalStock = false;   ///< `varnota`
};

/// The sums of a sale's lines.
struct Tally {
    Decimal subtotal;  ///< `vsubtot`
    Decimal sold;      ///< `vitemm`
    Decimal returned;  ///< `vvolume`
    Decimal ipi;       ///< `vtotipi`
};

/// A product on its way into a sale. No other terminal can sell it for as long as this lives.
struct Item {
    tables::LockedRow product;
    bool returned = false;
    std::string description{};
    std::string unit{};
    Decimal price{};
    Decimal quantity{};
    Decimal ipiRate{};
    Decimal ipiValue{};
    std::string extraText{};
    /// For a line of another store's catalogue: this store's product that will supply it (`outroc`), and whose row
    /// gives the price.
    std::string ownCode{};
    std::optional<tables::Row> pricedBy{};
    /// The lot chosen for a quote's line, with its date.
    std::string lot{};
    Date lotDate{};
};

/// How a cancelled sale is archived: each line once and logged (`ccupom`), or with every line all those that follow
/// it, and no log (`cmat`).
enum class Archiving { logged, cumulative };

/// One sale at a counter, from its first line until its item list is closed.
///
/// Lines and stock are written as they are keyed, under the station's placeholder number, so a sale outlives a crash:
/// the next one begins where it stopped. A call that fails has changed nothing, and its error is worded for the user.
class Sale {
public:
    /// The station's next sale: empty, or with the lines and parties of one that was never closed.
    Sale(common::Station& station, const Policy& policy);

    /// A stored sale, whose header stays locked until `close`. Fails with `tables::isMissing` when there is none.
    static Result<Sale> recall(common::Station& station, const Policy& policy, std::string_view number);

    /// An empty sale that will be stored under a number which the operator typed, and which no sale has.
    static Sale numbered(common::Station& station, const Policy& policy, std::string_view number);

    Terms terms;

    common::Station& station() const { return *station_; }
    const Policy& policy() const { return *policy_; }
    /// `config`, as it was when the sale began.
    const tables::Row& settings() const { return settings_; }

    /// `vpedido`
    const std::string& number() const { return number_; }
    /// False while `number` is the placeholder.
    bool hasNumber() const;
    /// Whether its lines move goods: not those of a complementary note, an NF-e numbered so or to be numbered so at
    /// this terminal (`common::isComplementaryNote`, as `common::GoodsLines` reads the lines).
    bool movesGoods() const;
    /// `alteranota`
    bool isRecalled() const { return recalled_.number() != 0; }
    /// The header as it was recalled. All blank for a new sale.
    const tables::Row& recalled() const { return recalled_; }
    /// A recalled sale whose goods went out on approval: its first payment type is "P".
    bool isPending() const;
    /// A recalled sale whose amounts and terms this user may not change.
    bool isFrozen() const;
    bool isWalkIn() const;
    /// Whether the next line brings goods back. On a pending sale every line does.
    bool isReturning() const;

    /// The header as it stands; blank while there is none.
    tables::Row header() const;
    /// Locks the header, unless the sale holds it already, and writes what `change` does to it.
    Result<void> changeHeader(const std::function<void(tables::Row&)>& change);

    /// Takes the header out, under the lock that the sale holds or one taken now. A sale without one has nothing to
    /// take out; one that another terminal holds fails, changing nothing.
    Result<void> removeHeader();

    /// Copies of the rows of `saida`, in item order. Changing one changes what is shown, and no table.
    std::vector<tables::Row>& lines() { return lines_; }
    const std::vector<tables::Row>& lines() const { return lines_; }
    const Tally& tally() const { return tally_; }
    /// Reads the lines again, after something else has changed them.
    void reload();
    /// Changes every stored line, or none when one is held.
    Result<void> changeLines(const std::function<void(tables::Row&)>& change);

    /// Records a line, and moves the stock. See items.h for the steps that lead here.
    Result<void> add(Item& item);
    /// Multiplies every unit price, and clears the instalments.
    Result<void> reprice(Decimal factor);
    /// Gives a recalled sale and its lines another date. The due dates go when the date is a new one.
    Result<void> redate(Date date);

    /// Takes a line out, and gives back what it took. With a supervisor, that is logged.
    /// After a failure that is `tables::isHeld` it may be tried again.
    Result<void> removeLine(int item, const std::optional<std::string>& supervisor = {});
    /// Whether `removeLine` took that row out here, as a list beside the counter tells its user.
    bool tookOut(tables::RecordNumber line) const { return takenOut_.contains(line); }
    /// Takes out all lines likewise, with header and titles, and archives them.
    Result<void> cancel(std::string_view supervisor, Archiving archiving = Archiving::logged);

    /// Ends the item list: numbers the sale, writes its header and moves the lines to it. No lock is held afterwards.
    /// Fails with `ErrorNumber::numericOverflow` when the sale numbers are used up.
    Result<void> close();

private:
    Sale(common::Station& station, const Policy& policy, std::string number);

    void undoInterruptedClose();
    void takeTermsFromLines();
    void takeTermsFromHeader();
    void count(const tables::Row& line);
    Decimal signedValueOf(const tables::Row& line) const;
    tables::Rows storedLines() const;
    void storeLastItem(int item);
    tables::Table headerTable() const;
    /// The header that a line of a recalled sale changes along with it: the one that the sale holds, or else one
    /// locked into `own`. Null for a sale that is not recalled.
    Result<tables::LockedRow*> headerForLine(std::optional<tables::LockedRow>& own);
    /// Makes the change in the header and notes it in the journal; nothing for a null header.
    void noteHeaderChange(common::PostingJournal& journal, tables::LockedRow* header,
                          const std::function<void(tables::Row&)>& change) const;
    void describeAddedLine(tables::Row& header, const tables::Row& line) const;
    void describeParties(tables::Row& header) const;
    void describeAtClose(tables::Row& header) const;

    common::Station* station_;
    const Policy* policy_;
    tables::Row settings_;
    tables::Table lineTable_;
    std::string number_;
    tables::Row recalled_;
    std::optional<tables::LockedRow> heldHeader_;
    std::vector<tables::Row> lines_;
    Tally tally_;
    int lastItem_ = 0;
    std::set<tables::RecordNumber> takenOut_;
};

/// Lets `change` at a copy of the row in the layout of `full`, and takes back by name what the row has fields for.
/// So the rules written for `notasaid` and `saida` serve tables of fewer fields too.
void changeAs(const tables::TableDef& full, tables::Row& row, const std::function<void(tables::Row&)>& change);

/// Whether a row of `saida` brings goods back.
bool isReturn(const tables::Row& line);

/// Where the station keeps the journal of the line that it is writing.
os::Path lineJournalOf(const common::Station& station);
/// The tables that a line's journal may name.
std::span<const tables::TableDef* const> lineTables();

/// Takes back the balances of a line that a crash kept from being written. Throws `os::SpoiltJournal`, changing
/// nothing, when the journal is not whole or not a line's.
void settleInterruptedLine(common::Station& station);

/// Whether the number is one under which a station keeps its unfinished sale.
bool isPlaceholder(std::string_view number);

/// `nunca_muda`: the number under which this station keeps its unfinished sale.
std::string placeholderOf(const common::Station& station);

}  // namespace orvak::sale
