#pragma once

#include <string>
#include <vector>

#include "platform/os/path.h"

namespace orvak::common {

/// One firm of an installation, as the company list `pastatr` names it.
struct Company {
    std::string name;
    os::Path folder;
    /// Where the business tables lie. Empty, or the same as `folder`, on the server and on a single PC.
    os::Path network = {};
};

/// The three folders between which a station's files are divided.
struct Folders {
    os::Path program;  ///< `C:\ORVAK-E`
    os::Path company;  ///< `vcaminho`: this PC's settings, reference tables and work tables
    os::Path network;  ///< `localdarede`: the tables that all PCs share; never empty

    /// `vcaminhotemp`: where customers' photos are dropped.
    os::Path photos() const { return company / "fotoc"; }
    /// Copies of the notes that were issued.
    os::Path issuedNotes() const { return company / "nfeita"; }
    /// The text report that the viewer shows and the port dialog prints.
    os::Path textReport() const { return company / "teste.txt"; }
    /// The program's folder and the data folders: no folder that a setting or a user names for a job to write into or
    /// take files from may be one of them or hold one.
    std::vector<os::Path> own() const { return {program, company, network}; }
};

/// The folders that depend on the company's CNPJ and on the month. Those of the sender end in a backslash.
struct MonthFolders {
    os::Path pastabol;          ///< bank slips
    os::Path dirconsulta;       ///< credit-bureau results
    os::Path novodiretorio;     ///< archive of the XML issued
    os::Path novodiretoriofor;  ///< archive of the suppliers' XML
    os::Path outrocaminho;      ///< the monitor's NF-e XML
    os::Path origenfce;         ///< the monitor's NFC-e XML
    os::Path pdfnfce;           ///< the monitor's NFC-e PDF
    os::Path origempdf;         ///< the monitor's NF-e PDF; also `origemunica`
    os::Path origempdf1;        ///< the same under the default monitor folder
    os::Path pdfmdfe;           ///< MDF-e PDF, under the default monitor folder
};

inline constexpr std::string_view defaultMonitorFolder = "C:\\ACBrMonitorPLUS\\";

/// The ACBr Monitor's folder as `config.monitor` names it, ending in a backslash; `defaultMonitorFolder` when it is
/// blank. Unjudged: a job that writes there or removes from it takes it judged (common::monitorFolder).
os::Path monitorFolderNamed(std::string_view setting);

}  // namespace orvak::common
