#include "printing/text/sale_note.h"

#include "printing/print_test.h"

namespace orvak::printing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class SaleNote : public PrintTest {
protected:
    std::string note(int profile, NoteLayout layout = NoteLayout::standard) {
        shop.profile(profile);
        return layOutNote(loadSale(station, sale), {layout, "V"}, printer);
    }

    PrinterState printer;
};

TEST_F(SaleNote, ProfilesHaveTheirOwnColumnsAndLines) {
    const std::string code = "\r\nC 2,000 VA1            ";
    const std::string name = "CAMISA POLO MANGA CURTA";
    const std::string values = "   10,50     21,00\r\n";
    const std::pair<int, std::string> cases[] = {
        {2, "\r\n" + padRight(name, 50) + code + values},
        {11, ".Hora:14:05:00Faccao009 "},
        {12, "\r\n   1.242,50\r\nValor da Entrada"},
        {17, code + "  CAMISA POLO MANGA C" + values},
        {20, "UNIT     TOTAL LOCAL\r\n" + repeat("-", 80) + "\r\n"},
        {84, "\x12\x0F\x0F\r\n====="},
        {84, code + " \x0F"
                    "CAMISA POLO MAN   10,50    21,00\r\n"},
        {84, "<-- Totais -->     1.250,00"},
        {84,
         "\r\n\x0F"
         "08/04/2026"},
        {86, code + " \x0F" + padRight(name, 32) + "\x12      UN    " + values},
        {88, "\r\nPonto de Referencia \r\nENTREGAR DE MANHA\r\nCGC:"},
        {114, "\r\n\r\n\r\n\r\nNAO E VALIDO"},
        {120, "\r\n" + repeat("-", 78) + "\r\nTP QTD"},
        {124, code + " \x0F" + padRight(name, 50) + "\x12  " + values},
        {127, code + " " + padRight(name, 42) + values},
        {140, code + " \x0F" + padRight(name, 50) + "\x12   UN       " + values},
        {212, code + " " + padRight(name, 50) + values},
        {300, code + " \x0F" + padRight(name + " ALGODÃO PENTEADO AZUL MARINHO", 60) + values},
        {700, "VX9             \x0F" + spaces(60) + "    5,00"},
    };
    for (const auto& [profile, part] : cases) EXPECT_THAT(note(profile), HasSubstr(part)) << profile;

    const std::pair<int, std::string> omissions[] = {
        {5, "\r\nDESCONTO"}, {12, "TROCAS"}, {47, "Percentual Devolucao"}, {105, "\f"}};
    for (const auto& [profile, part] : omissions) EXPECT_THAT(note(profile), Not(HasSubstr(part))) << profile;

    EXPECT_THAT(note(700, NoteLayout::second), HasSubstr(code + " CAMISA POLO MANGA C" + values));
    setInSale(nt::desconto, Decimal{-7});
    EXPECT_THAT(note(60), HasSubstr("\r\nCREDITO         " + spaces(36) + "     7,00"));
}

TEST_F(SaleNote, PagesBreakAsTheProfileAndTheLayoutSay) {
    using enum NoteLayout;
    const struct {
        NoteLayout layout;
        int profile, items, headers, formFeeds;
    } cases[] = {
        {standard, 0, 40, 1, 0},  {standard, 0, 41, 2, 1},    {standard, 0, 101, 3, 2},  {standard, 17, 94, 1, 1},
        {standard, 47, 95, 1, 2}, {standard, 107, 120, 1, 0}, {standard, 129, 60, 1, 1}, {standard, 129, 45, 2, 1},
        {second, 47, 100, 1, 0},  {second, 17, 60, 1, 1},     {second, 13, 60, 2, 0},    {second, 129, 45, 2, 0},
    };
    for (const auto& [layout, profile, items, headers, formFeeds] : cases) {
        SCOPED_TRACE(format("profile {}, {} items", profile, items));
        fillSale(items);
        printer = {};
        const std::string text = note(profile, layout);
        EXPECT_EQ(occurrences(text, "NAO E VALIDO"), headers);
        EXPECT_EQ(occurrences(text, "\f"), formFeeds);
    }
    fillSale(51);
    EXPECT_THAT(note(17), HasSubstr("\f\r\nC 1,000 VL051"));
}

TEST_F(SaleNote, ZeroDivisorsPrintAsZero) {
    shop.empty(saida::table);
    shop.add(saida::table, "nota|tipo_c_d|codigo|quantidade|unitario|total1\n0100001|D|A1|1|10|0");
    setInSale(nt::n_vezes, Decimal{});
    const std::string text = note(0);
    for (const char* line : {" Percentual Devolucao    0,00", "DESCONTO    0,00%", "PRAZO MEDIO   0"}) {
        EXPECT_THAT(text, HasSubstr(line));
    }
}

TEST_F(SaleNote, ShowsAPersonAndTheOrderBehindAFiscalNumber) {
    setInSale(nt::cliente, "0200002");
    setInSale(nt::nf_fiscal, "0004500");
    setInSale(nt::valor1, Decimal{});
    shop.add(data::receber::table, "numero|pedido\n0004500/1|0100001");
    const std::string text = layOutNote(loadSale(station, sale), {.titles = loadTitles(station, "0004500")}, printer);
    EXPECT_THAT(text,
                HasSubstr("MARIA SOUZA - \r\nRG:1234567 ES       CPF:529.982.247-25\r\nEmail: maria@casa.example"));
    EXPECT_THAT(text, HasSubstr("\r\nPedido: 0100001\r\n"));
    EXPECT_THAT(text, HasSubstr("\r\nNota :0004500\r\n08/05/2026"));
}

TEST(Fitted, KeepsItsColumnsForAsLongAsItCan) {
    EXPECT_EQ(fitted("12.5"_d, " 999.99"), "  12,50");
    EXPECT_EQ(fitted("1234.5"_d, " 999.99"), "1234,50");
    EXPECT_EQ(fitted("12345.5"_d, " 999.99"), "12345,50");
    EXPECT_EQ(fitted(12000, "99.999"), " 12000");
    EXPECT_EQ(fitted("100.125"_d, "99.999"), "100,125");
    EXPECT_EQ(fitted(1000, "999"), "1000");
}

}  // namespace
}  // namespace orvak::printing
