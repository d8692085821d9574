// zav_midigen OUTDIR: writes the program's songs as Standard MIDI Files.
// Three public-domain melodies and two tunes of our own, arranged for the
// instruments that Debian's freepats set provides.
#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "MidiWriter.h"

namespace {

// Waltz bars have three beats and the others four; Blues also puts the fifth in the bass on beat
// 2, plays its chords louder and is the only style drums are paired with here.
enum class Style { Waltz, March, Blues };

// The three programs go to channels 0 (melody), 1 (chords) and 2 (bass); drums adds channel 9
// percussion.
struct Tune {
    const char *file;
    int bpm;
    Style style;
    int melodyProgram, chordProgram, bassProgram;
    const char *melody;
    const char *chords;  // one token per bar; "G,C" splits a bar in halves
    bool drums;
};

// Melodies are in Parse's note text. Chord and melody lines need not span the same number of bars,
// since Arrange ends each pass at whichever runs later.
const Tune kTunes[] = {
    {"Ode to Joy.mid", 112, Style::March, 0, 48, 32,
     "E5q E5q F5q G5q G5q F5q E5q D5q C5q C5q D5q E5q E5q. D5e D5h "
     "E5q E5q F5q G5q G5q F5q E5q D5q C5q C5q D5q E5q D5q. C5e C5h "
     "D5q D5q E5q C5q D5q E5e F5e E5q C5q D5q E5e F5e E5q D5q C5q D5q G4h "
     "E5q E5q F5q G5q G5q F5q E5q D5q C5q C5q D5q E5q D5q. C5e C5h",
     "C G C G C G C G,C G G,C G,C C,G C G C G,C", false},
    {"Minuet in G.mid", 104, Style::Waltz, 6, 6, 32,
     "D5q G4e A4e B4e C5e D5q G4q G4q E5q C5e D5e E5e F#5e G5q G4q G4q "
     "C5q D5e C5e B4e A4e B4q C5e B4e A4e G4e F#4q G4e A4e B4e G4e A4h. "
     "D5q G4e A4e B4e C5e D5q G4q G4q E5q C5e D5e E5e F#5e G5q G4q G4q "
     "C5q D5e C5e B4e A4e B4q C5e B4e A4e G4e A4q B4e A4e G4e F#4e G4h.",
     "G G C G C G D D G G C G C G D G", false},
    {"Greensleeves.mid", 96, Style::Waltz, 73, 24, 32,
     "Rh A4q C5h D5q E5q. F5e E5q D5h B4q G4q. A4e B4q C5h A4q A4q. G#4e A4q B4h G#4q E4h A4q "
     "C5h D5q E5q. F5e E5q D5h B4q G4q. A4e B4q C5q. B4e A4q G#4q. F#4e G#4q A4h.",
     "Am Am C G Em Am E E Am Am C G Em Am E Am", false},
    {"Patience Waltz.mid", 132, Style::Waltz, 0, 0, 32,
     "F5h A5q G5h F5q E5q F5q G5q C5h. D5h F5q E5h D5q C5q D5q E5q F5h. "
     "A5h C6q Bb5h A5q G5q A5q Bb5q A5h F5q G5q A5q G5q F5q E5q D5q C5q E5q G5q F5h.",
     "F C C C Dm C C F F Bb C F C Dm C F", false},
    {"Shuffle Blues.mid", 118, Style::Blues, 0, 4, 32,
     "C5q E5e G5e A5q G5q Bb5q A5e G5e E5h C5q E5e G5e A5q G5q Bb5q A5q G5h "
     "F5q A5e C6e D6q C6q Eb6q D6e C6e A5h C5q E5e G5e A5q G5q Bb5q A5e G5e E5h "
     "D6q B5e G5e D6q B5q C6q A5e F5e C6q A5q G5q E5e C5e G5q E5q D5q E5q F5q G5q",
     "C7 C7 C7 C7 F7 F7 C7 C7 G7 F7 C7 G7", true},
};

// Keys of a chord symbol ("Am", "F#", "G7", "Bb"), root in octave 4.
std::vector<int> ChordKeys(const std::string &symbol) {
    static const int base[7] = {9, 11, 0, 2, 4, 5, 7};
    if (symbol.empty() || symbol[0] < 'A' || symbol[0] > 'G')
        throw std::runtime_error("bad chord " + symbol);
    // 60 is C4, as in Parse. Roots above F#4 (66) drop an octave, so every root lies from G3 (55)
    // to F#4 (66).
    int root = 60 + base[symbol[0] - 'A'];
    size_t i = 1;
    if (i < symbol.size() && symbol[i] == '#')
        ++root, ++i;
    else if (i < symbol.size() && symbol[i] == 'b')
        --root, ++i;
    std::string quality = symbol.substr(i);
    if (root > 66)
        root -= 12;  // keep the chords in one comfortable octave
    // A quality starting with m gives a minor third, any other a major one, and a 7 anywhere adds
    // the minor seventh: Am gives 57 60 64, and G7 gives 55 59 62 65.
    std::vector<int> keys = {root, root + (quality.rfind('m', 0) == 0 ? 3 : 4), root + 7};
    if (quality.find('7') != std::string::npos)
        keys.push_back(root + 10);
    return keys;
}

void Arrange(midi::Song &song, const Tune &t, uint32_t start, uint32_t *end) {
    const int q = song.TicksPerQuarter();
    const int beats = t.style == Style::Waltz ? 3 : 4;
    const uint32_t bar = uint32_t(beats * q);
    uint32_t tick = start;
    for (const midi::Step &s : midi::Parse(t.melody, q)) {
        // The melody goes on channel 0, each note held nine tenths of its length so that repeated
        // keys are heard apart; rests only advance the tick.
        if (s.key >= 0)
            song.Note(tick, s.ticks * 9 / 10, 0, s.key, 96);
        tick += s.ticks;
    }
    *end = tick;
    std::istringstream chords(t.chords);
    std::string token;
    uint32_t barStart = start;
    while (chords >> token) {
        std::vector<std::string> parts;
        std::stringstream split(token);
        for (std::string p; std::getline(split, p, ',');)
            parts.push_back(p);
        // Comma parts share the bar equally: at 480 ticks, a 4/4 bar of G,C gives G on beats 0 and
        // 1 and C at tick 960 on beats 2 and 3.
        uint32_t part = bar / uint32_t(parts.size());
        for (size_t k = 0; k < parts.size(); ++k) {
            std::vector<int> keys = ChordKeys(parts[k]);
            uint32_t at = barStart + uint32_t(k) * part;
            // The bass plays the root two octaves down.
            int bass = keys[0] - 24;
            for (uint32_t b = 0; b < part; b += q) {
                // beat counts quarters from the bar start, not the part start, so the strong beats
                // stay in place inside split bars.
                int beat = int((at + b - barStart) / q);
                // Strong beats (beat 0 in a waltz, beats 0 and 2 otherwise) get the bass on
                // channel 2, and the others get the whole chord on channel 1.
                bool strong = t.style == Style::Waltz ? beat == 0 : beat % 2 == 0;
                if (strong) {
                    int key = t.style == Style::Blues && beat == 2 ? bass + 7 : bass;
                    song.Note(at + b, q * 9 / 10, 2, key, 88);
                } else {
                    for (int key : keys)
                        song.Note(at + b, q * 7 / 10, 1, key, t.style == Style::Blues ? 70 : 58);
                }
                if (t.drums) {
                    song.Note(at + b, q / 4, 9, 42, 60);  // closed hi-hat, swung eighths
                    song.Note(at + b + q * 2 / 3, q / 4, 9, 42, 45);
                    // Bass drum (36) on even beats and snare (38) on odd ones, the bass drum
                    // louder.
                    song.Note(at + b, q / 2, 9, beat % 2 ? 38 : 36, beat % 2 ? 70 : 90);
                }
            }
        }
        // Each chord token is one bar, whether or not the melody fills it.
        barStart += bar;
    }
    // The pass ends where the later of melody and chords ends, so a pass started at *end never
    // overlaps this one.
    if (barStart > *end)
        *end = barStart;
}

}  // namespace

int main(int argc, char **argv) {
    // Exit status 2 means wrong usage; 1 means a file could not be written or a tune's text was
    // bad.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    try {
        for (const Tune &t : kTunes) {
            // Each tune gets a fresh Song at the default 480 ticks per quarter.
            midi::Song song;
            song.Tempo(0, t.bpm);
            song.Program(0, 0, t.melodyProgram);
            song.Program(0, 1, t.chordProgram);
            song.Program(0, 2, t.bassProgram);
            song.Controller(0, 1, 7, 80);   // chords a little softer than the tune
            // Controller 7 is channel volume and controller 10 is pan, with 64 the centre: the
            // melody sits a little left of it and the chords a little right.
            song.Controller(0, 0, 10, 58);  // and spread apart
            song.Controller(0, 1, 10, 74);
            uint32_t end = 0;
            // start is taken by value, so the second pass begins at the first pass's end and
            // leaves end at the end of both.
            Arrange(song, t, 0, &end);
            Arrange(song, t, end, &end);  // every tune plays twice
            // Write has already printed the reason; tunes written before the failure stay in
            // OUTDIR.
            if (!song.Write(std::string(argv[1]) + "/" + t.file))
                return 1;
        }
    } catch (const std::exception &e) {
        // Bad note or chord text in kTunes arrives here as a runtime_error from Parse or
        // ChordKeys.
        std::fprintf(stderr, "zav_midigen: %s\n", e.what());
        return 1;
    }
    return 0;
}
