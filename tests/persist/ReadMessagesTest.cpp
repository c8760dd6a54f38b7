/*
 * Checks that a list of reader messages gives back what was added, in order, although it stores
 * repetition as runs. Each test adds messages to the list and to a plain vector, then compares
 * sizes and contents. Single messages, repeating patterns and whole groups added many times are
 * mixed, so that runs have to start, grow and end at awkward places.
 */
#include "persist/ReadMessage.h"

#include <gtest/gtest.h>

namespace zarv {
namespace {

using Kind = ReadMessage::Kind;
const ReadMessage kA{Kind::EofGetChar};
const ReadMessage kB{Kind::ExpectedObjectDefinition};
// The same kind as the next one with another value, so a run that compared kinds alone would merge
// the two.
const ReadMessage kC{Kind::CannotShare, 7};
const ReadMessage kD{Kind::CannotShare, 8};

std::vector<ReadMessage> repeat(std::vector<ReadMessage> pattern, int times) {
    std::vector<ReadMessage> out;
    for (int i = 0; i < times; ++i)
        out.insert(out.end(), pattern.begin(), pattern.end());
    return out;
}

// Runs are only how the messages are kept: whatever is added comes back in its order.
TEST(ReadMessagesTest, KeepsEveryMessageInOrder) {
    struct Case {
        const char* name;
        std::vector<std::vector<ReadMessage>> parts;
    };
    const Case cases[] = {
        {"nothing", {}},
        {"one", {{kA}}},
        {"one message over and over", {repeat({kA}, 13)}},
        {"two alternating, odd count", {repeat({kA, kB}, 9), {kA}}},
        {"a pattern of three", {repeat({kA, kB, kC}, 7)}},
        {"values tell messages apart", {repeat({kC, kD}, 5), repeat({kC}, 3)}},
        {"patterns one after another", {repeat({kA}, 10), repeat({kB}, 3), repeat({kA, kB}, 5)}},
        {"a pattern after a stray message", {{kC}, repeat({kA, kB, kA, kB}, 6), {kD}}},
    };
    for (const Case& c : cases) {
        ReadMessages messages;
        std::vector<ReadMessage> expected;
        for (const auto& part : c.parts)
            for (const ReadMessage& message : part) {
                messages.add(message);
                expected.push_back(message);
            }
        EXPECT_EQ(messages.size(), expected.size()) << c.name;
        EXPECT_EQ(messages.first(expected.size()), expected) << c.name;
        // Asking for more messages than there are must give just those present, as in the cases
        // with none or one. Otherwise the cut at three may fall inside a run.
        EXPECT_EQ(messages.first(3),
                  std::vector(expected.begin(),
                              expected.begin() + std::min<std::ptrdiff_t>(3, expected.size())))
            << c.name;
    }
}

TEST(ReadMessagesTest, GroupsAddedManyTimesJoinTheMessagesAroundThem) {
    const std::vector<ReadMessage> group{kA, kB, kA, kB};
    ReadMessages messages;
    std::vector<ReadMessage> expected;
    const auto single = [&](const ReadMessage& m) {
        messages.add(m);
        expected.push_back(m);
    };
    const auto many = [&](std::uint64_t times) {
        messages.add(group, times);
        for (std::uint64_t i = 0; i < times; ++i)
            expected.insert(expected.end(), group.begin(), group.end());
    };
    // Adds 4016 messages in all. The group arrives once message by message, then 1000 times at
    // once; after that half a group stands before the next repeats, so they start out of step with
    // it. Adding a group zero times must change nothing.
    single(kC);
    for (const ReadMessage& m : group)
        single(m);
    many(1000);
    single(kA);
    single(kB);
    many(0);
    many(2);
    single(kD);
    EXPECT_EQ(messages.size(), expected.size());
    EXPECT_EQ(messages.first(expected.size()), expected);

    ReadMessages huge;
    // Three billion groups of four make 12 billion messages, more than 32 bits can count and far
    // too many to store singly. Asking for five reads one message into the second repeat.
    huge.add(group, 3'000'000'000);
    EXPECT_EQ(huge.size(), 12'000'000'000u);
    EXPECT_EQ(huge.first(5), (std::vector{kA, kB, kA, kB, kA}));
}

} // namespace
} // namespace zarv
