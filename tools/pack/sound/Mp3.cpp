/*
 * Encodes a finished mix as an MP3 in memory with LAME. Each call opens an encoder of its own,
 * feeds it both channels at once, flushes it, and fills in the first frame last, when the totals
 * are known.
 */
#include "tools/pack/sound/Mp3.h"

#include <lame/lame.h>

#include <mutex>

namespace pack {

namespace {

// A generous rate makes up for the encoder's fast setting.
constexpr int kilobitsPerSecond = 160;
constexpr int fastQuality = 7;
// The buffer has a byte per sample plus this. A second takes 20000 bytes at 160 kbit/s but gets
// 44100, so the spare matters for short sounds.
constexpr std::size_t spareBytes = 16384;

using Encoder = std::unique_ptr<lame_global_flags, decltype(&lame_close)>;

Encoder openEncoder() {
    // Setting one up fills tables that all encoders share.
    static std::mutex setUp;
    const std::scoped_lock lock(setUp);
    Encoder encoder(lame_init(), lame_close);
    if (!encoder)
        return encoder;
    lame_set_in_samplerate(encoder.get(), sampleRate);
    lame_set_out_samplerate(encoder.get(), sampleRate);
    lame_set_brate(encoder.get(), kilobitsPerSecond);
    lame_set_quality(encoder.get(), fastQuality);
    // An empty encoder stands for either failure, so the caller has one case to check.
    if (lame_init_params(encoder.get()) < 0)
        encoder.reset();
    return encoder;
}

} // namespace

Bytes encodeMp3(const Mix& mix, const Location& where) {
    const Encoder encoder = openEncoder();
    if (!encoder)
        fail(where, "the MP3 encoder does not start");
    Bytes file(mix.left().size() + spareBytes);
    const int room = static_cast<int>(file.size());
    const int body = lame_encode_buffer_ieee_float(encoder.get(), mix.left().data(), mix.right().data(),
                                                   static_cast<int>(mix.left().size()), file.data(), room);
    // A negative `body` is an error code; it skips the flush and is reported as `tail`.
    const int tail = body < 0 ? body : lame_encode_flush(encoder.get(), file.data() + body, room - body);
    if (tail < 0)
        fail(where, "the MP3 encoder failed with error {}", tail);
    file.resize(body + tail);
    // The encoder left the first frame blank for this.
    lame_get_lametag_frame(encoder.get(), file.data(), file.size());
    return file;
}

} // namespace pack
