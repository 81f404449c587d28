/*
 * Asks the distribution service for the documents after the stored position, files the whole notes
 * and moves the position on; it also draws the DANFE of a logged note. One Downloader serves one
 * download: run reads the position, answerAfter gets the answer, walk takes its documents in turn,
 * and settle decides whether each is done with or still awaited. The answer lies on disk from
 * before its first document is handled until the position is stored, so a failure thrown in
 * between leaves it for the next call.
 */
#include "events/supplier_notes.h"

#include "data/tables/nfexml.h"
#include "data/tables/nsu.h"
#include "fiscal/documents/reading/xml_note.h"
#include "fiscal/senders/distribution.h"
#include "fiscal/senders/exchange/xml_reply.h"
#include "platform/base/attempt.h"
#include "platform/base/text.h"
#include "platform/xml/reader.h"

namespace orvak::events {
namespace {

using common::Station;
using senders::Distribution;
using senders::XmlReply;

constexpr std::size_t keyDigits = 44;
constexpr std::size_t positionDigits = 15;
constexpr int nothingFound = 137;
constexpr std::string_view answerTitle = "ATENCAO";

// The key becomes part of file names, so a text that is not exactly 44 digits is turned away
// before a path is built from it.
bool isAccessKey(std::string_view text) {
    return text.size() == keyDigits && allDigits(text);
}

/// A summary's `cSitNFe`: the service never hands out a note that was denied (2) or cancelled (3).
bool isWithdrawn(const XmlReply& summary) {
    return isOneOf(summary.value("cSitNFe"), {"2", "3"});
}

/// The sequence numbers of an answer's documents, in the order of `packedDocuments`; 0 where one has none.
std::vector<std::int64_t> positionsIn(std::string_view answer) {
    std::vector<std::int64_t> positions;
    if (const auto root = xml::parse(answer)) {
        for (const xml::Element* packed : root->searchAll("docZip")) {
            positions.push_back(leadingInteger(packed->attribute("NSU")));
        }
    }
    return positions;
}

class Downloader {
public:
    Downloader(Station& station, const std::function<void(const std::string&)>& onNote)
        : station_{station}, files_{station.files()}, service_{station}, onNote_{onNote} {}

    /// A failure of the component is thrown.
    Download run() {
        const auto stored = station_.open(data::nsu::table).rows().first();
        const std::string position = stored ? trim(stored->get(data::nsu::nsuinit)) : "";
        const std::string answer = answerAfter(position);
        const std::string last = trim(XmlReply{answer}.value("ultNSU"));
        // Both are compared as text, which works because the position is stored padded to 15
        // digits. This is only a notice: the run goes on to the end.
        if (!last.empty() && last == position) station_.tell("Nao existe notas a ser baixada", "Atencao");

        // With nothing awaited the position goes to `ultNSU`. If documents 1 to 3 came and 2 is
        // only a summary, walk answers 1, and the next query brings 2 and 3 again.
        const std::int64_t reached = walk(answer).value_or(leadingInteger(last));
        // An `ultNSU` that is not a number leaves the position alone, and the position is never
        // moved back.
        if (allDigits(last) && reached >= leadingInteger(position)) {
            station_.change(data::nsu::table, [&](tables::Row& row) {
                row.set(data::nsu::nsuinit, zeroPadded(reached, positionDigits));
            });
        }
        // This comes last: if anything above throws, the file stays and the next call handles the
        // same answer again from its first document.
        files_.remove(Distribution::pendingAnswer());
        return tally_;
    }

private:
    std::string answerAfter(const std::string& position) {
        // A pending answer takes the place of a query, whatever position is stored.
        if (files_.isFile(Distribution::pendingAnswer())) {
            return files_.read(Distribution::pendingAnswer(), Distribution::largestAnswer);
        }
        const std::string answer = *service_.askAfter(position);
        files_.makeFolder(Distribution::folder());
        files_.replace(Distribution::pendingAnswer(), answer);
        station_.tell(answer, answerTitle);
        return answer;
    }

    /// Answers the position just before the first note that is awaited, if there is one.
    std::optional<std::int64_t> walk(const std::string& answer) {
        const std::vector<std::string> documents = senders::packedDocuments(answer);
        const std::vector<std::int64_t> positions = positionsIn(answer);
        std::optional<std::int64_t> held;
        for (std::size_t index = 0; index < documents.size(); ++index) {
            const XmlReply document{*service_.unpack(documents[index])};
            station_.tell(document.text(), answerTitle);
            files_.write(Distribution::folder() / "retorno.XML", document.text());
            if (settle(document)) continue;
            ++tally_.awaited;
            // Only the first awaited note sets the limit: NSU 2 gives 1. The documents behind it
            // are still handled in this run.
            if (!held) held = positions[index] - 1;
        }
        return held;
    }

    /// False when the document announces a note that could not be had yet.
    bool settle(const XmlReply& document) {
        // A document without `vNF`, such as an event, announces no note and must not hold the
        // position.
        if (document.value("vNF").empty()) return true;
        const std::string key = trim(document.value("chNFe"));
        // This counts as settled, since a key that cannot be used would otherwise stop the
        // position in front of it on each download.
        if (!isAccessKey(key)) {
            station_.tell("Documento ignorado: chave de acesso inválida", common::attentionTitle);
            return true;
        }
        // Called before it is known whether the note can be had, so keys of awaited and withdrawn
        // notes are told too.
        onNote_(key);
        const bool cameWhole = service_.keep(document.text());
        // The service is asked by key even when the document was whole; either source is enough.
        // If both fail, a withdrawn note counts as settled, because waiting for it would hold the
        // position for good.
        if (!fetchByKey(key) && !cameWhole) return isWithdrawn(document);
        ++tally_.recorded;
        return true;
    }

    bool fetchByKey(const std::string& key) {
        const XmlReply answer{*service_.askForKey(key)};
        if (answer.holds(nothingFound)) return false;
        station_.tell(answer.text(), "");
        files_.write(Distribution::folder() / "DESCONP.xml", answer.text());
        const std::vector<std::string> packed = senders::packedDocuments(answer.text());
        if (packed.empty()) return false;
        station_.tell(packed.front(), "");
        const XmlReply note{*service_.unpack(packed.front())};
        // A note under another key than the one asked for is not kept.
        return trim(note.value("chNFe")) == key && service_.keep(note.text());
    }

    Station& station_;
    const os::FileSystem& files_;
    Distribution service_;
    // Refers to the caller's function, which must outlive this object.
    const std::function<void(const std::string&)>& onNote_;
    Download tally_;
};

}  // namespace

Result<Download> downloadSupplierNotes(Station& station, const std::function<void(const std::string&)>& onNote) {
    return attempt([&] { return Downloader{station, onNote}.run(); });
}

Result<os::Path> exportSupplierDanfe(Station& station, const tables::Row& logged) {
    const std::string key = trim(logged[data::nfexml::infnfe_id]);
    if (!isAccessKey(key)) return refusal("Nenhuma nota selecionada");
    const os::Path file = Distribution::folder() / (key + "-nfe.xml");
    const auto xml = station.files().tryRead(file, documents::largestNoteFile);
    // A refused read, such as that of a file over the size limit, keeps its own message; other
    // failures are told as a note not found.
    if (!xml && xml.error().number() == ErrorNumber::refused) return xml.error();
    if (!xml) return refusal(format("XML da nota não encontrado: {}", file));

    const Date issued = Date::parse(logged[data::nfexml::ide_demi]).value_or(Date{});
    // An issue date of 05/03/2019 gives `201903`. One that cannot be read falls back on the
    // station's day.
    const std::string month = left((issued.empty() ? station.day() : issued).ymd(), 6);
    // The last folder of `novodiretoriofor` is dropped and the note's month takes its place.
    const os::Path pdf = station.monthFolders().novodiretoriofor.parent() / month / (key + "-nfe.pdf");
    if (const auto drawn = Distribution{station}.exportDanfe(*xml, pdf); !drawn) return drawn.error();
    return pdf;
}

}  // namespace orvak::events
