#pragma once

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include <curl/curl.h>

#include "platform/base/result.h"
#include "platform/net/connection.h"

namespace orvak::net {

/// One exchange through libcurl; private to this library.
class Transfer {
public:
    /// `protocols` is the comma-separated list of the schemes that `url` may have.
    Transfer(const std::string& url, const char* protocols, const Connection& connection);

    template <typename Value>
    void set(CURLoption option, Value value) {
        require(curl_easy_setopt(handle_.get(), option, value));
    }
    void setList(CURLoption option, const std::vector<std::string>& lines);

    Result<void> perform();

    /// The status of the server's last answer.
    int status() const;
    std::string contentType() const;

private:
    static int askWhetherCancelled(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) noexcept;
    static void require(CURLcode code);
    Error failure(CURLcode code) const;

    const Connection& connection_;
    bool cancelled_ = false;
    std::exception_ptr thrown_;
    std::vector<std::unique_ptr<curl_slist, void (*)(curl_slist*)>> lists_;
    std::unique_ptr<CURL, void (*)(CURL*)> handle_;
};

}  // namespace orvak::net
