/*
 * Runs the screen on which the user picks a file from a folder's rows or types its path. Both ways
 * lead to `confirm`, which enters a folder, refuses the choice while the form stays open, or
 * accepts it. `browse` refills the rows, and `propose` copies a file row's name into the name box.
 * Opening and saving share everything but the last checks: a file to open must exist, while a new
 * one may gain an extension and needs consent to replace another.
 */
#include "platform/forms/file_dialog.h"

#include <algorithm>

#include "platform/base/format.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"

namespace orvak::forms {
namespace {

constexpr int longestPath = 260;

enum class Wanted { existingFile, newFile };

// A row of the list. For folders and drives `size` carries a word instead of an amount.
struct Entry {
    std::string name;
    std::string size;
    os::Path path;
    bool isFolder = false;
};

std::vector<Entry> drives(const os::FileSystem& files) {
    std::vector<Entry> entries;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const std::string top = letter + std::string{":\\"};
        // Tries all 26 letters and lists those that answer as a folder, such as "C:\".
        if (files.isFolder(top)) entries.push_back({top, "Unidade", top, true});
    }
    return entries;
}

std::vector<Entry> contentsOf(const os::FileSystem& files, const os::Path& folder, const std::string& patterns) {
    // The top of a drive is its own parent. There the other drives are listed, since ".." would
    // lead nowhere.
    const bool atTop = folder.parent() == folder;
    auto entries = atTop ? drives(files) : std::vector<Entry>{{"..", "Pasta", folder.parent(), true}};
    // Drops the drive that is already open: at "C:\" no row leads back to "C:\". Below the top
    // this removes nothing, as ".." points to a different folder.
    std::erase_if(entries, [&](const Entry& entry) { return entry.path == folder; });
    for (const auto& path : files.listFolders(folder / "*")) entries.push_back({path.name(), "Pasta", path, true});

    for (const auto& path : files.list(folder / "*")) {
        // The patterns are tried first, so a file that does not fit is never asked for its status.
        // One without a status, such as a file deleted since the listing, is left out.
        const auto status = os::fitsPatterns(patterns, path.name()) ? files.status(path) : std::nullopt;
        // Rounds up to whole KB: 1 byte shows as 1 KB, 1025 bytes as 2 KB, and an empty file as 0
        // KB.
        if (status) entries.push_back({path.name(), formatAmount((status->size + 1023) / 1024, 0) + " KB", path});
    }
    return entries;
}

// The form's hooks hold `this`, so the object has to stay in place while it runs. It also keeps a
// reference to the file system, which must outlive it.
class FileScreen {
public:
    FileScreen(Desktop& desktop, const os::FileSystem& files, const FileDialog& dialog, Wanted wanted)
        : form_{desktop, "arquivo", dialog.title.empty() ? usualTitle(wanted) : dialog.title},
          files_{files},
          patterns_{dialog.patterns},
          wanted_{wanted},
          name_{dialog.name} {
        const auto start = files.absolute(dialog.folder);
        // A starting folder that does not exist gives way to the home folder.
        browse(files.isFolder(start) ? start : files.home());

        form_
            .display(
                "Pasta", [this] { return folder_.text(); }, 70)
            .stretch();
        auto& grid = form_.grid(rows_).lines(11).onChoose([this] { open(); }).onRowChange([this] { propose(); });
        grid.text("Nome", rows_.field(&Entry::name), 54);
        grid.text("Tamanho", rows_.field(&Entry::size), 14).align(Align::right);
        grid.rowTone([this] { return rows_.current().isFolder ? Tone::accent : Tone::normal; });

        const std::string caption = dialog.nameCaption.empty() ? "Nome do arquivo" : dialog.nameCaption;
        auto& name = form_.text(caption, name_, longestPath);
        // The focus starts here, so Enter alone takes the name that the caller proposed.
        name.width(70).stretch().onKey(Key::enter, [this] { confirm(); }).focus();
        const std::string accept = dialog.acceptCaption.empty() ? "&OK" : dialog.acceptCaption;
        form_.buttons().button(accept, Icon::check, [this] { confirm(); }).primary();
        form_.closeButton("Cancelar").icon(Icon::close);
    }

    // `chosen_` is also written for folders entered and names refused, so it counts only when the
    // form was accepted.
    std::optional<os::Path> run() { return form_.run() ? std::optional{chosen_} : std::nullopt; }

private:
    static std::string usualTitle(Wanted wanted) { return wanted == Wanted::newFile ? "Salvar como" : "Abrir"; }

    // The folder comes by value because `open` passes a path that lives in `entries_`, and the
    // next line replaces that list.
    void browse(os::Path folder) {
        entries_ = contentsOf(files_, folder, patterns_);
        folder_ = std::move(folder);
        rows_.select(0);
    }

    void propose() {
        // Moving over a folder row leaves a typed name alone.
        if (!rows_.current().isFolder) name_ = rows_.current().name;
    }

    void open() {
        if (rows_.empty()) return;
        if (rows_.current().isFolder) return browse(rows_.current().path);
        propose();
        confirm();
    }

    void confirm() {
        // A blank name stands for the current folder, which the next test then simply lists again.
        chosen_ = isBlank(name_) ? folder_ : os::Path{name_}.from(folder_);
        // Folders come first, so a typed folder name opens it and never ends the dialog. The
        // missing folder is reported before the missing file, as the more precise reason.
        if (files_.isFolder(chosen_)) {
            name_.clear();
            browse(chosen_);
        } else if (!files_.isFolder(chosen_.parent())) {
            form_.refuse("Pasta não encontrada");
        } else if (wanted_ == Wanted::existingFile && !files_.isFile(chosen_)) {
            form_.refuse("Arquivo não encontrado");
        } else if (wanted_ == Wanted::newFile ? mayWrite() : ofTheKindAsked()) {
            form_.accept();
        }
    }

    /// A name typed may be any; what is given back fits the patterns, by its name and by where a link leads.
    bool ofTheKindAsked() {
        const bool fits = os::fitsPatterns(patterns_, chosen_.name()) &&
                          (!files_.exists(chosen_) || os::fitsPatterns(patterns_, files_.resolved(chosen_).name()));
        if (!fits) form_.refuse(format("Escolha um arquivo {}", patterns_));
        return fits;
    }

    bool mayWrite() {
        if (!os::isPlainName(chosen_.name())) {
            form_.refuse("Nome de arquivo inválido");
            return false;
        }
        // The first pattern supplies the extension: with "*.jpg;*.png", `foto` becomes `foto.jpg`.
        // "*.*" supplies none, because its extension is itself a wildcard.
        const auto usual = os::Path{split(patterns_, ';').front()}.extension();
        if (chosen_.extension().empty() && !contains(usual, "*")) chosen_ = chosen_.withExtension(usual);
        // Asked before the file's replacement is offered: a file of another kind is never offered.
        if (!ofTheKindAsked()) return false;
        // The question is asked only where the file exists. Its preset is no, so a stray Enter
        // replaces nothing, and that answer leaves the form open for another name.
        return !files_.exists(chosen_) ||
               form_.desktop().confirm(chosen_.name() + " já existe. Deseja substituí-lo?", {.preset = Answer::no});
    }

    Form form_;
    const os::FileSystem& files_;
    std::string patterns_;
    Wanted wanted_;
    std::string name_;
    os::Path folder_;
    os::Path chosen_;
    std::vector<Entry> entries_;
    // Built over `entries_` and so declared after it; `browse` assigns to that same vector, which
    // the rows go on reading.
    VectorRows<Entry> rows_{entries_};
};

}  // namespace

std::optional<os::Path> chooseFile(Desktop& desktop, const os::FileSystem& files, const FileDialog& dialog) {
    return FileScreen{desktop, files, dialog, Wanted::existingFile}.run();
}

std::optional<os::Path> chooseNewFile(Desktop& desktop, const os::FileSystem& files, const FileDialog& dialog) {
    return FileScreen{desktop, files, dialog, Wanted::newFile}.run();
}

}  // namespace orvak::forms
