#pragma once

#include <memory>
#include <string>

#include "fiscal/senders/outcome.h"
#include "fiscal/transport/manifest_dialogs.h"
#include "fiscal/transport/record_buttons.h"
#include "fiscal/transport/registers_pages.h"

// The MDF-e screen's page "Emissao de MDF-E": the documents carried under one control number, and what is done with
// the MDF-e that they make.
namespace orvak::transport {

class DocumentsPage {
public:
    DocumentsPage(common::Station& station, forms::Form& form, forms::Panel& page, VehicleAndDriver& shown,
                  RecordMode& mode);

    forms::Button& include() { return buttons_->include(); }
    /// The page turned to: the focus waits on "Incluir" while the fields are closed.
    void arrive();

private:
    void addFields(forms::Panel& page);
    void addRegisterLists(forms::Panel& fields);
    void addTownSearch(forms::Panel& fields);
    /// "Pesquisa": the first town, by name, whose name begins with the text searched for.
    void searchTown();
    void chooseTown();
    /// The search box emptied and closed, and the list of towns hidden.
    void closeTownSearch();
    void addActions(forms::Panel& page);
    void importKey();
    forms::Verdict checkControl();
    forms::Verdict checkVehicle();
    forms::Verdict checkPlate();
    forms::Verdict checkDriver();
    forms::Verdict checkKey();
    forms::Verdict checkTown(forms::Key leaving);
    bool save();
    bool remove();
    /// The keys of the control's first row and of the rows that follow it in the table under the same number.
    std::string keysFromFirstRow() const;
    void clearDocument();
    void cancel();

    void send();
    void print();
    void cancelManifest();
    void closeManifest();
    /// A company without a sound state sends nothing until its branch file is mended: the screen closes.
    void closeIfUnsent(senders::Outcome outcome);
    /// The control number, or the message that asks for it.
    bool hasControl();

    common::Station& station_;
    forms::Form& form_;
    VehicleAndDriver& shown_;
    RecordMode& mode_;
    std::unique_ptr<RecordButtons> buttons_;
    lookups::TableRows vehicles_;
    lookups::TableRows drivers_;
    lookups::TableRows towns_;
    std::string townSearch_;
    /// The search box is open, and the towns listed, from the town field until the date is reached.
    bool searchOpen_ = false;
    std::string control_;
    std::string key_;
    /// The document as its key brought it back: a save or deletion acts on it only as it was read.
    std::optional<tables::Row> read_;
    std::string town_;
    std::string townLabel_;
    std::string unloadingState_;
    /// The cargo of the document on the page, which has no fields of its own: the document's stored values, or those
    /// that the load dialog of the last issue left; a new document starts without any.
    Load load_;
    std::string unit_;
    Date issued_;
    /// Closed until "Incluir" or "Alterar" opens them.
    bool fieldsOpen_ = false;
    /// The control number alone, opened by a button that found it empty.
    bool controlOpen_ = false;
    /// While the MDF-e is being issued, nothing on the page changes.
    bool sending_ = false;
    /// A stored control number was called back: its documents repeat the vehicle and driver of its first.
    bool calledBack_ = false;
    /// The plate may be typed over just after its vehicle was found.
    bool plateOpen_ = false;
    std::string message_;
    /// The keys of an MDF-e called back while altering, one a line; the box stays once it has been shown.
    std::string calledBackKeys_;
    bool keysShown_ = false;
    forms::Control* controlField_ = nullptr;
    forms::Control* vehicleField_ = nullptr;
    forms::Control* driverField_ = nullptr;
    forms::Control* keyField_ = nullptr;
    forms::Control* townField_ = nullptr;
    forms::Control* dateField_ = nullptr;
    forms::Control* searchField_ = nullptr;
    forms::Grid* townList_ = nullptr;
};

}  // namespace orvak::transport
