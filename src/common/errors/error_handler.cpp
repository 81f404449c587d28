#include "common/errors/error_handler.h"

#include <algorithm>
#include <array>

#include "common/errors/error_report.h"
#include "common/reindex/reindex.h"
#include "common/settings/switches.h"
#include "common/station/hooks.h"
#include "data/tables/errod.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"

namespace orvak::common {
namespace {

constexpr std::chrono::seconds briefNoticeTime{2};

constexpr std::array indexFaults{ErrorNumber::fileNotFound,    ErrorNumber::recordOutOfRange,
                                 ErrorNumber::indexMismatch,   ErrorNumber::recordNotInIndex,
                                 ErrorNumber::tableNotOrdered, ErrorNumber::indexDamaged,
                                 ErrorNumber::indexFileMissing};

/// Whatever `step` throws, as an Error. The end of the program passes through.
std::optional<Error> failureOf(const std::function<void()>& step) {
    try {
        step();
        return std::nullopt;
    } catch (const Error& error) {
        return error;
    } catch (const std::exception& other) {
        return Error{ErrorNumber::unexpected, other.what()};
    }
}

/// The handler's own steps may fail, for the same cause as the error; none of them keeps the others from running.
void ifPossible(const std::function<void()>& step) {
    failureOf(step);
}

class ErrorHandler {
public:
    explicit ErrorHandler(Station& station) : station_{station} {
        station_.desktop().onError([this](std::exception_ptr thrown) {
            handle(failureOf([&thrown] { std::rethrow_exception(thrown); }).value());
        });
    }
    ErrorHandler(const ErrorHandler&) = delete;
    ErrorHandler& operator=(const ErrorHandler&) = delete;
    ~ErrorHandler() { station_.desktop().onError({}); }

    void handle(const Error& error) {
        if (error.number() == ErrorNumber::cancelled) return;
        // A table that a job of this program holds alone, wanted by a screen opened over it (a key that works
        // everywhere opens one anywhere): the screen gives way and the job goes on.
        // A path refused for the name it was given says which name and folder: no network folder is missing.
        // A value too wide for the column that a write gives it is refused by the table before that row is written:
        // the act that wrote it puts back what it wrote before, and the user is told as of any refusal.
        if (error.number() == ErrorNumber::refused || error.number() == ErrorNumber::componentNotInstalled ||
            error.number() == ErrorNumber::heldByThisProgram || error.number() == ErrorNumber::pathRefused ||
            error.number() == ErrorNumber::numericOverflow) {
            return station_.tell(error.message());
        }
        if (error.number() == ErrorNumber::accessDenied) {
            endSaying("Atencao programa finalizado erro-> " + error.message() +
                      " <ALGUMA ESTANCIA DO SISTEMA DEVE ESTAR RODANDO EM ALGUMA MAQUINA EM MODO EXCLUSIVO FAVOR "
                      "VERIFICAR E FECHAR>");
        }
        ifPossible([&] { writeErrorFile(station_, error); });
        if (!survives(error)) reportAndEnd(error);
    }

    /// Called once the screens, and the tables that they held, are closed.
    void repair() {
        if (rebuildsIndexes_) ifPossible([&] { static_cast<void>(reindex(station_)); });
    }

private:
    bool survives(const Error& error) {
        switch (error.number()) {
            case ErrorNumber::notAnObject:
            case ErrorNumber::folderExists:
                return true;
            case ErrorNumber::invalidPath:
                station_.tell(networkLostMessage);
                return true;
            case ErrorNumber::componentFailed:
                if (const auto description = describe(error)) station_.tell(explainedError(error, *description));
                return true;
            case ErrorNumber::printerNotReady:
                endSaying(errorCode(error) + " Impressora não esta pronta ");
            case ErrorNumber::readOnly:
                // The handler neither corrects the file nor restarts the computer: it says which file and that the
                // program ends, as it then does.
                station_.tell(
                    format("{} Arquivo com proteção de gravação: {} O sistema será encerrado; retire a "
                           "proteção do arquivo e entre novamente.",
                           errorCode(error), trim(error.message())));
                return false;
            default:
                return false;
        }
    }

    [[noreturn]] void reportAndEnd(const Error& error) {
        const auto description = describe(error);
        const tables::Row entry = errorLogRow(station_, error);
        ifPossible([&] { station_.file(data::errod::table).openOrCreate().append(entry); });

        if (description) showBriefly(errorHeadline(error));
        // The headline names the file at fault, and must be seen also when `taberro` cannot be read.
        station_.tell(format(
            "Nome do Programa que Causou  o erro -->{}  Numero da Linha do erro -->{}   Linha do Erro -->{}\n\n{}",
            entry.padded(data::errod::programa), entry.padded(data::errod::numerolinh),
            entry.padded(data::errod::linhaerro), errorHeadline(error)));

        ifPossible([&] {
            if (isBlank(station_.setting("suporte.destinatarios"))) return;
            station_.hooks().mailErrorReport(errorMailText(error, description.value_or("")));
        });
        rebuildsIndexes_ = station_.switches().indexarsistemaaoiniciar && !station_.isTerminal() &&
                           std::ranges::find(indexFaults, error.number()) != indexFaults.end();
        end();
    }

    std::optional<std::string> describe(const Error& error) const {
        std::optional<std::string> description;
        ifPossible([&] { description = errorDescription(station_, error); });
        return description;
    }

    void showBriefly(const std::string& text) {
        forms::Form form{station_.desktop(), "erro", std::string{attentionTitle}};
        form.label(text).width(70);
        form.buttons().button("OK", [&form] { form.close(); }).primary();
        form.every(briefNoticeTime, [&form] {
            form.close();
            return false;
        });
        form.run();
    }

    [[noreturn]] void endSaying(const std::string& text) {
        station_.tell(text);
        end();
    }

    [[noreturn]] void end() { station_.desktop().endProgram(1); }

    Station& station_;
    bool rebuildsIndexes_ = false;
};

}  // namespace

void runWithErrorHandler(Station& station, const std::function<void()>& program) {
    ErrorHandler handler{station};
    try {
        if (const auto error = failureOf(program)) handler.handle(*error);
    } catch (const forms::ProgramEnd&) {
        handler.repair();
        throw;
    }
}

bool tellIfDamaged(const Station& station, const Error& error, std::string_view fileName) {
    if (error.number() == ErrorNumber::recordOutOfRange) {
        station.tell(format("Foi detectado problema com o arquivo  {}  favor indexar o sistema", fileName));
        return true;
    }
    if (error.number() != ErrorNumber::tableDamaged) return false;
    station.tell(format("O Arquivo  {}  esta corrompido", fileName));
    return true;
}

}  // namespace orvak::common
