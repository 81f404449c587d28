#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/result.h"
#include "platform/net/connection.h"

namespace orvak::net {

/// Names with their values, in order.
using Fields = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    /// Only `http` and `https`. Redirections are followed, but never from `https` down to `http`.
    std::string url;
    std::string method = "GET";
    Fields headers;
    std::string body;
    /// A longer answer is a failure.
    std::size_t largestAnswer = 256 << 20;
    Connection connection;
};

struct HttpResponse {
    int status = 0;
    std::string contentType;
    /// The bytes as they came.
    std::string body;

    bool successful() const { return status >= 200 && status < 300; }
};

/// Waits for the whole answer. Any answer is a success, whatever its status; a failure is `connectionFailed`,
/// `timedOut` or `cancelled`, and its message never quotes the address, which may hold a password.
Result<HttpResponse> fetch(const HttpRequest& request);

/// Every byte but letters, digits and `-._~` as `%XX`.
std::string percentEncode(std::string_view text);
/// `a=1&b=2`, encoded: for the end of an address or the body of a form.
std::string queryString(const Fields& fields);

}  // namespace orvak::net
