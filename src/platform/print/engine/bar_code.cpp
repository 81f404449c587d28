/*
 * Encodes a cell's text with Zint and copies the symbol into an image, one pixel for each module.
 * The symbol frees itself on each way out, also when encoding fails.
 */
#include "platform/print/engine/bar_code.h"

#include <memory>

#include <zint.h>

namespace orvak::print {
namespace {

int symbologyOf(Content content) {
    switch (content) {
        case Content::ean13:
            return BARCODE_EANX;
        case Content::interleaved2of5:
            return BARCODE_C25INTER;
        case Content::qrCode:
            return BARCODE_QRCODE;
        default:
            return BARCODE_CODE128;
    }
}

}  // namespace

QImage barCodeImage(const Cell& cell) {
    const std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> symbol{ZBarcode_Create(), ZBarcode_Delete};
    symbol->symbology = symbologyOf(cell.content);
    symbol->input_mode = UNICODE_MODE;
    const auto* data = reinterpret_cast<const unsigned char*>(cell.text.c_str());
    // Codes below ZINT_ERROR are warnings, which still leave a usable symbol.
    if (ZBarcode_Encode(symbol.get(), data, static_cast<int>(cell.text.size())) >= ZINT_ERROR) return {};

    QImage image{symbol->width, symbol->rows, QImage::Format_RGB32};
    for (int y = 0; y < symbol->rows; ++y) {
        for (int x = 0; x < symbol->width; ++x) {
            // Modules are packed eight to a byte, lowest bit first: x = 10 is bit 2 of byte 1.
            const bool dark = (symbol->encoded_data[y][x / 8] >> (x % 8)) & 1;
            image.setPixelColor(x, y, dark ? Qt::black : Qt::white);
        }
    }
    return image;
}

}  // namespace orvak::print
