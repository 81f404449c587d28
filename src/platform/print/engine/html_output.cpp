/*
 * Writes a report as one self-contained HTML page. toHtml() takes the unpaged lines from
 * composeUnpaged() and makes each a table of its own, so the columns of one line do not constrain
 * those of the next. The style sheet is built from the theme and the layout's paper, and images
 * are embedded as base64 PNG data, so the page needs no other files.
 */
#include <QBuffer>
#include <QImage>

#include "platform/base/format.h"
#include "platform/print/engine/bar_code.h"
#include "platform/print/engine/blocks.h"
#include "platform/print/engine/theme.h"
#include "platform/print/output.h"

namespace orvak::print {
namespace {

// In the order of the enumerations.
constexpr const char* alignNames[] = {"left", "center", "right"};
// These and the look names serve as CSS classes: styleSheet() defines rules for them, and the tags
// refer to them.
constexpr const char* styleNames[] = {"body", "note", "strong", "heading", "title"};
constexpr const char* lookNames[] = {"plain", "titles", "striped", "tinted", "ruled", "total"};

std::string escaped(const std::string& text) {
    return QString::fromStdString(text).toHtmlEscaped().toStdString();
}

// Doubled braces come out of format() as single ones. Sizes are in em and so follow the font size
// set on the body.
std::string rule(std::string_view selector, const theme::Type& type) {
    return format("{}{{font-size:{}em;font-weight:{};color:{}}}\n", selector, type.scale, type.bold ? 700 : 400,
                  type.colour);
}

std::string styleSheet(const Layout& layout) {
    std::string families;
    for (const char* family : theme::fontFamilies) families += format("'{}',", family);
    // The body is as wide as the paper between its margins: 210 mm with margins of 10 gives 190
    // mm. Each family brings its own comma, so that sans-serif can follow.
    std::string sheet = format("body{{font:{}pt {}sans-serif;width:{}mm;margin:{}mm auto}}\n", layout.fontSize,
                               families, layout.paper.width - 2 * layout.paper.margin, layout.paper.margin);
    // This part does not go through format(), hence the single braces.
    sheet +=
        "table{width:100%;table-layout:fixed;border-collapse:collapse}\n"
        "td{padding:.7mm 1.4mm;vertical-align:top;white-space:pre-wrap;overflow-wrap:anywhere}\n"
        "img{max-width:100%}img.bars{width:90%;image-rendering:pixelated}\n";
    for (std::size_t i = 0; i < std::size(styleNames); ++i) {
        sheet += rule(format(".{}", styleNames[i]), theme::typeOf(static_cast<Style>(i)));
    }
    sheet += rule("small", theme::caption);
    // The selector with `td` outranks the single style classes, so titles stay white whatever
    // their cells' style.
    sheet += format(".titles td{{background:{0};color:#fff}}.total{{border-top:.3mm solid {0}}}\n", theme::accent);
    sheet += format(".striped{{background:{}}}.tinted{{background:{}}}.ruled{{border-bottom:.2mm solid {}}}\n",
                    theme::stripe, theme::tint, theme::rule);
    return sheet;
}

// Gives an empty string when the picture is unknown or unreadable, or the bar code cannot be
// encoded; the cell then goes without an image.
std::string imageTag(const Cell& cell, const Report& report) {
    QImage image;
    if (cell.content != Content::picture) {
        image = barCodeImage(cell);
    } else if (const auto found = report.pictures.find(cell.text); found != report.pictures.end()) {
        image = QImage::fromData(QByteArrayView{found->second});
    }
    QBuffer png;
    if (image.isNull() || !image.save(&png, "PNG")) return "";
    // Linear codes may be stretched sideways to fill the cell. QR codes and pictures must keep
    // their proportions, so they get a height only.
    const bool isLinear = cell.content != Content::picture && cell.content != Content::qrCode;
    return format(R"(<img class="{}" style="height:{}mm" alt="" src="data:image/png;base64,{}"><br>)",
                  isLinear ? "bars" : "picture", cell.height, png.data().toBase64().toStdString());
}

std::string cellHtml(const Cell& cell, double shares, const Report& report) {
    // Widths are shares of the line: 3 out of 12 becomes 25.0%.
    std::string html = format(R"(<td class="{}" style="width:{:.1f}%;text-align:{}">)", styleNames[int(cell.style)],
                              100 * cell.width / shares, alignNames[int(cell.align)]);
    if (!cell.caption.empty()) html += format("<small>{}</small><br>", escaped(cell.caption));
    if (cell.content != Content::text) html += imageTag(cell, report);
    // For a picture the text is just the key into the report's pictures, so it is not shown. Bar
    // codes keep theirs underneath.
    if (cell.content != Content::picture) html += escaped(cell.text);
    return html + "</td>";
}

}  // namespace

std::string toHtml(const Report& report) {
    std::string html = format(
        "<!DOCTYPE html>\n<html lang=\"pt-BR\">\n<head>\n<meta charset=\"utf-8\">\n<title>{}</title>\n"
        "<style>\n{}</style>\n</head>\n<body>\n",
        escaped(report.name), styleSheet(report.layout));
    for (const Line& line : composeUnpaged(report)) {
        html += format(R"(<table class="{}" style="margin-top:{}mm"><tr>)", lookNames[int(line.look)], line.spaceAbove);
        for (const Cell& cell : line.cells) html += cellHtml(cell, theme::shares(line), report);
        html += "</tr></table>\n";
    }
    return html + "</body>\n</html>\n";
}

}  // namespace orvak::print
