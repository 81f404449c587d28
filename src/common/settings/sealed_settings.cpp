/*
 * Turns secrets into marked, sealed text and back, for single settings, for the password inside a
 * connection string and for fields of three tables. Sealing goes through `sealSetting`, which puts
 * the mark before text sealed under the installation's key. The key comes from ORVAK.INI and is
 * created by the first seal, never by a read. The mark alone tells sealed from clear, so callers
 * test it to avoid sealing twice, and unmarked text, unless it is a digest, reads as it stands.
 */
#include "common/settings/sealed_settings.h"

#include "common/access/stored_password.h"
#include "common/settings/installation_settings.h"
#include "data/tables/conect.h"
#include "data/tables/config.h"
#include "data/tables/email.h"
#include "platform/base/password.h"
#include "platform/base/secret.h"
#include "platform/base/text.h"
#include "platform/odbc/connection.h"

namespace orvak::common {
namespace {

/// Which no keyboard types, as that of stored passwords.
constexpr std::string_view mark = "§";
constexpr std::string_view keySetting = "configuracao.chave";
constexpr std::size_t keyLength = 43;

// Draws a key only while the setting is blank, because a new key could not open what was sealed
// under the old one. `readSetting` throws if neither the installed nor the delivered file has the
// line.
std::string installationKey(const os::FileSystem& files) {
    std::string key = readSetting(files, keySetting);
    if (isBlank(key)) {
        key = randomToken(keyLength);
        writeSetting(files, keySetting, key);
    }
    return key;
}

class TableSecrets : public os::FieldSeal {
public:
    TableSecrets(os::Path mail, os::Path settings, os::Path customerBase)
        : mail_{std::move(mail)}, settings_{std::move(settings)}, customerBase_{std::move(customerBase)} {}

    std::vector<std::string> sealedFields(const os::Path& table) const override {
        if (equalIgnoringCase(table.text(), mail_.text())) {
            return {std::string{data::email::em7.name}, std::string{data::email::pincode.name}};
        }
        // The connection's password, and those of the two FTP servers, which the settings screen takes sealed.
        if (equalIgnoringCase(table.text(), settings_.text())) {
            return {std::string{data::config::conexao.name}, std::string{data::config::ftpsenha.name},
                    std::string{data::config::ftpsenhas.name}};
        }
        if (equalIgnoringCase(table.text(), customerBase_.text())) return {std::string{data::conect::conexao.name}};
        return {};
    }

    std::string seal(const os::FileSystem& files, std::string_view field, std::string_view value) const override {
        const std::string secret = trim(value);
        // Only the field's name comes in, not its table, so this one test has to serve the
        // connection field of both the settings and the customer base.
        if (equalIgnoringCase(field, data::config::conexao.name)) {
            const std::string sealed = sealConnection(files, secret);
            // When nothing was sealed the value goes back untrimmed, so that the field is written
            // just as the caller gave it.
            return sealed == secret ? std::string{value} : sealed;
        }
        if (isBlank(secret) || isSealed(secret)) return std::string{value};
        return sealSetting(files, secret);
    }

private:
    os::Path mail_;
    os::Path settings_;
    os::Path customerBase_;
};

}  // namespace

std::shared_ptr<const os::FieldSeal> tableSecrets(const os::Path& mail, const os::Path& settings,
                                                  const os::Path& customerBase) {
    return std::make_shared<TableSecrets>(mail, settings, customerBase);
}

// Tries one character more until mark and sealed text exceed the width, which relies on the sealed
// length not shrinking as the secret grows. Gives 0 when not even one character fits.
std::size_t longestSealedSecret(std::size_t fieldWidth) {
    std::size_t longest = 0;
    while (length(mark) + sealedLength(longest + 1) <= fieldWidth) ++longest;
    return longest;
}

std::string sealSetting(const os::FileSystem& files, std::string_view secret) {
    // Returns before the key is asked for, so a blank secret never causes one to be created.
    if (isBlank(secret)) return "";
    return std::string{mark} + sealSecret(secret, installationKey(files));
}

std::string revealSetting(const os::FileSystem& files, std::string_view stored) {
    const std::string value = trim(stored);
    // Tested before the mark, since a digest has no way back and would otherwise be returned as if
    // it were the clear password.
    if (saltOf(value)) return "";
    if (!value.starts_with(mark)) return value;
    // Read directly and not through `installationKey`, which would write a new key into the file
    // that could not open this value anyway.
    const std::string key = readSetting(files, keySetting);
    if (isBlank(key)) return "";
    // `size` counts bytes, and § takes two in UTF-8, so the whole mark is cut off. Text that does
    // not open gives a blank, not an error.
    return openSecret(value.substr(mark.size()), key).value_or("");
}

bool isSealed(std::string_view stored) {
    return trim(stored).starts_with(mark);
}

std::string sealConnection(const os::FileSystem& files, std::string_view connection) {
    const std::string password = odbc::passwordOf(connection);
    if (isBlank(password) || isSealed(password)) return std::string{connection};
    return odbc::withPassword(connection, sealSetting(files, password));
}

std::string revealConnection(const os::FileSystem& files, std::string_view connection) {
    const std::string password = odbc::passwordOf(connection);
    if (!isSealed(password)) return std::string{connection};
    // A password that cannot be opened is replaced by a blank one; the sealed text is not handed
    // to the server.
    return odbc::withPassword(connection, revealSetting(files, password));
}

}  // namespace orvak::common
