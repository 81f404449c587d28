/*
 * Runs one HTTP exchange through libcurl and encodes text for addresses and forms. `fetch` checks
 * the method and headers, puts the options on a `Transfer` and runs it; the status and content
 * type are read from the same handle, and only after success. The answer gathers in a `Download`
 * local to `fetch`, which `receive` fills while the transfer runs.
 */
#include "platform/net/http.h"

#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/net/transfer.h"

namespace orvak::net {
namespace {

constexpr long mostRedirections = 10;

struct Download {
    std::string bytes;
    std::size_t limit;
};

/// Taking fewer bytes than offered ends the transfer.
std::size_t receive(char* data, std::size_t /*one*/, std::size_t count, void* context) {
    Download& download = *static_cast<Download*>(context);
    // `bytes` never outgrows `limit`, so the subtraction can't wrap. With a limit of 3, a first
    // block of 9 bytes is refused whole.
    if (count > download.limit - download.bytes.size()) return 0;
    download.bytes.append(data, count);
    return count;
}

bool isUnreserved(char letter) {
    return (letter >= 'a' && letter <= 'z') || (letter >= 'A' && letter <= 'Z') || isDigit(letter) ||
           std::string_view{"-._~"}.find(letter) != std::string_view::npos;
}

}  // namespace

Result<HttpResponse> fetch(const HttpRequest& request) {
    // `Expect:` without a value makes libcurl leave that header out, so a large body isn't held
    // back for a "100 Continue".
    std::vector<std::string> headers{"Cache-Control: no-cache", "Expect:"};
    for (const auto& [name, value] : request.headers) headers.push_back(format("{}: {}", name, value));
    // A line break inside a value would begin a header of its own.
    if ((request.method + join(headers, "")).find_first_of("\r\n") != std::string::npos) {
        return Error{ErrorNumber::invalidArgument, "Cabeçalho HTTP inválido"};
    }

    constexpr const char* webProtocols = "http,https";
    Download download{.limit = request.largestAnswer};
    Transfer transfer{request.url, webProtocols, request.connection};
    transfer.set(CURLOPT_USERAGENT, "ORVAK-e");
    transfer.set(CURLOPT_FOLLOWLOCATION, 1L);
    transfer.set(CURLOPT_MAXREDIRS, mostRedirections);
    transfer.set(CURLOPT_REDIR_PROTOCOLS_STR, lower(request.url).starts_with("https:") ? "https" : webProtocols);
    transfer.set(CURLOPT_WRITEFUNCTION, receive);
    transfer.set(CURLOPT_WRITEDATA, &download);
    transfer.setList(CURLOPT_HTTPHEADER, headers);
    if (request.method != "GET") {
        // The explicit size lets the body hold zero bytes. libcurl doesn't copy it, so
        // `request.body` must stay unchanged until `perform` returns.
        transfer.set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        transfer.set(CURLOPT_POSTFIELDS, request.body.data());
        if (request.method != "POST") transfer.set(CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }

    if (const Result<void> done = transfer.perform(); !done) return done.error();
    return HttpResponse{transfer.status(), transfer.contentType(), std::move(download.bytes)};
}

std::string percentEncode(std::string_view text) {
    std::string encoded;
    for (const char letter : text) {
        // Without the cast, a byte such as 0xC3 would be negative where `char` is signed, and
        // would not come out as `%C3`.
        encoded += isUnreserved(letter) ? std::string{letter} : format("%{:02X}", static_cast<unsigned char>(letter));
    }
    return encoded;
}

std::string queryString(const Fields& fields) {
    std::vector<std::string> pairs;
    for (const auto& [name, value] : fields) pairs.push_back(percentEncode(name) + '=' + percentEncode(value));
    return join(pairs, "&");
}

}  // namespace orvak::net
