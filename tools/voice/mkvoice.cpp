// mkvoice: makes the game's voice clips from the word list.
//
//   mkvoice --words app/res/voice/words.txt --out DIR [--espeak espeak-ng] [--sox sox]
//
// Each line of the word list names a voice code, its WAVE resource number, an optional greatest
// length and a reading in kana. The reading is spoken by espeak-ng's Japanese voice, converted by
// sox to 8-bit unsigned mono at 11025 Hz, trimmed of the silence before and after, and written as
// DIR/<resource> with the plain 44-byte header the game composes its sentences from. The two
// wooden sounds ("@click", "@capture") are synthesised here. A clip longer than its limit is spoken
// faster until it fits. Any bad line stops the tool with a message naming it.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int kRate = 11025;
constexpr int kFirstCode = 0;
constexpr int kLastCode = 63;
constexpr int kResourceBase = 101;

struct Word {
    int line = 0;
    int code = 0;
    int resource = 0;
    int limitMs = 0;  // 0: no limit
    std::string reading;
};

[[noreturn]] void Fail(const std::string& msg) {
    std::cerr << "mkvoice: " << msg << "\n";
    std::exit(1);
}

// Decodes UTF-8; nullopt on a malformed sequence.
std::optional<std::u32string> DecodeUtf8(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) return std::nullopt;
        char32_t cp = n == 1 ? c : c & (0x7F >> n);
        for (int k = 1; k < n; ++k) {
            unsigned char d = s[i + k];
            if ((d >> 6) != 2) return std::nullopt;
            cp = (cp << 6) | (d & 0x3F);
        }
        out.push_back(cp);
        i += n;
    }
    return out;
}

// Hiragana, katakana and the long-vowel mark: what espeak-ng's Japanese voice reads.
bool IsKanaReading(const std::string& s) {
    auto cps = DecodeUtf8(s);
    if (!cps || cps->empty()) return false;
    for (char32_t c : *cps) {
        bool hira = c >= 0x3041 && c <= 0x3096;
        bool kata = c >= 0x30A1 && c <= 0x30FA;
        if (!hira && !kata && c != 0x30FC) return false;
    }
    return true;
}

bool ParseInt(const std::string& s, int* out) {
    if (s.empty() || s.size() > 6) return false;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    *out = v;
    return true;
}

std::vector<Word> ReadWords(const std::string& path) {
    std::ifstream in(path);
    if (!in) Fail("cannot read the word list " + path);
    std::vector<Word> words;
    std::map<int, int> seen;  // code -> line
    std::string text;
    int lineNo = 0;
    while (std::getline(in, text)) {
        ++lineNo;
        if (text.empty() || text[0] == '#') continue;
        std::istringstream fields(text);
        std::string code, resource, limit, reading;
        fields >> code >> resource >> limit >> reading;
        std::string where = path + ":" + std::to_string(lineNo) + ": ";
        Word w;
        w.line = lineNo;
        if (!ParseInt(code, &w.code) || w.code < kFirstCode || w.code > kLastCode)
            Fail(where + "the code must be a number from 0 to 63");
        if (!ParseInt(resource, &w.resource) || w.resource != w.code + kResourceBase)
            Fail(where + "the resource number must be the code + 101");
        if (limit != "-" && (!ParseInt(limit, &w.limitMs) || w.limitMs < 50))
            Fail(where + "the limit must be \"-\" or at least 50 milliseconds");
        if (reading != "@click" && reading != "@capture" && !IsKanaReading(reading))
            Fail(where + "the reading must be kana only (or @click, @capture)");
        if (auto it = seen.find(w.code); it != seen.end())
            Fail(where + "code " + code + " is already given on line " +
                 std::to_string(it->second));
        seen[w.code] = lineNo;
        w.reading = reading;
        words.push_back(w);
    }
    if (words.empty()) Fail(path + " lists no clip");
    return words;
}

// Runs a program with the given arguments (no shell) and returns its exit status.
int Run(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // espeak-ng prints nothing useful on success; its errors reach us by the exit status.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) Fail("cannot start " + args[0] + ": " + std::strerror(rc));
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) Fail("lost " + args[0]);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail("cannot read " + path);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// A wooden sound: decaying partials struck at the given times, with a short burst of noise at
// each strike, as a piece of hard wood makes on a board.
std::vector<uint8_t> SynthesiseWood(bool capture) {
    struct Strike {
        double at, gain;
        std::vector<std::pair<double, double>> partials;  // frequency, decay time in seconds
    };
    std::vector<Strike> strikes;
    if (!capture) {
        strikes.push_back({0.0, 1.0, {{1180, 0.018}, {2330, 0.010}, {3470, 0.006}, {610, 0.030}}});
    } else {
        // A piece laid on the others in the hand: a soft knock and a lighter second contact.
        strikes.push_back({0.0, 0.8, {{880, 0.022}, {1720, 0.012}, {2650, 0.007}}});
        strikes.push_back({0.075, 0.55, {{940, 0.018}, {1850, 0.010}, {2900, 0.006}}});
    }
    const double length = capture ? 0.24 : 0.14;
    const int n = static_cast<int>(length * kRate);
    std::vector<double> s(n, 0.0);
    uint32_t seed = capture ? 0x2545F491u : 0x9E3779B9u;
    auto noise = [&seed]() {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<double>(seed >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
    };
    for (const auto& st : strikes) {
        int start = static_cast<int>(st.at * kRate);
        for (int i = start; i < n; ++i) {
            double t = static_cast<double>(i - start) / kRate;
            double v = 0;
            for (auto [f, tau] : st.partials) v += std::sin(2 * M_PI * f * t) * std::exp(-t / tau);
            v /= static_cast<double>(st.partials.size());
            v += noise() * std::exp(-t / 0.0015) * 0.6;
            s[i] += v * st.gain;
        }
    }
    double peak = 0;
    for (double v : s) peak = std::max(peak, std::fabs(v));
    std::vector<uint8_t> out(n);
    for (int i = 0; i < n; ++i) {
        double v = s[i] / peak * 0.85;
        out[i] = static_cast<uint8_t>(std::lround(128 + v * 127));
    }
    return out;
}

// Cuts the near-silence before the first and after the last audible sample, keeping 2 ms before
// and 10 ms after so that neither edge clicks.
std::vector<uint8_t> TrimSilence(const std::vector<uint8_t>& in) {
    constexpr int kThreshold = 4;
    auto loud = [](uint8_t v) { return std::abs(static_cast<int>(v) - 128) > kThreshold; };
    size_t first = 0;
    while (first < in.size() && !loud(in[first])) ++first;
    if (first == in.size()) return {};
    size_t last = in.size() - 1;
    while (!loud(in[last])) --last;
    size_t from = first >= 22 ? first - 22 : 0;
    size_t to = std::min(in.size(), last + 1 + 110);
    return std::vector<uint8_t>(in.begin() + from, in.begin() + to);
}

void Put32(std::vector<uint8_t>& v, uint32_t x) {
    for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(x >> (8 * i)));
}
void Put16(std::vector<uint8_t>& v, uint16_t x) {
    v.push_back(static_cast<uint8_t>(x));
    v.push_back(static_cast<uint8_t>(x >> 8));
}
void PutTag(std::vector<uint8_t>& v, const char* tag) {
    for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(tag[i]));
}

std::vector<uint8_t> WaveImage(const std::vector<uint8_t>& samples) {
    std::vector<uint8_t> v;
    v.reserve(44 + samples.size());
    uint32_t size = static_cast<uint32_t>(samples.size());
    PutTag(v, "RIFF");
    Put32(v, 36 + size);
    PutTag(v, "WAVE");
    PutTag(v, "fmt ");
    Put32(v, 16);
    Put16(v, 1);  // PCM
    Put16(v, 1);  // one channel
    Put32(v, kRate);
    Put32(v, kRate);  // bytes a second
    Put16(v, 1);      // bytes a sample frame
    Put16(v, 8);      // bits a sample
    PutTag(v, "data");
    Put32(v, size);
    v.insert(v.end(), samples.begin(), samples.end());
    return v;
}

void WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::string tmp = path + ".part";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out) Fail("cannot write " + tmp);
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) Fail("cannot write " + path);
}

std::vector<uint8_t> Speak(const Word& w, const std::string& espeak, const std::string& sox,
                           const std::string& dir) {
    std::string wav = dir + "/.speak-" + std::to_string(w.resource) + ".wav";
    std::string raw = dir + "/.speak-" + std::to_string(w.resource) + ".raw";
    int speed = 165;  // words a minute
    for (int attempt = 0; attempt < 10; ++attempt) {
        if (Run({espeak, "-v", "ja", "-s", std::to_string(speed), "-w", wav, w.reading}) != 0)
            Fail(espeak + " could not speak line " + std::to_string(w.line));
        // No dither: the silence stays exactly 128 and every build gives the same bytes.
        if (Run({sox,
                 "-D",
                 "-R",
                 wav,
                 "-t",
                 "raw",
                 "-e",
                 "unsigned-integer",
                 "-b",
                 "8",
                 "-c",
                 "1",
                 "-r",
                 std::to_string(kRate),
                 raw,
                 "gain",
                 "-6",
                 "highpass",
                 "60",
                 "rate",
                 std::to_string(kRate),
                 "norm",
                 "-1"}) != 0)
            Fail(sox + " could not convert line " + std::to_string(w.line));
        std::vector<uint8_t> samples = TrimSilence(ReadBytes(raw));
        std::remove(wav.c_str());
        std::remove(raw.c_str());
        if (samples.empty()) Fail("line " + std::to_string(w.line) + " came out silent");
        long ms = static_cast<long>(samples.size()) * 1000 / kRate;
        if (w.limitMs == 0 || ms <= w.limitMs) return samples;
        speed = speed * 115 / 100;
    }
    Fail("line " + std::to_string(w.line) + " stays longer than its limit even spoken fast");
}

}  // namespace

int main(int argc, char** argv) {
    std::string words, out, espeak = "espeak-ng", sox = "sox";
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string k = argv[i];
        if (k == "--words")
            words = argv[i + 1];
        else if (k == "--out")
            out = argv[i + 1];
        else if (k == "--espeak")
            espeak = argv[i + 1];
        else if (k == "--sox")
            sox = argv[i + 1];
        else
            Fail("unknown option " + k);
    }
    if (words.empty() || out.empty())
        Fail("usage: mkvoice --words FILE --out DIR [--espeak PROGRAM] [--sox PROGRAM]");
    for (const Word& w : ReadWords(words)) {
        std::vector<uint8_t> samples;
        if (w.reading == "@click" || w.reading == "@capture") {
            samples = TrimSilence(SynthesiseWood(w.reading == "@capture"));
        } else {
            samples = Speak(w, espeak, sox, out);
        }
        if (w.limitMs != 0 && static_cast<long>(samples.size()) * 1000 / kRate > w.limitMs)
            Fail("line " + std::to_string(w.line) + " is longer than its limit");
        WriteFileAtomically(out + "/" + std::to_string(w.resource), WaveImage(samples));
    }
    return 0;
}
