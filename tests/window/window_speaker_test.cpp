// The speaker's timeline on the sound card: when each segment is heard.
// The card asks for a buffer every 512 samples and the host's clock keeps
// step with it, so a sample's host time is known exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "hosts/support/speaker_schedule.h"

namespace zk {
namespace {

constexpr int kRate = 44100;
constexpr std::size_t kBuffer = 512;
constexpr double kBufferMs = 1000.0 * kBuffer / kRate;
constexpr double kServerQueueMs = 40;  // what the sound server keeps queued
constexpr double kLeadMs = kServerQueueMs + 2 * kBufferMs + 20;  // as the window host has it
constexpr double kSampleMs = 1000.0 / kRate;
constexpr double kRampMs = 3;  // the synthesiser's fade at the end of a sound

struct Queued {
    double atMs;  // host time at which the machine hands the segment over
    ToneSegment segment;
};

struct Span {
    double fromMs, toMs;
};

// How the card asks for sound: its clock may run at another speed than the
// host's, some sound servers ask for two buffers at once, and a server fills
// its whole queue when the card opens.
struct Card {
    double speed = 1;
    int buffersPerRequest = 1;
    int buffersAtOpen = 0;  // asked for at once, beside the first request's
};

// Plays the card for `lengthMs`, handing each segment over at its time, and
// returns the host times at which something was heard: runs of samples with
// no silence longer than a millisecond. With a card other than the plain one
// the times are the card's.
std::vector<Span> heard(const std::vector<Queued>& queued, double lengthMs, Card card = {}) {
    SpeakerSchedule schedule(kRate, kLeadMs);
    std::vector<std::int16_t> samples;
    std::size_t next = 0;
    const double requestMs = kBufferMs * card.buffersPerRequest / card.speed;
    for (double nowMs = 0; nowMs < lengthMs; nowMs += requestMs) {
        for (; next < queued.size() && queued[next].atMs <= nowMs; ++next)
            schedule.add(queued[next].segment);
        const int buffers = card.buffersPerRequest + (nowMs == 0 ? card.buffersAtOpen : 0);
        for (int i = 0; i < buffers; ++i) {
            std::vector<std::int16_t> buffer(kBuffer);
            schedule.render(buffer, nowMs);
            samples.insert(samples.end(), buffer.begin(), buffer.end());
        }
    }
    // The first buffer, asked for at 0, holds the host's time -kLeadMs.
    std::vector<Span> spans;
    constexpr std::size_t kLongestQuiet = kRate / 1000;
    std::size_t quiet = kLongestQuiet;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double ms = static_cast<double>(i) * kSampleMs - kLeadMs;
        if (samples[i] == 0) {
            ++quiet;
            continue;
        }
        if (quiet >= kLongestQuiet) spans.push_back({ms, ms});
        spans.back().toMs = ms + kSampleMs;
        quiet = 0;
    }
    return spans;
}

void expectSpans(const std::vector<Span>& got, const std::vector<Span>& sounded) {
    ASSERT_EQ(got.size(), sounded.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        // Never before its time; the fade adds its few milliseconds at the end.
        EXPECT_GE(got[i].fromMs, sounded[i].fromMs) << "span " << i;
        EXPECT_LT(got[i].fromMs, sounded[i].fromMs + 0.1) << "span " << i;
        EXPECT_GE(got[i].toMs, sounded[i].toMs) << "span " << i;
        EXPECT_LT(got[i].toMs, sounded[i].toMs + kRampMs + 0.1) << "span " << i;
    }
}

TEST(WindowSpeaker, ASegmentQueuedAheadSoundsAtItsTime) {
    expectSpans(heard({{0, {500, 440, 40}}}, 700), {{500, 540}});
}

TEST(WindowSpeaker, TheGapsBetweenSegmentsAreSilent) {
    expectSpans(heard({{0, {100, 440, 30}}, {0, {130, 0, 50}}, {0, {200, 880, 20}}}, 400),
                {{100, 130}, {200, 220}});
}

// A foreground tune: each note is handed over when the one before has ended
// on the host's clock, and still the notes join without a break.
TEST(WindowSpeaker, NotesHandedOverAtTheirStartJoinWithoutABreak) {
    expectSpans(heard({{0, {0, 440, 30}}, {30, {30, 660, 30}}, {60, {60, 880, 30}}}, 300),
                {{0, 90}});
}

// Handed over after its time, a segment is late but whole; so is the one it
// was joined to.
TEST(WindowSpeaker, ALateSegmentIsPlayedWholeAtOnce) {
    const std::vector<Span> got = heard({{200, {50, 440, 40}}, {200, {90, 660, 40}}}, 500);
    ASSERT_EQ(got.size(), 1u);
    const double handedOverAtMs = 200 - kLeadMs;
    EXPECT_GE(got[0].fromMs, handedOverAtMs);
    EXPECT_LT(got[0].fromMs, handedOverAtMs + kBufferMs);
    EXPECT_GE(got[0].toMs - got[0].fromMs, 80);
    EXPECT_LT(got[0].toMs - got[0].fromMs, 80 + kRampMs + 0.1);
}

// A card whose clock runs fast or slow, or that asks for two buffers at
// once, still plays a tune handed over note by note in one piece: a note
// that comes late follows at once, so the joins stay too short to fall
// silent.
TEST(WindowSpeaker, ATuneHandedOverNoteByNoteHoldsTogetherOnAnyCard) {
    std::vector<Queued> tune;
    for (int note = 0; note < 100; ++note) {
        const double startMs = 40.0 * note;
        tune.push_back({startMs, {startMs, note % 2 ? 440.0 : 660.0, 40}});
    }
    for (const Card card : {Card{0.99, 1}, Card{1, 1}, Card{1.01, 1}, Card{1, 2}}) {
        const std::vector<Span> got = heard(tune, 4200, card);
        ASSERT_EQ(got.size(), 1u) << "speed " << card.speed << " x" << card.buffersPerRequest;
        EXPECT_NEAR(got[0].toMs - got[0].fromMs, 4000 + kRampMs, 4000 * 0.01 + 1)
            << "speed " << card.speed << " x" << card.buffersPerRequest;
    }
}

// A song: the game hands each note and each rest over a little after its
// written time (it draws a syllable first), and the sound server took its
// whole queue when the card opened. Every note still sounds at its time.
TEST(WindowSpeaker, LateNotesKeepTheirTimesWhenTheServerTookItsQueueAtOnce) {
    constexpr double kDrawingMs = 15;
    std::vector<Queued> song;
    std::vector<Span> sung;
    for (int note = 0; note < 20; ++note) {
        const double startMs = 100.0 * note;
        song.push_back({startMs + kDrawingMs, {startMs, note % 2 ? 440.0 : 660.0, 80}});
        song.push_back({startMs + 80 + kDrawingMs, {startMs + 80, 0, 20}});
        sung.push_back({startMs, startMs + 80});
    }
    const int queueBuffers = static_cast<int>(std::ceil(kServerQueueMs / kBufferMs));
    expectSpans(heard(song, 2300, Card{.buffersAtOpen = queueBuffers}), sung);
}

}  // namespace
}  // namespace zk
