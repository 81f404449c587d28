#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "support/basics/local_server.h"

namespace orvak::support {

struct ReceivedRequest {
    std::string method;
    /// The path with its query, as sent.
    std::string target;
    /// By their names in lower case.
    std::map<std::string, std::string> headers;
    std::string body;
};

struct HttpAnswer {
    std::string body;
    int status = 200;
    /// Whole lines, such as `Location: /other`.
    std::vector<std::string> headers;
    /// Never answers.
    bool silent = false;
    /// Hangs up half way through the body.
    bool cut = false;
};

/// A real web server for one test. A path that it was not told of gets 404.
class HttpServer {
public:
    enum class Scheme { http, https };

    explicit HttpServer(Scheme scheme = Scheme::http);

    /// From now on `path`, with whatever query, gets this answer.
    void answer(const std::string& path, HttpAnswer answer);
    std::string url(std::string_view target = "/") const;
    std::string certificateFile() const { return server_.certificateFile(); }
    std::vector<ReceivedRequest> requests() const;

private:
    void serve(Conversation& client);
    HttpAnswer record(const ReceivedRequest& request);

    const Scheme scheme_;
    mutable std::mutex mutex_;
    std::map<std::string, HttpAnswer> answers_;
    std::vector<ReceivedRequest> requests_;
    LocalServer server_;  // Last, so that its thread ends before what it uses.
};

}  // namespace orvak::support
