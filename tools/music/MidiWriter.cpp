/*
 * Builds a format 0 Standard MIDI File in memory and can save it to disk. Song's Tempo, Program,
 * Controller and Note calls may come in any order. Each appends a tick, a sort order and the raw
 * message bytes to events_. Bytes copies and sorts those events, writes them as one track with
 * delta times and ends it a beat after the last event, then puts the header in front. Parse
 * separately turns a line of note text into Steps of key and ticks, for callers to pass on to
 * Note.
 */
#include "MidiWriter.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <sstream>
#include <stdexcept>

namespace midi {

void Song::Tempo(uint32_t tick, int bpm) {
    // Microseconds per quarter note, sent as the three big-endian bytes of a set-tempo meta event:
    // 120 bpm gives 500000, bytes 07 A1 20.
    uint32_t us = 60000000u / uint32_t(bpm);
    events_.push_back({tick, 0, {0xFF, 0x51, 0x03, uint8_t(us >> 16), uint8_t(us >> 8), uint8_t(us)}});
}

void Song::Program(uint32_t tick, int channel, int program) {
    events_.push_back({tick, 0, {uint8_t(0xC0 | channel), uint8_t(program)}});
}

void Song::Controller(uint32_t tick, int channel, int controller, int value) {
    events_.push_back({tick, 0, {uint8_t(0xB0 | channel), uint8_t(controller), uint8_t(value)}});
}

void Song::Note(uint32_t tick, uint32_t length, int channel, int key, int velocity) {
    // The note-on is order 2 and its note-off order 1, so a note ending where the next one on the
    // same key starts is released before it sounds again. Tempo, program and controller events
    // (order 0) come first of all at a tick.
    events_.push_back({tick, 2, {uint8_t(0x90 | channel), uint8_t(key), uint8_t(velocity)}});
    events_.push_back({tick + length, 1, {uint8_t(0x80 | channel), uint8_t(key), 0}});
}

// A variable-length quantity: seven bits a byte, most significant first, and every byte but the
// last has its top bit set, so 480 gives 83 60. Five bytes cover any 32-bit value.
static void VarLen(std::vector<uint8_t> &out, uint32_t v) {
    uint8_t buf[5];
    int n = 0;
    buf[n++] = v & 0x7F;
    while (v >>= 7)
        buf[n++] = uint8_t(0x80 | (v & 0x7F));
    while (n)
        out.push_back(buf[--n]);
}

static void Be(std::vector<uint8_t> &out, uint32_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(uint8_t(v >> (8 * i)));
}

std::vector<uint8_t> Song::Bytes() const {
    // Sorting a copy leaves events_ in the order added, so Bytes can be called again after more
    // events. stable_sort keeps events with equal tick and order, such as the keys of one chord,
    // as added.
    std::vector<Event> sorted = events_;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Event &a, const Event &b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    std::vector<uint8_t> track;
    uint32_t now = 0;
    for (const Event &e : sorted) {
        // Delta time from the previous event; every event carries its own status byte.
        VarLen(track, e.tick - now);
        now = e.tick;
        track.insert(track.end(), e.data.begin(), e.data.end());
    }
    VarLen(track, tpq_);  // a beat of silence before the end
    track.insert(track.end(), {0xFF, 0x2F, 0x00});

    // Header chunk: length 6, the format, one track and tpq_ ticks per quarter note; then the
    // single track chunk with its byte count.
    std::vector<uint8_t> out = {'M', 'T', 'h', 'd'};
    Be(out, 6, 4);
    Be(out, 0, 2);  // format 0
    Be(out, 1, 2);
    Be(out, uint32_t(tpq_), 2);
    out.insert(out.end(), {'M', 'T', 'r', 'k'});
    Be(out, uint32_t(track.size()), 4);
    out.insert(out.end(), track.begin(), track.end());
    return out;
}

bool Song::Write(const std::string &path) const {
    std::vector<uint8_t> bytes = Bytes();
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::perror(path.c_str());
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose runs even after a short write, and a failed close also makes the result false; perror
    // reports errno.
    ok = std::fclose(f) == 0 && ok;
    if (!ok)
        std::perror(path.c_str());
    return ok;
}

// Worked example at 480 ticks: F#4e. is F (5), sharp (6), octave 4 adding 60 for key 66; e is 240
// ticks and the dot adds 120, giving 360.
std::vector<Step> Parse(const std::string &notes, int tpq) {
    std::vector<Step> steps;
    std::istringstream in(notes);
    std::string word;
    while (in >> word) {
        size_t i = 0;
        int key = -1;
        if (word[0] == 'R') {
            i = 1;
        } else {
            // Semitones above C for each letter, indexed from A.
            static const int base[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
            char letter = word[i++];
            if (letter < 'A' || letter > 'G')
                throw std::runtime_error("bad note " + word);
            key = base[letter - 'A'];
            if (i < word.size() && word[i] == '#')
                ++key, ++i;
            else if (i < word.size() && word[i] == 'b')
                --key, ++i;
            if (i >= word.size() || !std::isdigit(static_cast<unsigned char>(word[i])))
                throw std::runtime_error("no octave in " + word);
            // Only one octave digit is read, so octaves run 0 to 9 and key is 12 times (octave +
            // 1) plus the semitone; C4 gives 60.
            key += 12 * (word[i++] - '0' + 1);
        }
        if (i >= word.size())
            throw std::runtime_error("no length in " + word);
        uint32_t ticks = 0;
        switch (word[i++]) {
        case 'w': ticks = 4 * tpq; break;
        case 'h': ticks = 2 * tpq; break;
        case 'q': ticks = tpq; break;
        case 'e': ticks = tpq / 2; break;
        case 's': ticks = tpq / 4; break;
        default: throw std::runtime_error("bad length in " + word);
        }
        // The dot adds half, rounded down: a dotted sixteenth at 480 is 120 + 60 = 180.
        if (i < word.size() && word[i] == '.')
            ticks += ticks / 2, ++i;
        // Anything left after the length, such as a second octave digit, rejects the word.
        if (i != word.size())
            throw std::runtime_error("bad note " + word);
        steps.push_back({key, ticks});
    }
    return steps;
}

}  // namespace midi
