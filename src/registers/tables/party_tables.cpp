/*
 * Opens the grid editors for carriers, sellers and the telephone book, each listed in the order of
 * an index. The first two hand a column description to the shared `edit`. The telephone book
 * builds its screen itself, because it adds a search line that stays hidden until F3 calls for it
 * and that returns the cursor to the grid.
 */
#include "registers/tables/party_tables.h"

#include "data/tables/rede.h"
#include "data/tables/tele.h"
#include "data/tables/transp.h"
#include "data/tables/venda.h"
#include "lookups/engine/grid_register.h"
#include "platform/base/text.h"

namespace orvak::registers {

using namespace data;
using common::Station;
using lookups::Column;
using lookups::TableRows;

// Each screen keeps `rede` open, which holds off the store's closing: that job needs the table to itself.

void editCarriers(Station& station) {
    // The handle is not used again but needs its name: an unnamed one would be closed at the end
    // of this statement, before the screen opens.
    const tables::Table atWork = station.open(rede::table);
    edit(station, TableRows{station.open(transp::table), &transp::byCodigo},
         {.id = "cadtran",
          .title = "Cadastro de Transportadora",
          .columns = {Column{"Código", transp::codigo}.deletes(),
                      Column{"Razão Social", transp::nome}.upper().deletes(),
                      Column{"Endereço", transp::endereco}.deletes(),
                      {"Cidade", transp::cidade},
                      {"Bairro", transp::bairro},
                      {"CEP", transp::cep},
                      {"UF", transp::uf},
                      {"CGC", transp::cgc},
                      {"INSCRIÇÃO", transp::inscricao},
                      {"Placa", transp::placa},
                      {"Obs", transp::obs}},
          .seeded = true});
}

void editSellers(Station& station) {
    const tables::Table atWork = station.open(rede::table);
    edit(station, TableRows{station.open(venda::table), &venda::byNumero},
         {.id = "cadvend",
          .title = "Cadastro Vendedor/Operador",
          .columns = {Column{"Código", venda::numero}.deletes(), Column{"Vendedores", venda::nome}.upper().deletes(),
                      Column{"Comissão", venda::comissao}.deletes(), Column{"Endereço", venda::endereco}.width(30),
                      Column{"Bairro", venda::bairro}.width(16), Column{"Cidade", venda::cidade}.width(16),
                      Column{"Telefone", venda::telefone}.width(16)},
          .seeded = true});
}

void editTelephoneBook(Station& station) {
    const tables::Table atWork = station.open(rede::table);
    lookups::GridRegister screen{station,
                                 TableRows{station.open(tele::table), &tele::byNome},
                                 {.id = "agenda",
                                  .heading = "Agenda  de Telefone",
                                  .columns = {Column{"Nome", tele::nome}.deletes(),
                                              Column{"Telefone", tele::telefone}.deletes(),
                                              Column{"Endereço", tele::endereco}.deletes(),
                                              {"Cidade", tele::cidade},
                                              {"CEP", tele::cep},
                                              {"UF", tele::uf},
                                              {"CGC", tele::cgc},
                                              {"Observação", tele::obs}},
                                  .seeded = true,
                                  .closeButton = false}};
    // The line and its box belong to the form, and the handlers below hold references to them.
    // Both handlers run only while `screen` exists.
    auto& line = screen.form().buttons().row().captionsBeside().hide();
    auto& box = line.text("Busca", tele::nome.width);
    // Leaving the box performs the search: the grid moves to the name, the line disappears, and
    // the cursor is sent to the grid explicitly because the box it stood in is now hidden.
    box.onLeave([&] {
        // Blanks around the typed name are dropped, so " ANA " is searched as "ANA".
        screen.rows().seek(trim(box.value()));
        line.hide();
        return forms::Verdict::goTo(screen.grid());
    });
    // F3 works from the name column. The line is shown before the box takes the focus, and the
    // text of the last search is cleared so that a new name can be typed at once.
    screen.onKeyInFirstColumn(forms::Key::f3, [&] {
        line.show();
        box.set("").focus();
    });
    screen.form().legend(forms::Key::f3, "F3 - Busca");
    screen.form().legend(forms::Key::escape, "Esc - Para Finalizar");
    screen.run();
}

}  // namespace orvak::registers
