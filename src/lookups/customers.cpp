#include "lookups/customers.h"

#include "common/access/register_rights.h"
#include "common/settings/switches.h"
#include "common/station/hooks.h"
#include "data/tables/cliente.h"
#include "data/tables/filial.h"
#include "data/tables/tabrota.h"
#include "lookups/engine/pick_list.h"
#include "lookups/texts.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

namespace orvak::lookups {
namespace {

using namespace data;
using common::Station;
using forms::Key;
using tables::Row;

constexpr std::string_view unknownTaxNumber = "CPF/CNPJ Inválido";

/// Beside the modes of every list of names there is "E", which finds the text anywhere in the name.
Search customerSearch(const std::string& mode) {
    Search search = nameSearch(mode == "E" ? "D" : mode, firmNameLabel);
    if (mode == "S") search.accepts = isLetterOrSpace;
    if (mode == "E") {
        search.find = [](TableRows& rows, const std::string& text) {
            rows.findFirst([&](const Row& row) { return contains(row[cliente::nm_cli], text); });
        };
    }
    return search;
}

ListDescription customerDescription(const Station& station, std::string id, Start start) {
    return {.id = std::move(id),
            .title = "",
            .heading = "Tabela de Clientes",
            .columns = {{"Código", cliente::codigo},
                        Column{"Razão Social", cliente::nm_cli}.upper(),
                        {"Cidade", cliente::cid_cli}},
            .start = start,
            .search = customerSearch(station.switches().tipoprocuraemcliente),
            .choosing = Choosing::keyColumnOnly,
            .hint = searchHint};
}

/// A digit after an abbreviated name, as in "J. 2", is no tax number.
bool mayBeginTaxNumber(const std::string& text) {
    const std::size_t stop = text.find('.');
    return stop == std::string::npos || (stop > 0 && isDigit(text[stop - 1]));
}

/// Chooses the customer of that CNPJ or, failing that, CPF, after showing who he is.
bool chooseByTaxNumber(const Station& station, PickList& list, const std::string& number) {
    const tables::Table& customers = list.rows().table();
    for (const auto& [index, field] :
         {std::pair{&cliente::byCnpj, cliente::pf_cpf}, {&cliente::byCpf, cliente::cpf_cli}}) {
        const Choice found = customers.find(*index, number);
        // The index cuts what is longer than its key, so the start of a CNPJ could pass for a CPF.
        if (!found || number.empty() || trim(found->get(field)) != number) continue;
        station.tell(format("{} , {} , {}", found->padded(cliente::codigo), found->padded(cliente::nm_cli),
                            found->padded(cliente::end_cli)));
        list.choose(*found);
        return true;
    }
    return false;
}

Choice askHeadOffice(const Station& station, const std::string& number, bool forCompanies) {
    Choice found = station.hooks().findCustomerAtHeadOffice(number, forCompanies);
    if (found) {
        station.tell(found->get(cliente::nm_cli), "");
    } else {
        station.tell(unknownTaxNumber);
    }
    return found;
}

}  // namespace

std::unique_ptr<PickList> customerList(Station& station, Choice* fromHeadOffice, bool forCompanies) {
    auto made = std::make_unique<PickList>(station, TableRows{station.open(cliente::table), &cliente::byNome},
                                           customerDescription(station, "clienteb", Start::first));
    PickList& list = *made;
    const auto findTaxNumber = [&station, &list, fromHeadOffice, forCompanies](TableRows&, const std::string& text) {
        if (chooseByTaxNumber(station, list, trim(text))) return;
        if (isBlank(station.filial()[filial::cnpjmatriz])) return station.tell(unknownTaxNumber);
        const Choice found = askHeadOffice(station, trim(text), forCompanies);
        if (fromHeadOffice && found) {
            *fromHeadOffice = found;
            list.choose(list.rows().table().blank());
        } else {
            list.form().close();
        }
    };
    list.onTyping([&station, &list, findTaxNumber](Key key) {
        const bool stopBegins = key == forms::keyOf('.') && station.switches().tipoprocuraemcliente == "S";
        if (!stopBegins && !(isDigitKey(key) && mayBeginTaxNumber(list.searchText()))) return false;
        list.openBox(characterOf(key), findTaxNumber);
        return true;
    });
    return made;
}

Choice pickCustomer(Station& station, Choice* fromHeadOffice, bool forCompanies) {
    return customerList(station, fromHeadOffice, forCompanies)->run();
}

Choice pickCounterCustomer(Station& station, const std::string& startAt, std::string* seller) {
    const tables::Table customers = station.open(cliente::table);
    TableRows rows{customers, &cliente::byNome};
    if (const Choice start = customers.find(cliente::byCodigo, startAt)) rows.moveTo(start->number());

    PickList list{station, std::move(rows), customerDescription(station, "tabcli", Start::current)};
    const auto findTaxNumber = [&](TableRows&, const std::string& text) {
        if (!chooseByTaxNumber(station, list, trim(text))) station.tell(unknownTaxNumber);
    };
    list.onTyping([&](Key key) {
        if (key == Key::backspace) return !list.hasSearchText();
        if (!isDigitKey(key) || !mayBeginTaxNumber(list.searchText())) return false;
        list.openBox(characterOf(key), findTaxNumber);
        return true;
    });
    // Adding a customer is the customer records' work, closed to whom their entries are (as in contingency).
    const bool mayAdd = common::mayAddCustomers(station);
    list.form()
        .buttons()
        .button("&Novo", forms::Icon::add,
                [&] {
                    std::string noSeller;
                    const auto code = station.hooks().addCustomerAtCounter(seller ? *seller : noSeller);
                    if (const Choice added = code ? customers.find(cliente::byCodigo, *code) : std::nullopt) {
                        list.choose(*added);
                    } else {
                        list.form().close();
                    }
                })
        .enable(mayAdd);
    return list.run();
}

Choice pickRoute(Station& station) {
    return pick(station, TableRows{station.open(tabrota::table), &tabrota::byCodrota},
                {.id = "tabrota",
                 .columns = {{"Código", tabrota::codrota}, {"Descrição", tabrota::descricao}, {"Uf", tabrota::uf}},
                 .hint = incrementalSearchHint});
}

}  // namespace orvak::lookups
