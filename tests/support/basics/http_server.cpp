/*
 * Speaks just enough HTTP/1.1 to give a client under test prepared answers and to keep what it
 * asked. `LocalServer` calls `serve` on its own thread, with one request to a connection, while
 * the test calls `answer` and `requests` on another; the mutex guards the two collections they
 * share.
 */
#include "support/basics/http_server.h"

#include "platform/base/format.h"
#include "platform/base/text.h"

namespace orvak::support {
namespace {

std::optional<ReceivedRequest> readRequest(Conversation& client) {
    const std::vector<std::string> words = split(client.readLine().value_or(""), ' ');
    if (words.size() < 2) return std::nullopt;
    ReceivedRequest request{.method = words[0], .target = words[1]};
    for (auto line = client.readLine(); line && !line->empty(); line = client.readLine()) {
        // Without a colon, both substr calls take the whole line, which then stands as name and
        // value alike.
        const std::size_t colon = line->find(':');
        request.headers[lower(line->substr(0, colon))] = trim(line->substr(colon + 1));
    }
    // A body is read only when its length is announced; one sent in chunks stays unread.
    if (request.headers.contains("content-length")) {
        request.body = client.read(leadingInteger(request.headers["content-length"]));
    }
    return request;
}

}  // namespace

HttpServer::HttpServer(Scheme scheme) : scheme_{scheme}, server_{[this](Conversation& client) { serve(client); }} {}

void HttpServer::answer(const std::string& path, HttpAnswer answer) {
    const std::scoped_lock lock{mutex_};
    answers_[path] = std::move(answer);
}

std::string HttpServer::url(std::string_view target) const {
    return format("{}://127.0.0.1:{}{}", scheme_ == Scheme::https ? "https" : "http", server_.port(), target);
}

std::vector<ReceivedRequest> HttpServer::requests() const {
    const std::scoped_lock lock{mutex_};
    return requests_;
}

void HttpServer::serve(Conversation& client) {
    if (scheme_ == Scheme::https && !client.startTls()) return;
    const std::optional<ReceivedRequest> request = readRequest(client);
    if (!request) return;
    // The request is recorded before anything is sent, so a client that has its answer can count
    // on finding the request in `requests`. The answer is a copy, and the mutex is free again
    // during slow or silent replies.
    const HttpAnswer answer = record(*request);
    if (answer.silent) return client.staySilent();

    // Content-Length gives the full size even for a cut answer: of a body of 10 bytes 5 are sent,
    // and the client sees the connection end too early.
    std::string head =
        format("HTTP/1.1 {} -\r\nConnection: close\r\nContent-Length: {}\r\n", answer.status, answer.body.size());
    for (const std::string& header : answer.headers) head += header + "\r\n";
    client.write(head + "\r\n" + answer.body.substr(0, answer.cut ? answer.body.size() / 2 : std::string::npos));
}

HttpAnswer HttpServer::record(const ReceivedRequest& request) {
    const std::scoped_lock lock{mutex_};
    requests_.push_back(request);
    // "/a?x=1" is looked up as "/a", while the recorded target keeps its query.
    const auto known = answers_.find(request.target.substr(0, request.target.find('?')));
    return known != answers_.end() ? known->second : HttpAnswer{.body = "Not found", .status = 404};
}

}  // namespace orvak::support
