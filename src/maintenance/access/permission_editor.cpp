/*
 * Shows the users, and once one is chosen, the pages on which his permissions are ticked or typed.
 * A `PermissionLayout` decides the pages and entries, and each entry becomes a tick, a level or a
 * letter by its field. `chooseUser` opens the stored row in `permissions_`, and from then on the
 * controls read from it and write to it as they change, with no save step. Whether `permissions_`
 * is set decides between the list and the editing part.
 */
#include "maintenance/access/permission_editor.h"

#include <list>

#include "common/access/passwords.h"
#include "common/screens/stored_row.h"
#include "common/settings/switches.h"
#include "data/tables/kvrconf.h"
#include "data/tables/vissenh.h"
#include "maintenance/access/permission_pages.h"
#include "platform/base/text.h"
#include "platform/forms/copied_rows.h"
#include "platform/forms/form.h"

namespace orvak::maintenance {
namespace {

using forms::Panel;
using forms::Verdict;
using tables::FieldSpec;
namespace kvrconf = data::kvrconf;

constexpr int flagsInAColumn = 6;
constexpr int stateWidth = 12;

std::string stateCaption(bool blocked) {
    // Both captions are padded to twelve characters, the same as `stateWidth`; keep the three in
    // step.
    return blocked ? "Inativo     " : "Ativo       ";
}

bool isYesOrNo(std::string_view letter) {
    return isOneOf(letter, {"S", "N"});
}

// Edits one user per run: nothing clears `permissions_` once it is set, so choosing another user
// takes a new editor.
class PermissionEditor {
public:
    PermissionEditor(common::Station& station, const PermissionLayout& layout)
        : station_{station}, form_{station.desktop(), layout.id, layout.title} {
        auto& list = form_.grid(userRows_).lines(4).onChoose([this] { chooseUser(); });
        list.visibleWhen([this] { return !permissions_; });
        list.text(
                "Usuario a ser Bloqueado  no Sistema", [this] { return userName(); }, data::vissenh::usuario.width)
            .stretch();
        form_.heading([this] { return "Usuario a Ser Bloqueado " + userName(); }).visibleWhen([this] {
            return permissions_.has_value();
        });

        auto& editing = form_.column().enabledWhen([this] { return permissions_.has_value(); });
        pages_ = &editing.pages();
        for (const PermissionPage& page : layout.pages) addEntries(pages_->page(page.title), page.entries);
        addEntries(editing, layout.common);
        form_.closeButton();
    }

    void run() { form_.run(); }

private:
    struct Flag {
        FieldSpec field;
        forms::FlagField* box;
    };

    /// A field of "S" or "N". What is typed reaches the row only if it is one of the two.
    struct Letter {
        FieldSpec field;
        // Holds the entry apart from the row, so a refused letter can stand in the field while the
        // row keeps its old value.
        std::string typed = {};
    };

    std::string userName() const { return userRows_.current()[data::vissenh::usuario]; }
    // The controls exist before a user is chosen and may ask for their value then; they get an
    // empty one.
    tables::Value stored(const FieldSpec& field) const { return permissions_ ? permissions_->row().value(field) : ""; }

    void addEntries(Panel& page, const PermissionEntries& entries) {
        Panel& columns = page.row();
        Panel& letters = page.row();
        Panel* column = nullptr;
        int flags = 0;
        for (const PermissionEntry& entry : entries) {
            if (entry.field.type == tables::FieldType::logical) {
                // Starts a new column at flags 0, 6, 12 and so on: eight flags make one column of
                // six and one of two. The first flag always starts one, so `column` is set before
                // it is used.
                if (flags++ % flagsInAColumn == 0) column = &columns.column().stretch();
                addFlag(column->row(), entry);
            } else if (entry.field.id == kvrconf::nivelrec.id || entry.field.id == kvrconf::nivelpag.id) {
                addLevel(letters, entry);
            } else {
                addLetter(letters, entry);
            }
        }
    }

    void addFlag(Panel& line, const PermissionEntry& entry) {
        // Copied into the callbacks, which run long after `entry` has gone out of scope.
        const FieldSpec field = entry.field;
        auto& box =
            line.check(stateCaption(false), {[this, field] { return stored(field).logical(); },
                                             [this, field](bool blocked) { permissions_->set(field, blocked); }});
        box.named(std::string{field.name}).width(stateWidth).onChange([this] { captionFlags(); });
        box.hint("Marque, com a barra de espaço ou um clique, o que deve ficar bloqueado");
        line.label(entry.caption);
        flags_.push_back({field, &box});
    }

    void addLevel(Panel& line, const PermissionEntry& entry) {
        // Written just as typed: a level is a digit, so the check for S or N does not apply.
        const FieldSpec field = entry.field;
        const auto write = [this, field](const std::string& level) { permissions_->set(field, level); };
        line.text(entry.caption, {[this, field] { return stored(field).text(); }, write}, 1)
            .named(std::string{field.name})
            .hint("0: acesso total    1: sem acesso    2: não altera valores nem datas");
    }

    void addLetter(Panel& line, const PermissionEntry& entry) {
        // The field and both callbacks hold on to this element by reference, so it must not move
        // as further letters are added.
        Letter& letter = letters_.emplace_back(Letter{entry.field});
        auto& field = line.text(entry.caption, letter.typed, 1).upper().named(std::string{entry.field.name});
        field.onChange([this, &letter] {
            // With X typed in `acprcusto` the row is not touched and `check` then holds the focus;
            // in `excnota` the same X is stored.
            if (isYesOrNo(letter.typed) || keepsAnyLetter(letter)) permissions_->set(letter.field, letter.typed);
        });
        field.onLeave([this, &letter] { return check(letter); });
    }

    /// A blank `excnota` has a meaning of its own: that field is left, and keeps what was typed, after the message.
    static bool keepsAnyLetter(const Letter& letter) { return letter.field.id == kvrconf::excnota.id; }

    Verdict check(const Letter& letter) {
        // A blank is neither S nor N, so passing through an empty field brings the message too.
        if (isYesOrNo(letter.typed)) return Verdict::goOn();
        station_.tell("Favor Digitar <S> ou <N>");
        return keepsAnyLetter(letter) ? Verdict::goOn() : Verdict::stay();
    }

    void chooseUser() {
        if (userRows_.empty()) return;
        // Must come first: the letters and captions below are read through `stored`, which gives
        // blanks until `permissions_` is set.
        permissions_.emplace(station_.open(kvrconf::table), permissionRowOf(station_, userRows_.current()));
        // Ticks and levels read the row by themselves, but a letter shows its own copy, which has
        // to be filled here.
        for (Letter& letter : letters_) letter.typed = stored(letter.field).text();
        captionFlags();
        pages_->select(0);
    }

    void captionFlags() {
        for (const Flag& flag : flags_) flag.box->caption(stateCaption(stored(flag.field).logical()));
    }

    common::Station& station_;
    // Members are built in the order declared: the users need `station_`, and `userRows_` is built
    // over `users_`.
    std::vector<tables::Row> users_ = station_.open(data::vissenh::table).rows().toVector();
    /// Another station may rename or delete a user while the list is open.
    forms::VectorRows<tables::Row> userRows_{users_, forms::copiedFrom(station_.open(data::vissenh::table))};
    /// Of the user who was chosen.
    std::optional<common::StoredRow> permissions_;
    std::vector<Flag> flags_;
    // A list and not a vector, because growing a vector would move the letters that the fields
    // refer to.
    std::list<Letter> letters_;
    forms::Form form_;
    forms::Pages* pages_ = nullptr;
};

}  // namespace

void editPermissions(common::Station& station) {
    // The switch is read at each opening and picks the layout, and with it the screen, for that
    // run.
    const bool store = station.switches().tipodesistema == "V";
    PermissionEditor{station, store ? storePermissionLayout() : mainPermissionLayout()}.run();
}

}  // namespace orvak::maintenance
