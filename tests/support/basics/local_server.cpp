/*
 * Runs a TCP server on the loopback address, with TLS if the conversation asks for it, for tests
 * that need a real peer. The constructor listens, writes a new certificate and starts a thread;
 * the thread accepts clients one after another and hands each to `serve` as a `Conversation`. A
 * conversation owns its socket and buffers what has arrived but was not yet asked for, so lines
 * and counted reads can be mixed. The destructor stops the thread before the listener is closed.
 */
#include "support/basics/local_server.h"

#include <array>
#include <csignal>
#include <system_error>

#include <arpa/inet.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace orvak::support {
namespace {

constexpr long secondsInADay = 24 * 60 * 60;
/// A client that neither speaks nor hangs up must not hang the test.
constexpr timeval patience{.tv_sec = 30};

/// Gives the server a fresh key and a certificate for 127.0.0.1, which is also written to `file`.
void certify(SSL_CTX* settings, const std::string& file) {
    const std::unique_ptr<EVP_PKEY, void (*)(EVP_PKEY*)> key{EVP_EC_gen("P-256"), EVP_PKEY_free};
    const std::unique_ptr<X509, void (*)(X509*)> certificate{X509_new(), X509_free};
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    // Issuer and subject are the same and the key signs its own certificate, so a client must be
    // given the written file to accept it.
    X509_set_issuer_name(certificate.get(), name);
    // Valid from a day ago until a day from now, which leaves room for a clock that is slightly
    // off.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -secondsInADay);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), secondsInADay);
    X509_set_pubkey(certificate.get(), key.get());
    // The signature covers the fields set above, so it has to come after them.
    X509_sign(certificate.get(), key.get(), EVP_sha256());

    // The settings take their own references to certificate and key, so the local owners may
    // release theirs on return.
    SSL_CTX_use_certificate(settings, certificate.get());
    SSL_CTX_use_PrivateKey(settings, key.get());
    const std::unique_ptr<BIO, int (*)(BIO*)> out{BIO_new_file(file.c_str(), "w"), BIO_free};
    PEM_write_bio_X509(out.get(), certificate.get());
}

/// Answers the port that the system chose.
int listenOnLoopback(int listener) {
    // The port is left at 0, which lets the system pick a free one; getsockname then overwrites
    // `address` with the real port.
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    socklen_t size = sizeof address;
    if (::bind(listener, generic, size) != 0 || ::listen(listener, SOMAXCONN) != 0 ||
        ::getsockname(listener, generic, &size) != 0) {
        throw std::system_error{errno, std::generic_category(), "cannot listen"};
    }
    return ntohs(address.sin_port);
}

}  // namespace

Conversation::Conversation(int socket, SSL_CTX* tlsSettings) : socket_{socket}, tlsSettings_{tlsSettings} {
    ::setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
}

// The TLS farewell needs the open socket, so it goes first. SSL_free accepts null, for a
// conversation that stayed plain, and leaves the socket to be closed here.
Conversation::~Conversation() {
    if (encrypted()) SSL_shutdown(tls_);
    SSL_free(tls_);
    ::close(socket_);
}

// With "GET / HTTP/1.1\r\nHo" buffered, this answers the first part, drops the two bytes of the
// line end and keeps "Ho" for the next call. If the client leaves before the line ends, the answer
// is nothing and the fragment stays buffered.
std::optional<std::string> Conversation::readLine() {
    while (unread_.find("\r\n") == std::string::npos) {
        if (!receive()) return std::nullopt;
    }
    std::string line = read(unread_.find("\r\n"));
    read(2);
    return line;
}

// Answers fewer bytes than asked when the client hangs up or stays quiet for too long.
std::string Conversation::read(std::size_t count) {
    while (unread_.size() < count) {
        if (!receive()) break;
    }
    std::string bytes = unread_.substr(0, count);
    unread_.erase(0, count);
    return bytes;
}

void Conversation::write(std::string_view bytes) {
    // The socket blocks, so either call returns only when all is sent or the client has gone.
    if (encrypted()) {
        SSL_write(tls_, bytes.data(), static_cast<int>(bytes.size()));
    } else {
        ::send(socket_, bytes.data(), bytes.size(), 0);
    }
}

// Ends when the client hangs up or sends nothing for 30 seconds; what it does send is thrown away
// and starts that wait anew.
void Conversation::staySilent() {
    while (receive()) unread_.clear();
}

bool Conversation::startTls() {
    tls_ = SSL_new(tlsSettings_);
    SSL_set_fd(tls_, socket_);
    return SSL_accept(tls_) == 1;
}

// Hanging up gives 0, an error or the timeout a negative count; callers see all of them as the end
// of the conversation.
bool Conversation::receive() {
    std::array<char, 4096> chunk{};
    const ssize_t count =
        encrypted() ? SSL_read(tls_, chunk.data(), chunk.size()) : ::recv(socket_, chunk.data(), chunk.size(), 0);
    if (count > 0) unread_.append(chunk.data(), count);
    return count > 0;
}

LocalServer::LocalServer(std::function<void(Conversation&)> serve)
    : tlsSettings_{SSL_CTX_new(TLS_server_method()), SSL_CTX_free},
      listener_{::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)},
      port_{listenOnLoopback(listener_)} {
    // A proxy that the machine may have cannot reach this server.
    ::setenv("no_proxy", "127.0.0.1,localhost", 1);
    // The certificate must be in place before the thread starts, as the first client may connect
    // at once: the socket has been listening since `port_` was set.
    certify(tlsSettings_.get(), certificateFile());
    thread_ = std::thread{[this, serve = std::move(serve)] { acceptClients(serve); }};
}

// Shutting the listener down makes the waiting accept fail, which ends the thread's loop. Closing
// waits for the join, so the descriptor's number cannot be reused while the thread still accepts
// on it. A conversation in progress is waited for.
LocalServer::~LocalServer() {
    ::shutdown(listener_, SHUT_RDWR);
    thread_.join();
    ::close(listener_);
}

std::string LocalServer::certificateFile() const {
    return root_.files().nativePath("server.pem");
}

void LocalServer::acceptClients(const std::function<void(Conversation&)>& serve) {
    // Writing to a client that has hung up must not end the test program.
    sigset_t brokenPipe;
    // The mask belongs to this thread alone; the rest of the test program keeps its own handling
    // of the signal.
    sigemptyset(&brokenPipe);
    sigaddset(&brokenPipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &brokenPipe, nullptr);

    const auto nextClient = [this] { return ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC); };
    // The conversation closes at the end of each round, so a second client waits in the listen
    // queue until the first is done.
    for (int client = nextClient(); client != -1; client = nextClient()) {
        Conversation conversation{client, tlsSettings_.get()};
        serve(conversation);
    }
}

}  // namespace orvak::support
