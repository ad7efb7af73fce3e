/*
 * Encodes a sine tone into an Ogg Vorbis file in memory and finds the page starts of such a file.
 * The samples go in chunks through the Vorbis analysis, which yields packets, and then into the
 * Ogg stream, which gathers the packets into pages that are appended to the result.
 */
#pragma once
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

// Ogg Vorbis files made in the test with libvorbisenc: frames of a 440 Hz tone on every
// channel. The encoder accepts channel counts the engine refuses, which is what the tests need.
inline std::string encodeOggVorbis(int channels, int sampleRate, int frames) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, sampleRate, 0.1f) != 0) {
        // A refused format gives an empty string, so the caller never gets a partial file.
        vorbis_info_clear(&info);
        return std::string();
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1234);

    std::string out;
    auto writePage = [&out](const ogg_page& page) {
        out.append(reinterpret_cast<const char*>(page.header), size_t(page.header_len));
        out.append(reinterpret_cast<const char*>(page.body), size_t(page.body_len));
    };
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    // Flushing here closes the header pages, so the sound starts on a fresh page as Vorbis
    // requires.
    while (ogg_stream_flush(&stream, &page) != 0) {
        writePage(page);
    }

    auto drain = [&] {
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                // This gives only pages that are full enough; the rest waits in the stream for
                // more packets or the final flush.
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    writePage(page);
                }
            }
        }
    };
    const int chunk = 1024;
    for (int done = 0; done < frames; done += chunk) {
        const int n = std::min(chunk, frames - done);
        float** buffer = vorbis_analysis_buffer(&dsp, n);
        for (int i = 0; i < n; ++i) {
            // The phase comes from the absolute frame number, so the tone has no jump between
            // chunks.
            const float value = 0.5f * std::sin(float(done + i) * 2.0f * 3.14159265f * 440.0f / float(sampleRate));
            for (int c = 0; c < channels; ++c) {
                buffer[c][i] = value;
            }
        }
        vorbis_analysis_wrote(&dsp, n);
        drain();
    }
    // Zero samples mark the end of the input. The encoder then gives out what it held back, and
    // the last packet carries the end mark.
    vorbis_analysis_wrote(&dsp, 0);
    drain();
    while (ogg_stream_flush(&stream, &page) != 0) {
        writePage(page);
    }
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

// Where each page of a well-formed stream starts, and the stream's end.
inline std::vector<size_t> pageStarts(const std::string& bytes) {
    std::vector<size_t> starts;
    for (size_t at = 0; at + 27 <= bytes.size() && bytes.compare(at, 4, "OggS") == 0;) {
        starts.push_back(at);
        const auto segments = uint8_t(bytes[at + 26]);
        size_t body = 0;
        for (size_t i = 0; i < segments; ++i) {
            body += uint8_t(bytes[at + 27 + i]);
        }
        // The body length is the sum of the table entries: two entries of 255 and 10 put the next
        // page 27 + 2 + 265 = 294 bytes further on.
        at += 27 + segments + body;
    }
    return starts;
}

