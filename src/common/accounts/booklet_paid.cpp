#include "common/accounts/booklet_paid.h"

#include "data/tables/carne.h"

namespace orvak::common {

namespace carne = data::carne;

Decimal bookletReceived(const tables::Row& booklet) {
    const Decimal paid = booklet[carne::pago];
    return paid.isZero() ? booklet[carne::valor] + booklet[carne::juros] : paid;
}

bool noteBookletReceived(tables::Row& booklet) {
    if (!booklet[carne::pago].isZero()) return false;
    const Decimal received = bookletReceived(booklet);
    if (received.isZero() || !booklet.fits(carne::pago, received)) return false;
    booklet.set(carne::pago, received);
    return true;
}

}  // namespace orvak::common
