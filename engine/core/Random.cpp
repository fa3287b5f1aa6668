// engine/core/Random.cpp: a small deterministic generator (splitmix-seeded xorshift) with a script queue.
#include "engine/core/Random.h"

#include <deque>

namespace engine {
namespace {
// Keeps one process-wide state behind the static calls: the generator word, a draw counter and a
// queue of scripted values. next() counts the draw, then takes from the queue if it can and leaves
// the generator word untouched, so the seeded sequence resumes where it stopped. Seeding restarts
// word and counter but leaves queued values in place.
struct State {
    uint64_t s = 0x9E3779B97F4A7C15ull;
    uint64_t draws = 0;
    std::deque<uint32_t> scripted;
};
State& state() {
    static State st;
    return st;
}
uint64_t splitmix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}
}  // namespace

void Random::seed(uint32_t value) {
    State& st = state();
    // Setting the low bit keeps the state non-zero; the xorshift steps would turn 0 into 0
    // forever.
    st.s = splitmix(value) | 1;
    st.draws = 0;
}

uint32_t Random::next() {
    State& st = state();
    ++st.draws;
    if (!st.scripted.empty()) {
        uint32_t v = st.scripted.front();
        st.scripted.pop_front();
        // The mask applies to scripted values too: 0x80000001 comes back as 1.
        return v & kMax;
    }
    st.s ^= st.s >> 12;
    st.s ^= st.s << 25;
    st.s ^= st.s >> 27;
    return static_cast<uint32_t>((st.s * 2685821657736338717ull) >> 33) & kMax;
}

void Random::script(const std::vector<uint32_t>& values) {
    for (uint32_t v : values) state().scripted.push_back(v);
}

void Random::clearScript() { state().scripted.clear(); }

uint64_t Random::drawCount() { return state().draws; }

float Random::nextUnit() { return static_cast<float>(next()) / (static_cast<float>(kMax) + 1.0f); }

}  // namespace engine
