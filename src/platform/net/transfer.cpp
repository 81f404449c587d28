/*
 * Wraps one libcurl transfer: options go in, `perform` runs it, and a libcurl code comes out as an
 * `Error` with a message for the user. `Driver` runs the transfer through the multi interface, so
 * that the cancel callback is asked often. That callback can't throw through libcurl, so it leaves
 * its answer or exception in the `Transfer`, where `perform` looks once the run is over. The
 * status and content type are read from the handle afterwards.
 */
#include "platform/net/transfer.h"

#include "platform/base/format.h"

namespace orvak::net {
namespace {

// The longest wait between two rounds, which makes about twenty looks a second.
constexpr int millisecondsBetweenLooks = 50;

/// Drives one transfer in short slices. Left to itself, libcurl reports progress only once a second while it waits.
class Driver {
public:
    explicit Driver(CURL* transfer) : transfer_{transfer} { curl_multi_add_handle(multi_, transfer_); }
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;
    // The transfer is detached before the multi handle goes. It isn't freed here, because its
    // owner still reads results from it.
    ~Driver() {
        curl_multi_remove_handle(multi_, transfer_);
        curl_multi_cleanup(multi_);
    }

    CURLcode run() {
        int count = 0;
        // `count` only satisfies the two calls and is never read. With a single transfer, the
        // first message can only be its end.
        while (curl_multi_perform(multi_, &count) == CURLM_OK) {
            if (const CURLMsg* ended = curl_multi_info_read(multi_, &count)) return ended->data.result;
            // Returns early when the connection has something to do, so the slices don't slow a
            // busy transfer.
            curl_multi_poll(multi_, nullptr, 0, millisecondsBetweenLooks, nullptr);
        }
        return CURLE_FAILED_INIT;
    }

private:
    CURLM* multi_ = curl_multi_init();
    CURL* transfer_;
};

std::string_view reasonFor(CURLcode code) {
    switch (code) {
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT:
            return "Endereço inválido";
        case CURLE_COULDNT_RESOLVE_HOST:
            return "Servidor não encontrado";
        case CURLE_COULDNT_CONNECT:
            return "Não foi possível conectar ao servidor";
        case CURLE_PEER_FAILED_VERIFICATION:
            return "O certificado do servidor não é confiável";
        case CURLE_USE_SSL_FAILED:
        case CURLE_SSL_CONNECT_ERROR:
            return "O servidor não aceitou uma conexão segura";
        case CURLE_LOGIN_DENIED:
            return "O servidor recusou o usuário ou a senha";
        // `receive` in the HTTP code refuses data only when the limit would be passed, so there
        // this code means just that.
        case CURLE_WRITE_ERROR:
            return "A resposta do servidor é grande demais";
        default:
            return "Falha na comunicação com o servidor";
    }
}

}  // namespace

// libcurl checks certificates by default, and no option here turns that off. `protocols` confines
// the schemes that the address may use.
Transfer::Transfer(const std::string& url, const char* protocols, const Connection& connection)
    : connection_{connection}, handle_{curl_easy_init(), curl_easy_cleanup} {
    set(CURLOPT_URL, url.c_str());
    set(CURLOPT_PROTOCOLS_STR, protocols);
    set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connection.connectLimit.count()));
    set(CURLOPT_TIMEOUT_MS, static_cast<long>(connection.timeLimit.count()));
    set(CURLOPT_SSL_OPTIONS, long{CURLSSLOPT_NATIVE_CA});
    if (!connection.trustedCertificates.empty()) set(CURLOPT_CAINFO, connection.trustedCertificates.c_str());
}

void Transfer::setList(CURLoption option, const std::vector<std::string>& lines) {
    curl_slist* list = nullptr;
    for (const std::string& line : lines) list = curl_slist_append(list, line.c_str());
    // libcurl keeps only a pointer to the list, so `lists_` owns it for as long as the transfer
    // may need it.
    lists_.emplace_back(list, curl_slist_free_all);
    set(option, list);
}

Result<void> Transfer::perform() {
    // Progress calls are off by default in libcurl, so without a callback nothing is asked.
    if (connection_.cancelled) {
        set(CURLOPT_XFERINFOFUNCTION, askWhetherCancelled);
        set(CURLOPT_XFERINFODATA, this);
        set(CURLOPT_NOPROGRESS, 0L);
    }
    // The `Driver` is destroyed at the end of this statement, so calls made while it detaches the
    // handle are over before the flags are read.
    const CURLcode outcome = Driver{handle_.get()}.run();
    // Comes first, since a callback that threw also ends the transfer and would otherwise pass for
    // a cancellation.
    if (thrown_) std::rethrow_exception(thrown_);
    if (outcome == CURLE_OK) return {};
    return cancelled_ ? Error{ErrorNumber::cancelled, "Operação cancelada"} : failure(outcome);
}

int Transfer::askWhetherCancelled(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) noexcept {
    Transfer& transfer = *static_cast<Transfer*>(self);
    // The answer is kept because libcurl asks again while it takes leave of the server.
    try {
        // Once true, `||` keeps the callback from being called again. The same holds after an
        // exception, which sets the flag too.
        transfer.cancelled_ = transfer.cancelled_ || transfer.connection_.cancelled();
    } catch (...) {
        transfer.thrown_ = std::current_exception();
        transfer.cancelled_ = true;
    }
    return transfer.cancelled_ ? 1 : 0;
}

int Transfer::status() const {
    // Stays 0 when no reply came. For SMTP, libcurl gives the last reply code here.
    long status = 0;
    curl_easy_getinfo(handle_.get(), CURLINFO_RESPONSE_CODE, &status);
    return static_cast<int>(status);
}

std::string Transfer::contentType() const {
    const char* type = nullptr;
    curl_easy_getinfo(handle_.get(), CURLINFO_CONTENT_TYPE, &type);
    // The text belongs to the handle and is null when the server named no type; the returned
    // string is a copy.
    return type != nullptr ? type : "";
}

// Trouble while preparing is thrown, whereas `perform` returns the failure of a transfer as a
// `Result`.
void Transfer::require(CURLcode code) {
    if (code == CURLE_OK) return;
    throw Error{ErrorNumber::connectionFailed, format("Falha ao preparar a conexão ({})", curl_easy_strerror(code))};
}

Error Transfer::failure(CURLcode code) const {
    constexpr int firstRefusalStatus = 400;
    if (code == CURLE_OPERATION_TIMEDOUT) return {ErrorNumber::timedOut, "O servidor não respondeu a tempo"};
    // A reply of 550 gives `resposta 550`; below 400 the detail is libcurl's fixed text for the
    // code, which holds no address.
    const std::string detail =
        status() >= firstRefusalStatus ? format("resposta {}", status()) : curl_easy_strerror(code);
    return {ErrorNumber::connectionFailed, format("{} ({})", reasonFor(code), detail)};
}

}  // namespace orvak::net
