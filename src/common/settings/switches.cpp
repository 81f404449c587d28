/*
 * Turns the text of a settings file into a Switches. Values first splits the whole text into a map
 * from key number to trimmed text; the read functions below then ask it for one key at a time and
 * overwrite a member only when its key is present, so the defaults of Switches fill the gaps.
 * Codes, logicals and numbers of the wrong form throw an Error, while texts and flags accept
 * whatever is written. Each read function sets members of its own, so their order decides only
 * which of several bad values is reported.
 */
#include "common/settings/switches.h"

#include <map>

#include "platform/base/error.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

namespace orvak::common {
namespace {

// Counts both brackets: the closing one stands at index 5 and the value starts at index 6.
constexpr std::size_t keyLength = 6;  // "[0001]"
constexpr std::size_t companyNumberWidth = 2;

/// The values of a file by key. Each call leaves its target alone when the key is absent.
class Values {
public:
    Values(std::string_view text, std::string_view fileName) : fileName_{fileName} {
        for (const std::string& line : splitLines(text)) {
            // The value ends at the first bar, or at the line's end where there is none. The
            // length test must come first, because the other two tests index into the entry.
            const std::string entry = trimLeft(line.substr(0, line.find('|')));
            if (entry.size() < keyLength || entry.front() != '[' || entry[keyLength - 1] != ']') continue;

            const std::string digits = entry.substr(1, keyLength - 2);
            // The first line of a repeated key wins, as try_emplace leaves an existing entry
            // alone. "[0013]|" is stored as an empty value, which is not the same as an absent
            // key.
            if (allDigits(digits)) values_.try_emplace(leadingInteger(digits), trim(entry.substr(keyLength)));
        }
    }

    /// A text that must fill its width exactly, as a code that is compared with the same field of the tables.
    void code(int key, std::size_t width, std::string& target) const {
        const auto* value = find(key);
        if (!value) return;
        if (length(*value) != width) throw malformed(key, format("um código de {} caracteres", width));
        target = *value;
    }

    // An empty value also replaces the default.
    void text(int key, std::string& target) const {
        if (const auto* value = find(key)) target = upper(*value);
    }

    // Any value other than `yes` turns the switch off, an empty one included, even where the
    // default is true.
    void flag(int key, bool& target, std::string_view yes = "S") const {
        if (const auto* value = find(key)) target = upper(*value) == yes;
    }

    /// For the switches that every letter but "N" turns on.
    void flagUnlessNo(int key, bool& target) const {
        // An empty value counts as on, unlike a missing key: without key 16 `valorvenda` stays
        // false, but "[0016]|" makes it true.
        if (const auto* value = find(key)) target = upper(*value) != "N";
    }

    void logical(int key, bool& target) const {
        const auto* value = find(key);
        if (!value) return;
        // Case is ignored, so ".t." passes, but a bare "S" or an empty value throws.
        if (!isOneOf(upper(*value), {".T.", ".F."})) throw malformed(key, ".T. ou .F.");
        target = upper(*value) == ".T.";
    }

    void number(int key, Decimal& target) const {
        const auto* value = find(key);
        if (!value) return;
        const auto parsed = Decimal::parse(*value);
        if (!parsed) throw malformed(key, "um número");
        target = *parsed;
    }

    // Reads through the Decimal overload, so that form and size are both checked before the value
    // is narrowed to int. Starting from the target's own value keeps it unchanged when the key is
    // absent. The bound itself is accepted on either side of zero; 99999999999 is refused.
    void number(int key, int& target) const {
        constexpr int largest = 1'000'000;
        Decimal value = target;
        number(key, value);
        if (value.abs() > largest) throw malformed(key, "um número menor");
        target = value.toInt();
    }

private:
    // Null means that the key is absent. The pointer leads into the map and holds only as long as
    // this object.
    const std::string* find(int key) const {
        const auto found = values_.find(key);
        return found == values_.end() ? nullptr : &found->second;
    }

    // Only builds the error; the caller throws it. The key is printed in four digits, so that 9
    // reads [0009] as it does in the file.
    Error malformed(int key, std::string_view expected) const {
        return {ErrorNumber::malformedData,
                format("Arquivo {}: o valor da chave [{:04}] deve ser {}", fileName_, key, expected)};
    }

    std::string fileName_;
    std::map<std::int64_t, std::string> values_;
};

void readInstallation(const Values& values, Switches& to) {
    // The company number goes into the two places of every row's `emp` and ends the index names: one of another
    // width would match no row that it wrote.
    values.code(9, companyNumberWidth, to.vemp);
    values.text(10, to.tipoindice);
    values.flag(15, to.mterm);
    values.logical(31, to.servativ);
    values.flag(33, to.indexarsistemaaoiniciar);
    values.text(38, to.tipodesistema);
    values.flagUnlessNo(41, to.convertfox);
    values.flag(45, to.sistematrabalhacomcarne);
    values.flagUnlessNo(55, to.sistematrabalhacommaisdeumfechamento);
    values.flag(59, to.compararestoquelojaservidor);
    values.flag(60, to.recalcularsaldoaolerfechamento);
}

void readRegisters(const Values& values, Switches& to) {
    values.flag(12, to.codauto);
    values.number(13, to.tmcod);
    values.flag(17, to.decimalq);
    values.flag(22, to.migualref);
    values.flag(23, to.msemcor);
    values.number(25, to.descpor);
    values.flag(28, to.codigoautomaticoemcliente);
    values.text(30, to.tipoprocura);
    values.text(34, to.tipoprocuraemcliente);
    values.flag(40, to.codigoautomaticoemfornecedor);
    values.flag(46, to.fazerestoqueporreferenciagrade);
    values.flag(49, to.produtopesadoembalanca);
    values.flag(57, to.precocommaisdetrescasasdecimal);
    values.flag(62, to.emclienteexibirpracadepagamento);
    values.flag(69, to.referenciacom5digito);
}

void readCounters(const Values& values, Switches& to) {
    values.number(1, to.quantdefa);
    values.logical(3, to.concomitante);
    values.logical(4, to.clienteavulso);
    values.number(5, to.opcaodefalt);
    // This key says yes with "T", so an "S" here turns it off.
    values.flag(6, to.msalzero, "T");
    values.flag(7, to.aviso);
    values.flagUnlessNo(16, to.valorvenda);
    values.flag(26, to.devonota);
    values.flagUnlessNo(27, to.aceitadev);
    values.flag(32, to.modalidadepagamento);
    values.flag(37, to.redividirparcelas);
    values.flag(42, to.numerodenotaautomatico);
    values.flag(43, to.alterarprecodoitemnanota);
    values.flag(44, to.alteraripinavenda);
    values.flag(48, to.envendaparardiretonocodigo);
    values.flag(50, to.envendapulardesconto);
    values.flag(52, to.envendanumerodevezesiguala1pulardataevalor);
    values.flag(53, to.envendaconfirmarfechamentodenota);
    values.text(54, to.tipodevendadefalt);
    values.flagUnlessNo(58, to.pedidocombaixadefinanceiro);
    values.flag(61, to.emvendapermitirservico);
    values.flag(63, to.emvendaincluiripinoreceber);
    values.flag(65, to.emvendausarromaneio);
    values.flag(66, to.controlarestoquefiscal);
}

void readPrinting(const Values& values, Switches& to) {
    values.flag(8, to.impresped);
    values.text(14, to.tpimpressora);
    values.flag(18, to.juntar_item);
    values.flag(19, to.imp_toda_nota);
    values.flag(20, to.mcompri);
    values.flag(21, to.cabecalho);
    values.number(29, to.msalto);
    values.flag(35, to.imprimirorcamento);
    values.text(36, to.tipodenotaserimprimida);
    values.flag(47, to.mensagemnanota);
    values.flag(51, to.mcabe_emp);
    values.flagUnlessNo(56, to.envendausarwordpadparaimprimirnota);
}

/// Keys 2, 11, 24, 64 and 68 no longer change anything, but a literal of the wrong form still means a damaged file.
void checkFixedLiterals(const Values& values) {
    // The values land in a scratch object, so "[0011]20|" leaves `m_tam` at 14 while a word in its
    // place throws. Keys 24, 64 and 68 are not looked at, whatever they hold.
    Switches discarded;
    values.logical(2, discarded.impfiscal);
    values.number(11, discarded.m_tam);
}

}  // namespace

Switches parseSwitches(std::string_view text, std::string_view fileName) {
    const Values values{text, fileName};
    checkFixedLiterals(values);

    // Starts from the defaults. A throw in any reader leaves the caller without a result, never
    // with a half-filled one.
    Switches switches;
    readInstallation(values, switches);
    readRegisters(values, switches);
    readCounters(values, switches);
    readPrinting(values, switches);
    return switches;
}

}  // namespace orvak::common
