/*
 * Turns a text print into a PDF in stages. Commands are stripped, the text is split into pages and
 * lines, long lines are folded, and pages are cut into sheets of as many rows as the font size
 * allows. Each sheet becomes a content stream and a page object, and the objects are joined with
 * an index of their byte offsets. Lines are measured in bytes, which equal columns because
 * Windows-1252 has one byte per character.
 */
#include "platform/print/text_pdf.h"

#include <algorithm>
#include <vector>

#include "platform/base/format.h"
#include "platform/print/control_codes.h"

// The file is written by hand: Courier is built into every PDF reader and Windows-1252 is one of the format's own
// encodings, so no font has to be installed or embedded.

namespace orvak::print {
namespace {

constexpr double pageWidth = 595;  // points
constexpr double pageHeight = 842;
constexpr double margin = 24;
constexpr double characterWidth = 0.6;  // of the font size
constexpr double lineHeight = 1.15;
constexpr std::size_t widestReport = 180;  // columns; a longer line is running text
constexpr std::size_t tabStop = 8;

using Page = std::vector<std::string>;

// A page with no lines at all counts as empty too.
bool isEmpty(const Page& page) {
    return std::ranges::all_of(page, &std::string::empty);
}

std::vector<Page> splitAtFormFeeds(std::string_view text) {
    // One page with one empty line to start with, so there is always a last line to append to.
    std::vector<Page> pages{{""}};
    for (const char byte : text) {
        std::string& line = pages.back().back();
        if (byte == '\f') {
            pages.push_back({""});
        } else if (byte == '\n') {
            pages.back().emplace_back();
        } else if (byte == '\t') {
            // Fills up to the next multiple of 8: a line of 10 gets 6 blanks, a line of 8 gets 8.
            line.append(tabStop - line.size() % tabStop, ' ');
        } else if (byte != '\r') {
            line += byte;
        }
    }
    for (Page& page : pages) {
        // For a line of blanks the search gives npos, and npos + 1 wraps to 0, so the whole line
        // goes. foldLongLines and isEmpty both rely on lines without trailing blanks.
        for (std::string& line : page) line.erase(line.find_last_not_of(' ') + 1);
    }
    return pages;
}

std::size_t columnsNeeded(const std::vector<Page>& pages) {
    std::size_t columns = 0;
    for (const Page& page : pages) {
        for (const std::string& line : page) {
            // Lines over the limit have no say here, or one paragraph of running text would shrink
            // the whole report.
            if (line.size() <= widestReport) columns = std::max(columns, line.size());
        }
    }
    return columns;
}

Page foldLongLines(const Page& page, std::size_t columns) {
    Page folded;
    for (std::string_view line : page) {
        while (line.size() > columns) {
            folded.emplace_back(line.substr(0, columns));
            // Blanks at the break are dropped. A character is always found, since the line is
            // longer than `columns` and does not end in a blank.
            line.remove_prefix(line.find_first_not_of(' ', columns));
        }
        folded.emplace_back(line);
    }
    return folded;
}

/// Sheets without a word on them are dropped, but a PDF needs at least one.
std::vector<Page> cutIntoSheets(const std::vector<Page>& pages, std::size_t columns, std::size_t rows) {
    std::vector<Page> sheets;
    for (const Page& page : pages) {
        sheets.emplace_back();
        for (std::string& line : foldLongLines(page, columns)) {
            // Checked before adding, so a page that fills its last sheet exactly does not open
            // another.
            if (sheets.back().size() == rows) sheets.emplace_back();
            sheets.back().push_back(std::move(line));
        }
    }
    std::erase_if(sheets, isEmpty);
    if (sheets.empty()) sheets.emplace_back();
    return sheets;
}

std::string contentStream(const Page& sheet, int fontSize, double widthPercent) {
    std::string stream = format("BT /F1 {} Tf {:.2f} Tz {:.2f} TL {} {} Td\n", fontSize, widthPercent,
                                fontSize * lineHeight, margin, pageHeight - margin);
    for (const std::string& line : sheet) {
        stream += '(';
        for (const char byte : line) {
            // Parentheses delimit a PDF string and the backslash escapes, so within the text each
            // needs a backslash.
            if (byte == '(' || byte == ')' || byte == '\\') stream += '\\';
            stream += byte;
        }
        // The ' operator moves down one line before it shows the text, so the first line sits one
        // line height below the top margin.
        stream += ") '\n";
    }
    stream += "ET";
    return format("<< /Length {} >>\nstream\n", stream.size()) + stream + "\nendstream";
}

/// Numbers the objects from 1; the first is the catalogue.
std::string assemble(const std::vector<std::string>& objects) {
    // The bytes above 127 in the second line mark the file as binary for programs that transfer
    // it.
    std::string file = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    std::string index = format("xref\n0 {}\n0000000000 65535 f \n", objects.size() + 1);
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // The offset must be taken before the object is appended. Index entries have a fixed
        // width, hence the ten digits and the blank before the line end.
        index += format("{:010} 00000 n \n", file.size());
        file += format("{} 0 obj\n", i + 1) + objects[i] + "\nendobj\n";
    }
    // The index follows the objects directly, so the size of `file` is also the offset at which
    // the index starts.
    return file + index +
           format("trailer\n<< /Size {} /Root 1 0 R >>\nstartxref\n{}\n%%EOF\n", objects.size() + 1, file.size());
}

}  // namespace

std::string textToPdf(std::string_view fileBytes, int fontSize) {
    if (fontSize <= 0) fontSize = defaultFontSize;
    // Stripped before splitting, so that no byte of a command is taken for text or counted as a
    // column.
    const std::vector<Page> pages = splitAtFormFeeds(control::strip(fileBytes));
    const auto columnsThatFit = static_cast<std::size_t>((pageWidth - 2 * margin) / (fontSize * characterWidth));
    const auto rows = static_cast<std::size_t>((pageHeight - 2 * margin) / (fontSize * lineHeight));
    const std::size_t columns = std::max({columnsThatFit, columnsNeeded(pages), std::size_t{1}});
    // At size 10, 91 columns fit; a report of 132 is then set at 91 / 132, about 69 percent of the
    // normal width.
    const double widthPercent = 100.0 * static_cast<double>(columnsThatFit) / static_cast<double>(columns);
    const std::vector<Page> sheets = cutIntoSheets(pages, columns, rows);

    // Objects 1 to 3 have fixed numbers that the others refer to. The second, the page tree, stays
    // blank until the numbers of all pages are known.
    std::vector<std::string> objects{"<< /Type /Catalog /Pages 2 0 R >>", "",
                                     "<< /Type /Font /Subtype /Type1 /BaseFont /Courier /Encoding /WinAnsiEncoding >>"};
    std::string kids;
    for (const Page& sheet : sheets) {
        objects.push_back(contentStream(sheet, fontSize, widthPercent));
        // The size is read before the push, so it is the number of the content stream just added;
        // on the next line it is the page's own. The first sheet gives 4 and 5.
        objects.push_back(format("<< /Type /Page /Parent 2 0 R /Contents {} 0 R >>", objects.size()));
        kids += format("{} 0 R ", objects.size());
    }
    objects[1] =
        format("<< /Type /Pages /Kids [{}] /Count {} /MediaBox [0 0 {} {}] /Resources << /Font << /F1 3 0 R >> >> >>",
               kids, sheets.size(), pageWidth, pageHeight);
    return assemble(objects);
}

}  // namespace orvak::print
