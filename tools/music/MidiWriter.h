// A small Standard MIDI File writer (format 0, one track).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace midi {

class Song {
public:
    explicit Song(int ticksPerQuarter = 480) : tpq_(ticksPerQuarter) {}
    int TicksPerQuarter() const { return tpq_; }
    void Tempo(uint32_t tick, int beatsPerMinute);
    void Program(uint32_t tick, int channel, int program);
    void Controller(uint32_t tick, int channel, int controller, int value);
    void Note(uint32_t tick, uint32_t length, int channel, int key, int velocity);
    // Writes the file; false with a message on stderr when it cannot.
    bool Write(const std::string &path) const;
    std::vector<uint8_t> Bytes() const;

private:
    struct Event {
        uint32_t tick;
        int order;  // note-offs before note-ons at the same tick
        std::vector<uint8_t> data;
    };
    int tpq_;
    std::vector<Event> events_;
};

// Reads a line of notes such as "E4q F#4e. R h C5w": a name (C to B with #
// or b, then the octave, C4 = middle C) or R for a rest, then the length
// (w h q e s, a trailing dot adds half). Returns (key or -1, ticks) pairs.
struct Step {
    int key;
    uint32_t ticks;
};
std::vector<Step> Parse(const std::string &notes, int ticksPerQuarter);

}  // namespace midi
