/*
 * Runs the dialogs that add or change a user or a supervisor, as one form class set up by a
 * `Variant`. The form starts undecided; a button leads to adding, or to finding an account by its
 * last password, which then turns into changing. The fields write into `account_`, and leaving the
 * confirmation checks the two passwords, asks, stores and closes. `stored_` keeps the row as it
 * was found, so that `changeAccount` gets both the old state and the new one.
 */
#include "maintenance/access/account_forms.h"

#include "common/access/passwords.h"
#include "data/tables/vissenh.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"

namespace orvak::maintenance {
namespace {

using common::Role;
using forms::Icon;
using forms::Key;
using forms::Verdict;
namespace vissenh = data::vissenh;

constexpr char blankPasswordMessage[] = "Nao e Permitido Senha em Branco";

/// What tells the three forms apart.
struct Variant {
    const char* id;
    const char* title;
    Role role;
    /// There is nobody to change yet, so the fields are open from the start.
    bool firstUser = false;
};

class AccountForm {
public:
    AccountForm(common::Station& station, const Variant& variant)
        : station_{station}, variant_{variant}, form_{station.desktop(), variant.id, variant.title} {
        addModeButtons();
        addLastPassword();
        addFields();
        form_.closeButton();
        // Comes after `addFields`, which sets `name_`; before that the pointer is null.
        if (variant_.firstUser) name_->focus();
    }

    bool run() { return form_.run(); }

private:
    enum class Mode { undecided, adding, finding, changing };

    void addModeButtons() {
        auto& buttons = form_.row().visibleWhen([this] { return mode_ == Mode::undecided; });
        buttons.button("&Nova Senha", Icon::add, [this] { startAdding(); });
        buttons.button("&Alterar", Icon::edit, [this] { startFinding(); }).enable(!variant_.firstUser);
        if (variant_.firstUser) buttons.button("Excluir", Icon::remove, [] {}).disable();
    }

    void addLastPassword() {
        last_ =
            &form_.text("Informar a Ultima Senha a ser  Alterada", common::longestPassword).starredPassword().width(32);
        last_->keys(forms::keys::backUnchecked).onLeave([this] { return find(); });
        last_->visibleWhen([this] { return mode_ == Mode::finding || mode_ == Mode::changing; });
    }

    void addFields() {
        auto& fields = form_.column().enabledWhen(
            [this] { return variant_.firstUser || mode_ == Mode::adding || mode_ == Mode::changing; });
        // A blank name is refused on Enter; with other keys the user may leave the field as it is.
        name_ = &fields.text("Usuario", account_.name, vissenh::usuario.width).stretch().onLeave([this](Key key) {
            return key == Key::enter && isBlank(account_.name) ? refuse("Nome do Usuario Invalido") : Verdict::goOn();
        });

        auto& details = fields.row();
        details.text("Codnom", account_.code, vissenh::codnom.width);
        details.date("Data", account_.date).enabledWhen([this] { return !addsSupervisor(); });

        auto& passwords = fields.row().keys(forms::keys::backUnchecked);
        // The field accepts more than an account can keep, so that an overlong password is seen
        // whole and refused by `judgePassword` instead of being cut silently.
        password_ =
            &passwords.text("Senha", account_.password, common::longestPasswordEntry).starredPassword().stretch();
        password_->onLeave([this] { return judgePassword(); });
        passwords.text("Confirma Senha", confirmation_, common::longestPasswordEntry)
            .starredPassword()
            .stretch()
            .onLeave([this] { return confirm(); });
    }

    Verdict judgePassword() {
        if (isBlank(account_.password)) return refuse(blankPasswordMessage);
        if (const auto fits = common::checkPasswordLength(account_.password); !fits) {
            return refuse(fits.error().message());
        }
        return Verdict{};
    }

    bool addsSupervisor() const { return variant_.role == Role::supervisor && mode_ == Mode::adding; }

    void startAdding() {
        mode_ = Mode::adding;
        // The date field is closed while a supervisor is added, so his date has to be filled in
        // here.
        if (addsSupervisor()) account_.date = station_.day();
        name_->focus();
    }

    void startFinding() {
        mode_ = Mode::finding;
        last_->focus();
    }

    // Runs each time the last password is left, also once an account is being changed. Leaving it
    // again therefore loads the account anew over what was typed in the fields.
    Verdict find() {
        const std::string typed = last_->value();
        if (isBlank(typed)) return refuse(blankPasswordMessage);
        const auto found = findByPassword(station_, variant_.role, typed);
        if (!found) return form_.refuse("Senha Inválida");

        stored_ = *found;
        // The typed password also becomes the new one until another is entered, so keeping it
        // takes no more than repeating it in the confirmation.
        account_ = {stored_[vissenh::usuario], stored_[vissenh::codnom], stored_[vissenh::data], typed};
        mode_ = Mode::changing;
        return Verdict::goTo(*name_);
    }

    Verdict confirm() {
        // Checked again here because a mismatch empties both entries, and the confirmation can be
        // reached without a new password.
        if (isBlank(account_.password)) return backToPassword(blankPasswordMessage);
        if (account_.password != confirmation_) {
            // Both entries are starred and cannot be compared by eye, so neither is kept.
            account_.password.clear();
            confirmation_.clear();
            return backToPassword("Senha Nao Confere");
        }
        if (station_.ask("Confirma Gravação")) return store();

        station_.tell("Nao Gravou");
        // After a "no", the first user and a new supervisor keep their form and can confirm again;
        // the other cases close without storing.
        return variant_.firstUser || addsSupervisor() ? Verdict::stay() : form_.close();
    }

    Verdict store() {
        // The first user's form may still be undecided here, since its fields are open without a
        // button. Whatever is not changing is therefore an addition.
        const bool changing = mode_ == Mode::changing;
        const auto written = changing ? changeAccount(station_, variant_.role, stored_, account_)
                                      : addAccount(station_, variant_.role, account_);
        // A failed write, such as a password already taken or a row changed elsewhere, keeps the
        // form open with its entries, back at the password.
        if (!station_.succeeded(written)) return Verdict::goTo(*password_);
        station_.tell(changing ? "Senha Alterada com Sucesso" : "Senha Cadastrada com Sucesso");
        return form_.accept();
    }

    Verdict refuse(const std::string& message) { return form_.refuse(message, {.title = ""}); }

    Verdict backToPassword(const char* message) {
        refuse(message);
        return Verdict::goTo(*password_);
    }

    common::Station& station_;
    Variant variant_;
    forms::Form form_;
    Mode mode_ = Mode::undecided;
    common::Account account_;
    std::string confirmation_;
    /// The row being changed.
    tables::Row stored_;
    // These point at fields that `form_` owns; `addLastPassword` and `addFields` set them during
    // construction, before the form runs.
    forms::TextField* last_ = nullptr;
    forms::TextField* name_ = nullptr;
    forms::TextField* password_ = nullptr;
};

}  // namespace

bool createFirstUser(common::Station& station) {
    // `run` is true after `accept`, which `store` reaches when the row has been written.
    return AccountForm{station, {"crsenha", "Cadastramento de Senha", Role::user, true}}.run();
}

void editUsers(common::Station& station) {
    AccountForm{station, {"crsenha1", "Cadastramento/Alteração de Senha de Operador", Role::user}}.run();
}

void editSupervisors(common::Station& station) {
    AccountForm{station, {"crsger", "Cadastramento/Alteração  de Senha  Administrador", Role::supervisor}}.run();
}

}  // namespace orvak::maintenance
