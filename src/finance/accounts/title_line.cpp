/*
 * Moves one title between a table row and the entry line of an account card. `load` fills the
 * line, `blank` empties it for the next entry, and the two store methods write it back, one for
 * titles and one for an employee's account. The receivables' field names serve for the titles of
 * any card, so the remark, whose field differs, is passed in by the caller.
 */
#include "finance/accounts/title_line.h"

#include "data/tables/contafun.h"
#include "data/tables/receber.h"

namespace orvak::finance {

namespace receber = data::receber;
namespace contafun = data::contafun;

namespace {
// The order has to match `TitleLine::hours`, since both are walked with one index: start and end,
// break, second start and end. Swapping two entries would exchange the hours on loading and
// storing.
constexpr std::array hourFields{&contafun::hi, &contafun::hf, &contafun::ha, &contafun::hi1, &contafun::hf1};
}  // namespace

void TitleLine::blank(bool keepAccount) {
    // Starting from a fresh line empties a field added later without a change here. What is to
    // survive must be copied before the assignment overwrites it.
    TitleLine empty;
    empty.seller = seller;
    if (keepAccount) empty.account = account;
    *this = empty;
}

void TitleLine::load(const tables::Row& title, const tables::TextField& remarkField, std::size_t numberLength) {
    issued = title[receber::dt_emissao];
    // Cuts the number to the length the caller asks for: with 10, "123456/1" stays whole and a
    // longer number loses its end.
    number = title[receber::numero].substr(0, std::min(title[receber::numero].size(), numberLength));
    due = title[receber::dt_venc];
    operation = title[receber::ope];
    bank = title[receber::banco];
    cheque = title[receber::cheque];
    value = title[receber::valor];
    paidOn = title[receber::dt_pag];
    paid = title[receber::pago];
    type = title[receber::tipo];
    seller = title[receber::vend];
    account = title[receber::conta];
    remark = title[remarkField];
    // Hours are read where the row has the field for them. For other rows the line keeps the hours
    // it already held, because nothing here empties them.
    if (title.has(contafun::hi)) {
        for (std::size_t index = 0; index < hours.size(); ++index) hours[index] = title[*hourFields[index]];
    }
}

void TitleLine::storeInto(tables::Row& title, const std::string& party, const std::string& company,
                          const tables::TextField& remarkField, bool withSeller) const {
    title.set(receber::dt_emissao, issued)
        .set(receber::numero, number)
        .set(receber::dt_venc, due)
        .set(receber::ope, operation)
        .set(receber::banco, bank)
        .set(receber::cheque, cheque)
        .set(receber::valor, value)
        .set(receber::dt_pag, paidOn)
        .set(receber::pago, paid)
        .set(receber::tipo, type)
        .set(receber::codigo, party)
        .set(remarkField, remark)
        .set(receber::emp, company)
        .set(receber::conta, account);
    // When not asked for, the seller already in the title stays as it is.
    if (withSeller) title.set(receber::vend, seller);
}

void TitleLine::storeHoursInto(tables::Row& row, const std::string& employee) const {
    row.set(contafun::codigo, employee)
        .set(contafun::dt_emissao, issued)
        .set(contafun::numero, number)
        .set(contafun::valor, value)
        .set(contafun::pago, paid)
        .set(contafun::obs, remark);
    for (std::size_t index = 0; index < hours.size(); ++index) row.set(*hourFields[index], hours[index]);
}

}  // namespace orvak::finance
