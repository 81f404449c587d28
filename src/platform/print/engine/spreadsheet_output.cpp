/*
 * Turns rows of values into the bytes of an XLSX or XLS spreadsheet. One template, fill, walks the
 * rows and decides what each cell is; the two sheet classes offer it the same text, number, date
 * and finish calls and differ in how they store them. XlsxSheet goes through a library and a
 * temporary file, while XlsSheet builds its records in a string. finish comes last and only once,
 * as it closes the workbook or ends the stream.
 */
#include <QTemporaryDir>
#include <bit>
#include <cstdint>

#include <xlsxwriter.h>

#include "platform/base/encoding.h"
#include "platform/base/error.h"
#include "platform/base/text.h"
#include "platform/print/output.h"

namespace orvak::print {
namespace {

/// Spreadsheets count days from the end of 1899.
double serialOf(Date date) {
    // With this start 1 March 1900 becomes 61, the number that spreadsheets give it, because they
    // also count a 29 February 1900 that never was.
    return date - Date{1899, 12, 30};
}

/// Hands every cell that is not empty to the sheet, the field names first.
template <typename Sheet>
std::string fill(Sheet& sheet, const Rows& rows) {
    // Row 0 holds the titles, so the values at index 0 land in sheet row 1.
    for (std::size_t column = 0; column < rows.fields.size(); ++column) sheet.text(0, column, rows.fields[column]);
    for (std::size_t row = 1; row <= rows.values.size(); ++row) {
        for (std::size_t column = 0; column < rows.fields.size(); ++column) {
            const Value& value = rows.values[row - 1].at(column);
            if (const auto* number = std::get_if<Decimal>(&value)) {
                sheet.number(row, column, number->toDouble());
            } else if (const auto* date = std::get_if<Date>(&value)) {
                // An empty date leaves its cell blank instead of showing a meaningless day.
                if (!date->empty()) sheet.date(row, column, serialOf(*date));
            } else if (const std::string text = trimRight(std::get<std::string>(value)); !text.empty()) {
                // Trailing blanks are gone by now, so text made up of blanks alone writes no cell.
                // A zero number, by contrast, is written.
                sheet.text(row, column, text);
            }
        }
    }
    return sheet.finish();
}

class XlsxSheet {
public:
    explicit XlsxSheet(const Rows& rows)
        : workbook_{workbook_new(folder_.filePath(fileName).toUtf8().constData())},
          widths_(rows.fields.size(), narrowestColumn) {
        if (!workbook_) fail();
        sheet_ = workbook_add_worksheet(workbook_.get(), nullptr);
        titleFormat_ = workbook_add_format(workbook_.get());
        format_set_bold(titleFormat_);
        dateFormat_ = workbook_add_format(workbook_.get());
        format_set_num_format(dateFormat_, "dd/mm/yyyy");
        // Keeps the title row in view while the rest scrolls.
        worksheet_freeze_panes(sheet_, 1, 0);
    }

    void text(lxw_row_t row, lxw_col_t column, const std::string& text) {
        // A column only ever widens: from 12, a text of 20 characters makes it 22, and one of 70
        // stops at 60. The current width never exceeds the widest, as clamp requires. Numbers and
        // dates leave the width alone.
        widths_[column] = std::clamp(length(text) + 2, widths_[column], widestColumn);
        check(worksheet_write_string(sheet_, row, column, text.c_str(), row == 0 ? titleFormat_ : nullptr));
    }

    void number(lxw_row_t row, lxw_col_t column, double value) {
        check(worksheet_write_number(sheet_, row, column, value, nullptr));
    }

    void date(lxw_row_t row, lxw_col_t column, double serial) {
        check(worksheet_write_number(sheet_, row, column, serial, dateFormat_));
    }

    std::string finish() {
        // The widths are final only after the last cell, so they are set just before closing.
        for (std::size_t index = 0; index < widths_.size(); ++index) {
            const auto column = static_cast<lxw_col_t>(index);
            worksheet_set_column(sheet_, column, column, static_cast<double>(widths_[index]), nullptr);
        }
        // Closing writes the file and frees the workbook, even when it fails. Ownership is
        // therefore released first, or Discard would free it a second time.
        check(workbook_close(workbook_.release()));
        QFile file{folder_.filePath(fileName)};
        if (!file.open(QIODevice::ReadOnly)) fail();
        return file.readAll().toStdString();
    }

private:
    static constexpr char fileName[] = "sheet.xlsx";
    static constexpr std::size_t narrowestColumn = 12;
    static constexpr std::size_t widestColumn = 60;

    [[noreturn]] static void fail() { throw Error{ErrorNumber::writeFailed, "Não foi possível gerar a planilha"}; }

    static void check(lxw_error outcome) {
        if (outcome != LXW_NO_ERROR) fail();
    }

    // Frees a workbook that was never closed, as when a cell fails and the exception leaves fill.
    struct Discard {
        void operator()(lxw_workbook* workbook) const { lxw_workbook_free(workbook); }
    };

    // Declared before the workbook, whose path comes from it; the folder is thus made first and
    // removed last.
    QTemporaryDir folder_;  // the library writes only to files
    std::unique_ptr<lxw_workbook, Discard> workbook_;
    lxw_worksheet* sheet_ = nullptr;
    lxw_format* titleFormat_ = nullptr;
    lxw_format* dateFormat_ = nullptr;
    std::vector<std::size_t> widths_;
};

/// The BIFF2 format: a stream of records, each a type, a length and its data, all little-endian.
class XlsSheet {
public:
    // The cells refer to number formats by their position among these records, so the order here
    // has to match generalFormat (0) and dateFormat (1).
    XlsSheet() {
        record(beginOfFile, bytesOf(2, 2) + bytesOf(worksheet, 2));
        record(codePage, bytesOf(1252, 2));
        record(numberFormat, counted("General"));
        record(numberFormat, counted("dd/mm/yyyy"));
    }

    void text(std::size_t row, std::size_t column, const std::string& text) {
        cell(textCell, row, column, generalFormat, counted(text));
    }

    void number(std::size_t row, std::size_t column, double value, int format = generalFormat) {
        cell(numberCell, row, column, format, bytesOf(std::bit_cast<std::uint64_t>(value), 8));
    }

    void date(std::size_t row, std::size_t column, double serial) { number(row, column, serial, dateFormat); }

    std::string finish() {
        // Even without data a record has its four bytes of type and length, here 10, 0, 0, 0.
        record(endOfFile, "");
        return file_;
    }

private:
    enum Record { numberCell = 3, textCell = 4, beginOfFile = 9, endOfFile = 10, numberFormat = 30, codePage = 66 };
    static constexpr int worksheet = 0x10;
    static constexpr int generalFormat = 0;
    static constexpr int dateFormat = 1;

    // Puts the lowest byte first and drops what does not fit in `count` bytes: 1252 (0x04E4) in
    // two bytes gives E4 04.
    static std::string bytesOf(std::uint64_t value, int count) {
        std::string bytes;
        for (int i = 0; i < count; ++i) bytes += static_cast<char>(value >> (8 * i));
        return bytes;
    }

    // The length goes into a single byte, hence the cut at 255; Windows-1252 then takes one byte
    // for each character.
    static std::string counted(const std::string& text) {
        const std::string bytes = toWindows1252(left(text, UINT8_MAX));
        return bytesOf(bytes.size(), 1) + bytes;
    }

    void cell(Record type, std::size_t row, std::size_t column, int format, const std::string& value) {
        // The row index is stored in two bytes, and a larger one would wrap round and overwrite
        // earlier rows.
        if (row > UINT16_MAX) throw Error{ErrorNumber::writeFailed, "Linhas demais para uma planilha XLS"};
        // The format number sits in the middle of three attribute bytes: the date format, 1, comes
        // out as 00 01 00.
        record(type, bytesOf(row, 2) + bytesOf(column, 2) + bytesOf(format << 8, 3) + value);
    }

    void record(Record type, const std::string& data) { file_ += bytesOf(type, 2) + bytesOf(data.size(), 2) + data; }

    std::string file_;
};

}  // namespace

std::string toSpreadsheet(const Rows& rows, Spreadsheet kind) {
    if (kind == Spreadsheet::xls) {
        XlsSheet sheet;
        return fill(sheet, rows);
    }
    XlsxSheet sheet{rows};
    return fill(sheet, rows);
}

}  // namespace orvak::print
