#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/os/file_system.h"

// A password that the program must hand on, such as the FTP server's, is kept in its setting sealed under the
// installation's key (`configuracao.chave` of ORVAK.INI), never as a one-way digest: it can be had back, but not by
// whoever reads the table alone.
namespace orvak::common {

/// The longest secret whose sealed text fits a field of that width.
std::size_t longestSealedSecret(std::size_t fieldWidth);

/// The stored value for a secret; blank for a blank one. Chooses the installation's key the first time.
std::string sealSetting(const os::FileSystem& files, std::string_view secret);

/// The secret that a stored value holds. An older version kept it in the clear, which reads as it stands; one that an
/// older version turned into a digest, or that another key sealed, is lost and reads blank.
std::string revealSetting(const os::FileSystem& files, std::string_view stored);

/// Whether the stored value holds a sealed secret.
bool isSealed(std::string_view stored);

/// A connection string whose password is sealed as a setting's is: it is kept so, and opened only as it is connected
/// with (revealConnection). One without a password, or sealed already, stays as it is.
std::string sealConnection(const os::FileSystem& files, std::string_view connection);
/// The connection string as the server is to be given it, its password opened; one that an older version kept in the
/// clear reads as it stands.
std::string revealConnection(const os::FileSystem& files, std::string_view connection);

/// Keeps the secrets of the company's tables sealed wherever a row of them is written, the console's REPLACE too: the
/// mail password and the digital certificate's PIN of `email` (the table file `mail`), the remote database's password
/// in `config.conexao` and the FTP passwords (the table file `settings`), and the shared customer base's password in
/// `conect.conexao` (the table file `customerBase`). Only those files: a copy of them elsewhere is not ours to seal.
std::shared_ptr<const os::FieldSeal> tableSecrets(const os::Path& mail, const os::Path& settings,
                                                  const os::Path& customerBase);

}  // namespace orvak::common
