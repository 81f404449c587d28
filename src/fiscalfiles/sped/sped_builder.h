#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/station/station.h"
#include "fiscalfiles/sped/analytic_totals.h"
#include "fiscalfiles/sped/printer_days.h"
#include "fiscalfiles/sped/register_writer.h"
#include "fiscalfiles/sped/sped_file.h"

// The builder of the EFD ICMS/IPI file: its blocks in sped_file.cpp, the period's notes that block C declares in
// sped_notes.cpp.
namespace orvak::fiscalfiles::sped {

using tables::Row;

/// The participant that stands for the firm itself in its own sales.
constexpr std::string_view ownParticipant = "101010";
constexpr std::string_view brazil = "1058";
constexpr std::size_t noteFields = 29;  // of C100
constexpr std::size_t itemFields = 37;  // of C170
constexpr std::string_view simplesWithoutIcms[] = {"101", "102", "103", "201", "202", "203", "300", "400", "500"};

/// One item of a note as block C declares it.
struct SpedItem {
    std::string product;
    std::string description;
    Decimal quantity;
    std::string unit;
    Decimal value;  ///< before the discount
    Decimal discount;
    std::string cst;
    std::string cfop;
    Decimal base;
    Decimal rate;
    Decimal icms;
    Decimal freight;  ///< the item's share of the note's freight
    Decimal insurance;
    Decimal other;  ///< other charges
    Decimal ipi;
};

/// A consumer note of model 02 (C350) and its items.
struct ConsumerNote {
    std::string series;
    std::string number;
    Date date;
    Decimal goods;
    Decimal discount;
    std::string cfop;
    std::vector<SpedItem> items;
};

struct SpedNote {
    bool sale = true;
    std::string participant;
    std::string model;
    std::string number;
    std::string key;
    Date date;
    std::string freightMode;
    std::string cfop;
    bool cancelled = false;
    std::vector<SpedItem> items;
};

class SpedBuilder {
public:
    SpedBuilder(const common::Station& station, const SpedRequest& request)
        : station_(station), request_(request), branch_(station.filial()) {}

    Result<std::string> build();

private:
    void gatherProducts();
    std::string unitOf(const std::string& code) const;
    static bool takenSale(const Row& note, Date first, Date last);
    void gatherSales();

    /// Purchase NF-e with their access key, freight or not; their lines by supplier and number.
    void gatherPurchases();
    void gatherConsumerNotes();
    void blockZero(const Row& accountant);
    void participants();

    /// Every item that a C170 or an H010 names, with its unit: those without stock too.
    void itemsAndUnits();

    /// 0190: the units of the notes' items, of the stock and of the coupons' items.
    void units();
    void natures();
    void blockC();
    void writeNote(const SpedNote& note);

    /// C170, one for each of the note's items.
    void writeItems(const SpedNote& note);

    /// C350, its items and their analytic lines; a group without rate declares no base and no ICMS.
    void writeConsumerNote(const ConsumerNote& note);

    /// The ICMS of an analytic line is a debit of an exit and a credit of an entry.
    void assess(const AnalyticGroup& group);
    Decimal cardSales() const;
    void blocksDToOne();

    /// E110 nets the debits against the credits: what is left is due, or carried forward as credit.
    void assessment();

    /// Block H from the stock as it stands today.
    void inventory();

    const common::Station& station_;
    const SpedRequest& request_;
    Row branch_;
    std::map<std::string, Row> products_;
    std::vector<SpedNote> notes_;
    std::vector<ConsumerNote> consumerNotes_;
    PrinterDays printer_;
    SpedWriter writer_;
    Decimal cards_;  ///< card payments of the period, declared in block 1
    Decimal debits_;
    Decimal credits_;
};

}  // namespace orvak::fiscalfiles::sped
