/*
 * Turns sender or customer fields into address lines and prints them, either as label records or
 * as plain text for the dot-matrix sheet. Each screen binds its form to local variables that the
 * handlers capture by reference, so the form has to run inside the function that owns them.
 * Leaving the count field does the printing: the sheet's screen then closes, while the label
 * screens stay open for another label. Sender lines are read from the station's settings at that
 * moment, which works because each sender field has been stored by then.
 */
#include "printing/labels/address_labels.h"

#include "common/printer/hand_off.h"
#include "data/tables/cliente.h"
#include "data/tables/config.h"
#include "data/tables/transp.h"
#include "lookups/choice.h"
#include "lookups/customers.h"
#include "lookups/engine/list_beside.h"
#include "lookups/parties.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"
#include "printing/labels/engine.h"
#include "printing/labels/pieces.h"
#include "printing/labels/print_queue.h"
#include "printing/labels/profile_traits.h"

namespace orvak::printing::labels {
namespace {

using common::Station;
using forms::Verdict;
namespace cliente = data::cliente;
namespace config = data::config;
namespace transp = data::transp;

constexpr int copyDigits = 3;
constexpr std::size_t sheetWidth = 40;
constexpr int freeTextLength = 20;
constexpr int referenceLength = 50;
constexpr std::string_view noCustomer = "Cliente inexistente  ";

// Builds the layout anew from the label's headers. Header and text go together by position: record
// 0 prints texts[0], and so on.
Layout layoutOf(const AddressLabel& label) {
    Layout layout{.name = label.id,
                  .setup = {Block::b, {HeatRule::fixed, "H13"}},
                  .copies = Copies::perQuantityLine,
                  .ending = Ending::carriageReturn,
                  .emptyTest = EmptyTest::none};
    for (std::size_t line = 0; line < label.headers.size(); ++line) {
        // The lambda holds the index and the width by value, because it runs after this loop has
        // ended. A design with fewer texts than headers yields an empty string for the rest
        // instead of reading past the end.
        layout.records.push_back({{std::string{label.headers[line]}}, [line, width = label.width](const Label& shown) {
                                      return line < shown.row.texts.size() ? trim(left(shown.row.texts[line], width))
                                                                           : std::string{};
                                  }});
    }
    return layout;
}

// The number of copies travels in neti, and the lines must come in the order of the label's
// headers.
QueuedLabel designOf(const std::vector<std::string>& lines, int copies) {
    QueuedLabel design{.neti = copies};
    design.texts = lines;
    return design;
}

void print(const Station& station, const AddressLabel& label, const std::vector<std::string>& lines, int copies) {
    printDesign(station, layoutOf(label), designOf(lines, copies));
}

/// The settings' sender fields, written back as soon as one is left.
struct SenderFields {
    // The field handlers keep a pointer to this object, so it must neither move nor end before the
    // form does.
    const Station& station;
    // The copy from which the fields show their values, taken when the screen opens.
    tables::Row settings = station.config();

    forms::TextField& add(forms::Panel& panel, std::string caption, const tables::TextField& field) {
        return panel
            .text(std::move(caption),
                  {[this, &field] { return settings[field]; },
                   [this, &field](const std::string& value) {
                       // Both places are written: the local copy, so that the field shows the new
                       // value, and the stored row, so that the print finds it. The stored row
                       // gets this one field only, so the older local copy does not overwrite the
                       // others.
                       settings.set(field, value);
                       station.change(config::table, [&](tables::Row& row) { row.set(field, value); });
                   }},
                  field.width)
            .named("v" + std::string{field.name});
    }

    /// Name, street, district, city, postal code and state.
    void addAddress(forms::Form& form) {
        add(form, "Nome", config::drnome);
        add(form, "Endereço", config::drend);
        add(form, "Bairro", config::drbairro);
        auto& place = form.row();
        add(place, "Cidade", config::drcidade);
        add(place, "Cep", config::drcep);
        add(place, "UF", config::druf);
    }
};

// Gives six lines, one for each header of senderLabel. The postal code keeps its full field width,
// which makes "TEL:" start at the same place whatever the code's length.
std::vector<std::string> senderLines(const tables::Row& settings) {
    return {"REMETENTE",
            "NOME: " + trim(settings[config::drnome]),
            "END: " + trim(settings[config::drend]) + " UF: " + trim(settings[config::druf]),
            "BAIRRO: " + trim(settings[config::drbairro]) + " CIDADE: " + trim(settings[config::drcidade]),
            "CEP : " + settings.padded(config::drcep) + "TEL: " + trim(settings[config::drtel]),
            "P.REF: " + trim(settings[config::drponto])};
}

/// What the customer screens show of the chosen customer.
struct Recipient {
    // The form's fields are bound to these strings, and the print handlers read them again when
    // the count is left.
    std::string code;
    std::string name;
    std::string address;
    std::string district;
    std::string city;
    std::string postalCode;
    std::string state;
    std::string telephone;
    std::string reference;

    // Replaces all the details but the code, which the user typed, so nothing of an earlier
    // customer is left on the next label. The postal code alone is taken at its full width.
    void fill(const tables::Row& customer) {
        name = customer[cliente::nm_cli];
        address = customer[cliente::end_cli];
        district = customer[cliente::bai_cli];
        city = customer[cliente::cid_cli];
        postalCode = customer.padded(cliente::cep_cli);
        state = customer[cliente::uf_cli];
        telephone = customer[cliente::fone_cli];
        reference = customer[cliente::j_ref];
    }
};

/// Answers the code field.
forms::TextField& addCustomerFields(Station& station, forms::Form& form, Recipient& recipient, bool withTelephone) {
    // The caller gets this field back so that its count handler can return to it after a print.
    auto& code = form.masked("Código:", recipient.code, "9999999").named("vcodigo").keys(forms::keys::enterOnly);
    lookups::lookupBeside(
        code, [&station] { return lookups::customerList(station); }, cliente::codigo);
    // The typed code is padded to the key's width before the search, since it may be shorter than
    // the stored one. A blank code is refused even if the search finds a row for it.
    code.onLeave([&station, &form, &recipient] {
        const std::optional<tables::Row> customer =
            station.open(cliente::table).find(cliente::byCodigo, padRight(recipient.code, cliente::codigo.width));
        if (!customer || trim(recipient.code).empty()) return form.refuse(std::string{noCustomer});
        recipient.fill(*customer);
        return Verdict::goOn();
    });
    form.display("Nome", recipient.name, 60).named("vnm_cli");
    form.display("Endereço", recipient.address, 51).named("vend_cli");
    auto& place = form.row();
    place.display("Bairro", recipient.district, 16).named("vbai_cli");
    place.display("Cidade", recipient.city, 20).named("vcid_cli");
    place.display("Cep", recipient.postalCode, 9).named("VCEP_CLI");
    place.display("UF", recipient.state, 2).named("vuf_cli");
    // Shown only for the label that prints it; the shipping label has no telephone line.
    if (withTelephone) form.display("Telefone", recipient.telephone, 24).named("vfone_cli");
    return code;
}

}  // namespace

// Six headers for the six lines of senderLines. The two lists are matched by position alone, so a
// line added or moved there needs the same change here.
const AddressLabel senderLabel{
    "remetec2",
    "Remetente",
    45,
    {"151100002010015", "151100001610015", "131100001210015", "131100000810015", "131100000400015", "131100000100015"}};
// Six headers for the six lines that printRecipientLabels puts together, in the same order.
const AddressLabel recipientLabel{
    "remetec",
    "Etiqueta de Cliente",
    50,
    {"151100002010015", "131100001610015", "131100001210015", "131100000810015", "141100000400015", "131100000100015"}};
// Seven headers for the seven lines of printShippingLabels. The cut at 40 matters most for the
// last: "NOTA FISCAL: " takes 13 places, a note of six digits 6 and "    VOLUME: " 12, which
// leaves 9 for the volume.
const AddressLabel shippingLabel{"remetex",
                                 "Etiqueta de Cliente",
                                 40,
                                 {"131100002100015", "131100001800015", "131100001500015", "131100001200015",
                                  "131100000900015", "131100000600015", "131100000300015"}};

// Composes the same layout and design that the label screens print, but needs no station. The span
// covers one local design, which lives until the stream is returned.
std::string addressStream(const AddressLabel& label, const std::vector<std::string>& lines, int copies) {
    const QueuedLabel design = designOf(lines, copies);
    return composeStream(layoutOf(label), std::span{&design, 1}, {});
}

// Both forms have five lines: name, street, district, city with state, and a last one that holds
// the postal code or stays blank when the code is already on the city's line. Fields keep their
// full widths, so the parts of a joined line start at fixed columns.
std::string senderSheet(const tables::Row& settings, int copies, bool postalCodeOnCity) {
    const auto field = [&](const tables::TextField& stored) { return settings.padded(stored); };
    std::vector<std::string> lines = {field(config::drnome), field(config::drend), field(config::drbairro)};
    lines.push_back(postalCodeOnCity ? field(config::drcidade) + field(config::druf) + "   " + field(config::drcep)
                                     : field(config::drcidade) + field(config::druf));
    lines.push_back(postalCodeOnCity ? std::string{} : field(config::drcep));

    // The hex escape ends at the letter x, which is no hex digit, so x and 0 are sent as plain
    // characters. The set-up goes out ahead of the first copy and is not repeated between copies.
    const std::string setup = "\x1bx0\x0f";
    std::string text = postalCodeOnCity ? setup + setup : setup;
    // The line breaks fix the distance from one copy to the next. With the postal code on its own
    // line a copy has 1 + 5 + 3 = 9 breaks; with it on the city's line the first two are left out
    // and it has 4 + 2 = 6. A change to any of them shifts each later copy further down. A count
    // of zero or less leaves the set-up alone.
    for (int copy = 0; copy < copies; ++copy) {
        if (!postalCodeOnCity) text += "\r\n";
        for (std::size_t line = 0; line < lines.size(); ++line) {
            if (line > 0 || !postalCodeOnCity) text += "\r\n";
            text += padRight(lines[line], sheetWidth);
        }
        text += repeat("\r\n", postalCodeOnCity ? 2 : 3);
    }
    return text;
}

void printSenderSheet(Station& station) {
    SenderFields sender{station};
    int copies = 1;
    forms::Form form{station.desktop(), "remete", "Remetente"};
    sender.addAddress(form);
    form.integer("Numero de Etiquetas a ser Impresso", copies, copyDigits).named("vnumero").onLeave([&] {
        // A count of zero or less, or a refusal, skips the printing, and the form closes all the
        // same. The question is not even asked for such a count.
        if (copies > 0 && station.ask("Confirma Impressão de Etiqueta")) {
            // The print file has to be saved before the batch starts, as the batch takes no text
            // from here.
            common::savePrintFile(
                station, senderSheet(station.config(), copies, station.has(trait::senderSheetWithPostalCodeOnCity)));
            station.succeeded(common::startCompanyBatch(station, "IMPRESSAO1.BAT"));
        }
        return form.close();
    });
    form.run();
}

void printSenderLabels(Station& station) {
    SenderFields sender{station};
    int copies = 1;
    forms::Form form{station.desktop(), "remetec2", "Remetente"};
    sender.addAddress(form);
    sender.add(form, "Ponto de referencia", config::drponto);
    sender.add(form, "Telefone", config::drtel);
    auto& count = form.integer("Numero de Etiquetas a ser Impresso", copies, copyDigits).named("vnumero");
    count.onLeave([&] {
        print(station, senderLabel, senderLines(station.config()), copies);
        // The count goes back to one and the cursor stays on it, so accepting the field again
        // prints one more label with the same sender.
        copies = 1;
        return Verdict::stay();
    });
    form.run();
}

void printRecipientLabels(Station& station) {
    Recipient recipient;
    int copies = 1;
    forms::Form form{station.desktop(), "remetec", "Etiqueta de Cliente"};
    auto& code = addCustomerFields(station, form, recipient, true);
    // Filled from the customer but open to changes, which count for this label only: nothing here
    // writes them back to the customer.
    form.text("Ponto de referencia", recipient.reference, referenceLength).named("vpontoref");
    auto& count = form.integer("Numero de Etiquetas a ser Impresso", copies, copyDigits).named("vnumero");
    count.onLeave([&] {
        print(station, recipientLabel,
              {"DESTINATARIO", "NOME: " + trim(recipient.name), "END: " + trim(recipient.address),
               "BAIRRO: " + trim(recipient.district) + " CIDADE: " + trim(recipient.city) +
                   " UF: " + trim(recipient.state),
               "CEP : " + padRight(recipient.postalCode, cliente::cep_cli.width) + "TEL: " + trim(recipient.telephone),
               "P.REF: " + recipient.reference},
              copies);
        // Clearing the code is enough for the next round, because the customer found for the next
        // code replaces all the other details.
        recipient.code.clear();
        copies = 1;
        return Verdict::goTo(code);
    });
    form.run();
}

void printShippingLabels(Station& station) {
    Recipient recipient;
    std::string carrier;
    std::string carrierName;
    std::string note;
    std::string volume;
    int copies = 1;
    // Opened once for the whole screen and used by the carrier's check each time that field is
    // left.
    tables::Table carriers = station.open(transp::table);
    forms::Form form{station.desktop(), "remetex", "Etiqueta de Cliente"};
    auto& code = addCustomerFields(station, form, recipient, false);
    auto& carrierRow = form.row();
    auto& carrierCode = carrierRow.masked("Transportadora", carrier, "999").named("vtransp");
    auto& shownName = carrierRow.display("", carrierName, 30).named("vpontoref");
    // The name comes with the code, from the field's own check, whether typed or chosen.
    lookups::lookupBeside(
        carrierCode, [&station] { return lookups::carrierList(station); }, transp::codigo);
    // The carrier may be left empty. A code that is typed has to exist, or the field refuses it.
    carrierCode.onLeave([&] {
        if (trim(carrier).empty()) return Verdict::goOn();
        const std::optional<tables::Row> found = carriers.find(transp::byCodigo, carrier);
        // Comes before the refusal, so that the name of an earlier carrier does not stand beside a
        // code that was not found.
        shownName.show(found.has_value());
        if (!found) return form.refuse("Transportadora Invalida");
        carrierName = (*found)[transp::nome];
        return Verdict::goOn();
    });
    form.text("Numero da Nota", note, freeTextLength).named("vnota");
    form.text("Volume", volume, freeTextLength).named("vvolume");
    auto& count = form.integer("Numero de Etiquetas a ser Impresso", copies, copyDigits).named("vnumero");
    count.onLeave([&] {
        print(
            station, shippingLabel,
            {"NOME: " + trim(recipient.name), "END: " + trim(recipient.address), "BAIRRO: " + trim(recipient.district),
             "CIDADE: " + trim(recipient.city) + " UF: " + trim(recipient.state),
             "CEP : " + padRight(recipient.postalCode, cliente::cep_cli.width), "TRANSPORTADORA: " + carrierName,
             "NOTA FISCAL: " + trim(note) + "    VOLUME: " + trim(volume)},
            copies);
        // The customer's code, the note and the volume are cleared, but the carrier and its name
        // stay, so a run of labels for one carrier needs it typed once.
        recipient.code.clear();
        note.clear();
        volume.clear();
        copies = 1;
        return Verdict::goTo(code);
    });
    form.run();
}

}  // namespace orvak::printing::labels
