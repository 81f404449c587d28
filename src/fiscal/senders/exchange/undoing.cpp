#include "fiscal/senders/exchange/undoing.h"

#include "platform/base/format.h"

namespace orvak::senders {

bool undoAfterEvent(Job& job, const Note& note, UndoReason reason) {
    do {
        if (job.succeeded(undoSale(job.station, note.nota, reason))) return true;
    } while (job.attendant.confirm("Tentar Novamente"));
    job.tell(format("A SEFAZ registrou o pedido, mas a venda {} não foi desfeita. Repita a operação quando o outro "
                    "terminal liberar o registro.",
                    note.nota),
             attention);
    return false;
}

}  // namespace orvak::senders
