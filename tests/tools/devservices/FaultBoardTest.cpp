/*
 * Tests the board that keeps one fault per service: entries of the form "service=mode" go in
 * through Apply, and Get and Describe read the state back.
 */
#include "tools/devservices/FaultBoard.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

namespace devservices {
namespace {

TEST(FaultBoard, AppliesEachModeToItsService) {
    FaultBoard board;
    board.Apply("time=refuse");
    board.Apply("holiday=delay=250");
    board.Apply("content=http500");
    board.Apply("idcheck=malformed");
    EXPECT_EQ(board.Get(Service::Time).kind, FaultKind::Refuse);
    EXPECT_EQ(board.Get(Service::Holiday).kind, FaultKind::Delay);
    EXPECT_EQ(board.Get(Service::Holiday).delayMs, 250);
    EXPECT_EQ(board.Get(Service::Content).kind, FaultKind::Http500);
    EXPECT_EQ(board.Get(Service::IdCheck).kind, FaultKind::Malformed);
    // Describe lists the services in a fixed order, not in the order in which the entries were
    // applied.
    EXPECT_EQ(board.Describe(), "content=http500 idcheck=malformed time=refuse holiday=delay=250");

    board.Apply("time=endless");
    EXPECT_EQ(board.Get(Service::Time).kind, FaultKind::Endless);
    EXPECT_EQ(board.Describe(), "content=http500 idcheck=malformed time=endless holiday=delay=250");

    board.Apply("all=none");
    for (const Service service : kAllServices) {
        EXPECT_EQ(board.Get(service).kind, FaultKind::None);
    }
}

TEST(FaultBoard, RefusesWhatItDoesNotKnow) {
    FaultBoard board;
    // Covers a missing or empty mode, unknown names, and delays that are empty, negative, followed
    // by a unit or too long. The check after the loop shows that none of them left a trace.
    for (const char* entry : {"time", "time=", "weather=refuse", "time=flaky", "time=delay=",
                              "time=delay=-5", "time=delay=5ms", "time=delay=600001"}) {
        EXPECT_THROW(board.Apply(entry), std::invalid_argument) << entry;
    }
    EXPECT_EQ(board.Describe(), "content=none idcheck=none time=none holiday=none");
}

// Shutdown may run before or after the thread begins to sleep, and Sleep must return false either
// way. The join comes before completed is read, since the thread writes it.
TEST(FaultBoard, ShutdownCutsADelayShort) {
    FaultBoard board;
    bool completed = true;
    std::thread sleeper([&] { completed = board.Sleep(FaultBoard::kLongestDelayMs); });
    board.Shutdown();
    sleeper.join();
    EXPECT_FALSE(completed);
}

}  // namespace
}  // namespace devservices
