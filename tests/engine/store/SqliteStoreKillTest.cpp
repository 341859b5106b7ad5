// A writer process is killed at random moments; every value it was told had been saved must be
// there afterwards, and the database must be intact.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "RawDatabase.h"
#include "TempFolder.h"
#include "engine/core/IntegerText.h"
#include "engine/store/SqliteStore.h"

namespace {

using eng::SqliteStore;
namespace fs = std::filesystem;

constexpr std::uint32_t kDefaultSeed = 20240611;
constexpr int kDefaultRounds = 150;
constexpr int kLongestRunMicroseconds = 30000;
// Small, so the writer also gets killed in the middle of checkpoints.
constexpr int kWriterCheckpointPages = 32;
// Sequence numbers of round r start at r * kRoundSpan, so they grow across rounds.
constexpr std::int32_t kRoundSpan = 1 << 20;

const std::array<std::string, 6> kKeys = {"Energy", "Revoke", "endGameTime",
                                          "Win12",  "能量",   "'; DROP TABLE entries; --"};
constexpr int kKeyCount = static_cast<int>(kKeys.size());

// Sequence number s goes to key s % kKeyCount; each key alternates between an integer and a
// text, and the texts vary in length so some spill over several pages.
int KeyOf(std::int32_t sequence) {
    return sequence % kKeyCount;
}
bool IsText(std::int32_t sequence) {
    return (sequence / kKeyCount) % 2 == 1;
}
std::string TextFor(std::int32_t sequence) {
    return "t" + std::to_string(sequence) + ":" +
           std::string(static_cast<std::size_t>(std::int64_t{sequence} * 37 % 6000), 'x');
}

// The writer's report that a set has returned.
struct Ack {
    std::int32_t sequence;
};

[[noreturn]] void RunWriter(const fs::path& file, std::int32_t firstSequence, int ackFd) {
    try {
        SqliteStore store(file, kWriterCheckpointPages);
        for (std::int32_t sequence = firstSequence;; ++sequence) {
            const std::string& key = kKeys[static_cast<std::size_t>(KeyOf(sequence))];
            if (IsText(sequence)) {
                store.SetString(key, TextFor(sequence));
            } else {
                store.SetInt(key, sequence);
            }
            const Ack ack{sequence};
            if (::write(ackFd, &ack, sizeof ack) != static_cast<ssize_t>(sizeof ack)) {
                ::_exit(3);
            }
            store.Maintain();
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "writer: %s\n", error.what());
        ::_exit(2);
    }
}

// Reads the sequence number a key holds, checking that its type and text fit that number.
std::optional<std::int32_t> StoredSequence(const SqliteStore& store, int key) {
    const std::string& name = kKeys[static_cast<std::size_t>(key)];
    if (!store.HasKey(name)) {
        return std::nullopt;
    }
    const std::string text = store.GetString(name, "<int>");
    if (text == "<int>") {
        const std::int32_t sequence = store.GetInt(name, -1);
        EXPECT_FALSE(IsText(sequence)) << name << " holds integer " << sequence;
        return sequence;
    }
    const std::int32_t sequence = std::atoi(text.c_str() + 1);
    EXPECT_TRUE(IsText(sequence)) << name << " holds text for " << sequence;
    EXPECT_EQ(text, TextFor(sequence)) << name << " holds a mangled text";
    return sequence;
}

class Round {
  public:
    Round(fs::path file, std::int32_t firstSequence)
        : file_(std::move(file)), next_(firstSequence) {}

    // Starts the writer, lets it run for the given time, kills it and collects its acks.
    void Run(std::chrono::microseconds runTime) {
        std::array<int, 2> fds{};
        ASSERT_EQ(::pipe(fds.data()), 0) << std::strerror(errno);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0) << std::strerror(errno);
        if (child == 0) {
            ::close(fds[0]);
            RunWriter(file_, next_, fds[1]);
        }
        ::close(fds[1]);
        const auto deadline = std::chrono::steady_clock::now() + runTime;
        ReadAcksUntil(fds[0], deadline);
        ::kill(child, SIGKILL);
        ReadAcksUntil(fds[0], std::nullopt);
        ::close(fds[0]);

        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped by itself, status " << status;
    }

    // The latest acknowledged sequence of each key in this round, if any.
    const std::array<std::optional<std::int32_t>, kKeys.size()>& Acked() const { return acked_; }
    // The one set that may have been under way when the kill came.
    std::int32_t InFlight() const { return next_; }
    int AckCount() const { return ackCount_; }

  private:
    // Reads acks until the deadline, or until the writer's end of the pipe closes.
    void ReadAcksUntil(int fd, std::optional<std::chrono::steady_clock::time_point> deadline) {
        while (true) {
            timespec timeout{};
            if (deadline) {
                const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(
                    *deadline - std::chrono::steady_clock::now());
                if (left.count() <= 0) {
                    return;
                }
                timeout.tv_sec = static_cast<time_t>(left.count() / 1000000000);
                timeout.tv_nsec = static_cast<long>(left.count() % 1000000000);
            }
            pollfd waitFor{fd, POLLIN, 0};
            const int ready = ::ppoll(&waitFor, 1, deadline ? &timeout : nullptr, nullptr);
            if (ready <= 0) {
                continue;  // interrupted, or the deadline check above ends the wait
            }
            std::array<char, 4096> chunk{};
            const ssize_t got = ::read(fd, chunk.data(), chunk.size());
            if (got <= 0) {
                return;
            }
            pending_.append(chunk.data(), static_cast<std::size_t>(got));
            TakeAcks();
        }
    }

    void TakeAcks() {
        std::size_t offset = 0;
        for (; offset + sizeof(Ack) <= pending_.size(); offset += sizeof(Ack)) {
            Ack ack{};
            std::memcpy(&ack, pending_.data() + offset, sizeof ack);
            EXPECT_EQ(ack.sequence, next_) << "acks out of order";
            acked_[static_cast<std::size_t>(KeyOf(ack.sequence))] = ack.sequence;
            next_ = ack.sequence + 1;
            ++ackCount_;
        }
        pending_.erase(0, offset);
    }

    fs::path file_;
    std::int32_t next_;
    std::string pending_;
    std::array<std::optional<std::int32_t>, kKeys.size()> acked_{};
    int ackCount_ = 0;
};

// scripts/stress runs it at scale.
int Rounds() {
    const char* text = std::getenv("SNUGGLEFILL_STORE_KILL_ROUNDS");
    const auto rounds = text != nullptr ? eng::ReadInteger(text, 1, 1'000'000) : std::nullopt;
    return rounds ? static_cast<int>(*rounds) : kDefaultRounds;
}

std::uint32_t Seed() {
    const char* text = std::getenv("SNUGGLEFILL_STORE_KILL_SEED");
    return text != nullptr ? static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10))
                           : kDefaultSeed;
}

TEST(SqliteStoreKill, AcknowledgedValuesSurviveAKillAtAnyMoment) {
    const std::uint32_t seed = Seed();
    std::cout << "kill test seed " << seed << " (SNUGGLEFILL_STORE_KILL_SEED repeats a run)"
              << std::endl;
    RecordProperty("seed", std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> runTime(0, kLongestRunMicroseconds);

    const TempFolder folder;
    const fs::path file = folder.Path() / "settings.db";
    // What each key was found holding after the previous round.
    std::array<std::optional<std::int32_t>, kKeys.size()> saved{};
    int totalAcks = 0;
    int roundsWithAcks = 0;

    const int rounds = Rounds();
    for (int round = 1; round <= rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round) + ", seed " + std::to_string(seed));
        Round writer(file, round * kRoundSpan);
        writer.Run(std::chrono::microseconds(runTime(random)));
        if (HasFatalFailure()) {
            return;
        }
        totalAcks += writer.AckCount();
        roundsWithAcks += writer.AckCount() > 0 ? 1 : 0;

        ASSERT_EQ(RawDatabase(file).QueryText("PRAGMA integrity_check"), "ok");
        const SqliteStore store(file);
        for (int key = 0; key < kKeyCount; ++key) {
            const auto k = static_cast<std::size_t>(key);
            const std::optional<std::int32_t> before =
                writer.Acked()[k] ? writer.Acked()[k] : saved[k];
            const std::optional<std::int32_t> found = StoredSequence(store, key);
            if (!before) {
                // Never acknowledged: either absent or the write that was under way.
                EXPECT_TRUE(!found || *found == writer.InFlight()) << kKeys[k];
            } else {
                ASSERT_TRUE(found.has_value()) << kKeys[k] << " lost its value " << *before;
                EXPECT_TRUE(*found == *before || *found == writer.InFlight())
                    << kKeys[k] << " holds " << *found << ", acknowledged " << *before
                    << ", under way " << writer.InFlight();
            }
            saved[k] = found;
        }
    }
    std::cout << "kill test: " << rounds << " kills, " << totalAcks << " acknowledged sets, "
              << roundsWithAcks << " rounds killed after a set\n";
    // A writer that never got a set done would make every check above hold trivially.
    EXPECT_GT(roundsWithAcks, rounds / 4);
}

}  // namespace
