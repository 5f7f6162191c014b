// SPDX-License-Identifier: GPL-3.0-or-later
// A small stand-in for libFuzzer where the compiler has none (g++): it runs a target on
// the seed files it is given and on a fixed number of inputs mutated from them, with the
// same options the suite gives libFuzzer (-runs=N, -max_len=N, -seed=N; a folder or a file
// as seeds). It finds less than libFuzzer, but the same run on every machine.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Pieces that the readers give a meaning to: line ends, a lesson's start, UTF-8 of one to
// four bytes and broken, control characters, the byte order mark.
const std::vector<std::string> Tokens = {
    "\n",
    "\r\n",
    "\r",
    "#",
    "# Lição\n",
    " ",
    "\t",
    std::string(1, '\0'),
    "\xEF\xBB\xBF",
    "\xC3\xA7",
    "\xE2\x82\xAC",
    "\xE2\x86\x92",
    "\xF0\x9F\x98\x80",
    "\xC3",
    "\xFF",
    "\x7F",
    "\xC2\x81",
    std::string(61, 'a'),
    "asdf jklç\n",
};

void mutate(Bytes& input, std::mt19937_64& random, std::size_t maxLen) {
    // Mostly one change, so that many inputs stay near a good file; now and then several.
    const int steps = 1 + (random() % 4 == 0 ? int(random() % 8) : 0);
    for (int s = 0; s < steps; ++s) {
        const std::size_t at = input.empty() ? 0 : std::size_t(random() % (input.size() + 1));
        switch (random() % 6) {
        case 0: // flip a bit
            if (!input.empty()) {
                input[std::min(at, input.size() - 1)] ^= std::uint8_t(1u << (random() % 8));
            }
            break;
        case 1: // a random byte
            input.insert(input.begin() + std::ptrdiff_t(at), std::uint8_t(random()));
            break;
        case 2: { // a token
            const std::string& t = Tokens[random() % Tokens.size()];
            input.insert(input.begin() + std::ptrdiff_t(at), t.begin(), t.end());
            break;
        }
        case 3: // cut a piece out
            if (!input.empty()) {
                const std::size_t n = std::min<std::size_t>(
                    input.size() - std::min(at, input.size()), 1 + random() % 64);
                input.erase(input.begin() + std::ptrdiff_t(std::min(at, input.size())),
                            input.begin() + std::ptrdiff_t(std::min(at + n, input.size())));
            }
            break;
        case 4: // repeat a piece
            if (!input.empty() && at < input.size()) {
                const std::size_t n = std::min<std::size_t>(input.size() - at, 1 + random() % 200);
                const Bytes piece(input.begin() + std::ptrdiff_t(at),
                                  input.begin() + std::ptrdiff_t(at + n));
                input.insert(input.begin() + std::ptrdiff_t(at), piece.begin(), piece.end());
            }
            break;
        default: // end the input here
            input.resize(std::min(at, input.size()));
            break;
        }
    }
    if (input.size() > maxLen) {
        input.resize(maxLen);
    }
}

bool option(const char* arg, const char* name, unsigned long long& value) {
    const std::size_t n = std::strlen(name);
    if (std::strncmp(arg, name, n) != 0) {
        return false;
    }
    value = std::strtoull(arg + n, nullptr, 10);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    unsigned long long runs = 10000;
    unsigned long long maxLen = 4096;
    unsigned long long seed = 1;
    std::vector<Bytes> seeds;
    for (int i = 1; i < argc; ++i) {
        if (option(argv[i], "-runs=", runs) || option(argv[i], "-max_len=", maxLen) ||
            option(argv[i], "-seed=", seed)) {
            continue;
        }
        const std::filesystem::path path(argv[i]);
        if (std::filesystem::is_directory(path)) {
            std::vector<std::filesystem::path> files;
            for (const auto& entry : std::filesystem::directory_iterator(path)) {
                files.push_back(entry.path());
            }
            std::sort(files.begin(), files.end());
            for (const auto& file : files) {
                seeds.push_back(readFile(file));
            }
        } else {
            seeds.push_back(readFile(path));
        }
    }
    seeds.push_back(Bytes());
    for (const Bytes& s : seeds) {
        LLVMFuzzerTestOneInput(s.data(), s.size());
    }
    std::mt19937_64 random(seed);
    for (unsigned long long run = 0; run < runs; ++run) {
        Bytes input = seeds[random() % seeds.size()];
        // A seed longer than the bound gives a piece of it: mostly its beginning, where a
        // file's first lesson starts, now and then one from further in.
        if (input.size() > maxLen) {
            const std::size_t start =
                random() % 4 == 0 ? std::size_t(random() % (input.size() - maxLen + 1)) : 0;
            input = Bytes(input.begin() + std::ptrdiff_t(start),
                          input.begin() + std::ptrdiff_t(start + maxLen));
        }
        mutate(input, random, std::size_t(maxLen));
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
    std::printf("Done %llu runs on %zu seeds (seed %llu)\n", runs, seeds.size(), seed);
    return 0;
}
