#pragma once

#include <functional>

#include "fiscal/senders/outcome.h"
#include "platform/net/http.h"

// New versions come from the address `atualizacao.endereco`, over TLS only. Beside each file lies its signature,
// `<name>.sig`, and nothing is kept or run unless that verifies against the publisher's key, `atualizacao.chave`.
namespace orvak::senders {

using Fetch = std::function<Result<net::HttpResponse>(const net::HttpRequest&)>;

/// `BAIXATXT`: fetches the update script, versao.bat, into the program folder.
Result<void> downloadUpdateScript(common::Station& station, const Fetch& fetch = net::fetch);

/// `BAIXAVERSAO`: fetches the installer, versao.exe, starts the update script and ends the program.
/// It returns only when that could not be done, leaving no installer.
Error installUpdate(common::Station& station, const Fetch& fetch = net::fetch);

}  // namespace orvak::senders
