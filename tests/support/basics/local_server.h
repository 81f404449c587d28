#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "support/basics/temporary_root.h"

struct ssl_st;
struct ssl_ctx_st;

namespace orvak::support {

/// The server's end of one connection.
class Conversation {
public:
    Conversation(int socket, ssl_ctx_st* tlsSettings);
    Conversation(const Conversation&) = delete;
    Conversation& operator=(const Conversation&) = delete;
    ~Conversation();

    /// Without its CR LF; nothing once the client has gone.
    std::optional<std::string> readLine();
    std::string read(std::size_t count);
    void write(std::string_view bytes);
    /// Says nothing until the client gives up.
    void staySilent();

    /// Encrypts from here on; false when the client refuses the certificate.
    bool startTls();
    bool encrypted() const { return tls_ != nullptr; }

private:
    bool receive();

    int socket_;
    ssl_ctx_st* tlsSettings_;
    ssl_st* tls_ = nullptr;
    std::string unread_;
};

/// Listens on a free port of 127.0.0.1 and serves one client after another, on a thread of its own.
class LocalServer {
public:
    explicit LocalServer(std::function<void(Conversation&)> serve);
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;
    ~LocalServer();

    int port() const { return port_; }
    /// The PEM file with the server's self-signed certificate, for a client that is to trust it.
    std::string certificateFile() const;

private:
    void acceptClients(const std::function<void(Conversation&)>& serve);

    TemporaryRoot root_;
    std::unique_ptr<ssl_ctx_st, void (*)(ssl_ctx_st*)> tlsSettings_;
    int listener_;
    int port_ = 0;
    std::thread thread_;
};

}  // namespace orvak::support
