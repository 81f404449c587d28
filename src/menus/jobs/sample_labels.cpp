/*
 * Builds one fixed print job as text and sends it to the printer named in the settings. The texts
 * and the bar code are constants, so the job depends on no table, and both labels go out in the
 * same job, told apart by their horizontal places.
 */
#include "menus/jobs/sample_labels.h"

#include "platform/base/format.h"
#include "platform/os/shell.h"

namespace orvak::menus {
namespace {

/// Places and heights are in dots; the two pairs are for the left and the right label.
struct SampleText {
    std::string_view text;
    int y;
    std::array<int, 2> x;
    std::array<int, 2> height;
};

constexpr std::array<SampleText, 6> sampleTexts{{
    {"4466", 150, {20, 350}, {25, 25}},
    {"TAM.:P", 200, {20, 350}, {30, 30}},
    {"99,7% POLIESTER 0,3% ELASTANO", 250, {20, 350}, {20, 20}},
    {"BLUSA ESTAMPA FOLHA", 300, {20, 346}, {28, 28}},
    {"1608", 350, {20, 350}, {23, 23}},
    {"TEXTO LIVRE", 400, {20, 350}, {22, 23}},
}};

// An EAN-13 has a thirteenth digit, the check digit, worked out from these twelve; here it is 7.
constexpr std::string_view sampleBarCode = "789000000001";

constexpr int pointsOf(int dots) {
    constexpr int dotsPerInch = 203;
    constexpr int pointsPerInch = 72;
    // Multiplying first matters in whole numbers: 30 dots give 2160 / 203 = 10 points, while 30 /
    // 203 would already be 0. Fractions are dropped, so 22 dots give 7 and 23 give 8.
    return dots * pointsPerInch / dotsPerInch;
}

/// In TSPL, the printer's own language.
std::string sampleJob() {
    std::string job = "SIZE 80 mm,59.39 mm\r\nSPEED 2\r\nDENSITY 10\r\nGAP 0 mm,0 mm\r\nCLS\r\n";
    for (const int x : {30, 350}) job += format("BARCODE {},21,\"EAN13\",80,1,0,2,4,\"{}\"\r\n", x, sampleBarCode);
    for (const std::size_t label : {0U, 1U}) {
        for (const SampleText& line : sampleTexts) {
            const int size = pointsOf(line.height[label]);
            job += format("TEXT {},{},\"0\",0,{},{},\"{}\"\r\n", line.x[label], line.y, size, size, line.text);
        }
    }
    return job + "PRINT 1,2\r\n";
}

}  // namespace

void printSampleLabels(common::Station& station) {
    station.succeeded(station.shell().sendToPrinter(station.setting("etiquetas.impressora"), sampleJob()));
}

}  // namespace orvak::menus
