/*
 * Packs and unpacks gzip data in memory through zlib. Both directions set up a stream over the
 * caller's bytes and share one loop, which differs only in the zlib step and flush mode. A guard
 * frees zlib's state on every way out.
 */
#include "platform/archive/gzip.h"

#include <array>
#include <memory>

#define ZLIB_CONST
#include <zlib.h>

namespace orvak::archive {
namespace {

/// zlib's way of asking for the largest window with gzip's header and check sum.
constexpr int gzipWindow = MAX_WBITS + 16;
constexpr int defaultMemoryLevel = 8;
constexpr std::size_t chunkSize = 16 << 10;

using StreamEnd = std::unique_ptr<z_stream, int (*)(z_stream*)>;

z_stream streamOver(std::string_view bytes) {
    // The bytes are not copied, so they must outlive the stream. Members left out are zero, which
    // selects zlib's default allocator.
    return {.next_in = reinterpret_cast<const Bytef*>(bytes.data()), .avail_in = static_cast<uInt>(bytes.size())};
}

/// Runs `step` to the end of the stream, and gives what came out.
Result<std::string> drain(z_stream& stream, int (*step)(z_stream*, int), int flush, std::size_t largest) {
    std::string output;
    std::array<char, chunkSize> chunk{};
    int state = Z_OK;
    // Cut input ends the loop too: with nothing left to read, inflate returns Z_BUF_ERROR.
    while (state == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
        stream.avail_out = chunk.size();
        state = step(&stream, flush);
        output.append(chunk.data(), chunk.size() - stream.avail_out);
        // Checked per chunk, so output overshoots `largest` by at most 16 KB; exactly `largest`
        // bytes pass.
        if (output.size() > largest) return Error{ErrorNumber::malformedData, "Dados compactados grandes demais"};
    }
    if (state != Z_STREAM_END) return Error{ErrorNumber::malformedData, "Dados compactados incompletos ou danificados"};
    return output;
}

}  // namespace

std::string gzip(std::string_view bytes) {
    z_stream stream = streamOver(bytes);
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, gzipWindow, defaultMemoryLevel, Z_DEFAULT_STRATEGY);
    const StreamEnd end{&stream, deflateEnd};
    return drain(stream, deflate, Z_FINISH, std::string::npos).value();
}

Result<std::string> gunzip(std::string_view packed, std::size_t largest) {
    z_stream stream = streamOver(packed);
    inflateInit2(&stream, gzipWindow);
    const StreamEnd end{&stream, inflateEnd};
    return drain(stream, inflate, Z_NO_FLUSH, largest);
}

}  // namespace orvak::archive
