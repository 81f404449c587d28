#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/station/station.h"
#include "data/tables/cad_cli.h"
#include "finance/accounts/card_policy.h"
#include "finance/accounts/title_line.h"
#include "platform/base/text.h"
#include "platform/forms/copied_rows.h"
#include "platform/forms/form.h"
#include "platform/forms/row_source.h"

// The account card of a customer, a supplier or an employee: its grid of titles, and the line below it on which a
// title is included, altered, settled or deleted. Its layout lies in account_card_layout.cpp.
namespace orvak::finance::cards {

inline constexpr std::string_view money = "999,999.99";

enum class Mode { view, inclusion, alteration };

class AccountCard {
public:
    AccountCard(common::Station& station, const CardPolicy& policy, const std::string& party);

    void run() {
        layOut();
        form_.run();
    }

private:
    std::string partyName() const { return trim(partyRow_[policy_.partyName]); }
    /// The part of a number by which the title is known.
    std::string key(const std::string& number) const {
        return left(padRight(number, policy_.numberLength), policy_.numberLength);
    }
    /// The totals above the grid, of the titles that it shows.
    void addUp();
    /// After another station deleted or changed the title on the line: the titles and totals as they stand now, the
    /// line blank and the grid in focus.
    void drawAnew();
    /// Receivables are found by number alone, payables by supplier and number.
    std::optional<tables::Row> findTitle() const;
    /// Payables remember the day on which they were paid.
    void storeLine(tables::Row& title) const;
    /// The first of an employee's rows, when it is the empty one that stands for none, takes the first inclusion.
    bool fillPlaceholder();
    /// The history row of a changed value; nothing when the value stays.
    std::optional<tables::Row> historyOfValue(Decimal previousValue) const;
    /// Writes a receivable as the line has it, with what follows from it, and offers the receipt.
    /// The title's lock goes once it is written.
    void alterReceivable(std::optional<tables::LockedRow>& title, const tables::Row& before);
    void auditAlteration(Decimal previousValue, Date previousPayment);

    void layOut();
    void layOutGrid();
    void layOutGridKeys(forms::Grid& grid);
    void layOutHoursGrid(forms::Grid& grid);
    void layOutSlipKeys(forms::Grid& grid);
    void layOutSummary();
    void layOutLine();
    void layOutFirstRow(forms::Panel& first);
    void layOutSecondRow(forms::Panel& second);

    void closeLine() {
        dateOpen_ = false;
        lineOpen_ = false;
    }
    forms::Verdict toGrid() {
        closeLine();
        return forms::Verdict::goTo(*grid_);
    }
    void openDate() {
        dateOpen_ = true;
        date_->focus();
    }

    void enterDate();
    forms::Verdict lookUp();
    forms::Verdict refuseOtherParty(const tables::Row& title);
    forms::Verdict finish();
    void include();
    void alter();
    void remove();
    /// Locks the line's title to write over it. Nothing, after telling the operator, when another station changed or
    /// deleted the title since the line was loaded from it.
    std::optional<tables::LockedRow> lockForWriting();
    void copyToRemote(const tables::Row& title);
    tables::Row* workRow(const std::string& number);

    common::Station& station_;
    const CardPolicy& policy_;
    std::string party_;
    tables::Table stored_;
    std::vector<tables::Row> titles_;
    /// A key on a title that another station changed or deleted since the card read it goes nowhere but tells it.
    forms::VectorRows<tables::Row> rows_{titles_, forms::copiedFrom(stored_)};
    forms::Form form_;
    tables::Row partyRow_;
    tables::Row summary_{data::cad_cli::table};
    Decimal paidTotal_;
    Decimal openTotal_;
    bool readOnlyAmounts_ = false;

    TitleLine line_;
    Mode mode_ = Mode::view;
    bool leaving_ = false;     ///< Esc closes the card
    bool keepLine_ = false;    ///< the next entry into the date keeps the line
    Date loadedPayment_;       ///< the payment date that the title had when it was loaded
    tables::Row loadedTitle_;  ///< the title as it was when the line was loaded, to tell another station's change by
    bool dateOpen_ = false;
    bool lineOpen_ = false;
    bool numberLocked_ = false;
    std::string modeCaption_ = policy_.firstCaption;
    std::string escHint_ = "Esc - INCLUSÃO/ALTERAÇÃO";

    forms::Grid* grid_ = nullptr;
    forms::Control* date_ = nullptr;
    forms::TextField* remark_ = nullptr;
};

}  // namespace orvak::finance::cards
