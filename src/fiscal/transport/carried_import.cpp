#include "fiscal/transport/carried_import.h"

#include "fiscal/documents/reading/xml_note.h"
#include "fiscal/transport/carried_rows.h"
#include "platform/base/text.h"
#include "platform/forms/file_dialog.h"

namespace orvak::transport {
namespace {

/// What the state's register of notes takes.
constexpr std::size_t longestNumber = 6;

void tellOfLongNumber(const common::Station& station, const std::string& number) {
    const std::string digits = std::to_string(leadingInteger(number));
    if (digits.size() <= longestNumber) return;
    station.tell("Nota contem mais de 6 digitos =>[" + digits + "] não é aceita no sintegra", "");
    station.tell("A Nota será mudada para o numero->[" + right(digits, longestNumber) +
                 "] para ser informada no sintegra");
}

}  // namespace

std::optional<CarriedFile> importCarriedKey(common::Station& station) {
    const auto file = forms::chooseFile(station.desktop(), station.files(),
                                        {.title = "Favor Escolher o xml para importação da chave",
                                         .folder = station.folders().company,
                                         .patterns = "*.xml",
                                         .nameCaption = "Browse arquivo XML:",
                                         .acceptCaption = "Arquivo"});
    const Result<std::string> bytes =
        file ? documents::readNoteFile(station.files(), *file) : Result<std::string>{refusal("Arquivo Invalido")};
    if (!bytes) {
        station.tell(bytes.error().message());
        return std::nullopt;
    }
    const Result<documents::XmlNote> note = documents::readXmlNote(*bytes, documents::Readable::notesAndConsignments);
    if (!note) {
        station.tell(note.error().message());
        return std::nullopt;
    }
    if (!note->hasProtocol) {
        station.tell("Nota sem protocolo");
        return std::nullopt;
    }
    tellOfLongNumber(station, note->number);
    keepCarriedNote(station, *note);
    return CarriedFile{note->key, note->recipient.cityCode, note->recipient.state};
}

}  // namespace orvak::transport
