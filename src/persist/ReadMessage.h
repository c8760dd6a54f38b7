#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zarv {

/// One complaint of the archive reader, kept small because a damaged file
/// can give very many of them.
struct ReadMessage {
    enum class Kind : unsigned char {
        EofGetChar,
        EofGetData,
        EofGetCntrData,
        EofGetCString,
        ExpectedObjectDefinition,
        CannotShare,
        UnexpectedClass,
        NestingTooDeep,
    };

    Kind kind = Kind::EofGetChar;
    /// The object index of CannotShare; the class's place in the registry
    /// for UnexpectedClass.
    int value = 0;

    /// The message as the user reads it.
    [[nodiscard]] std::string text() const;
    /// Whether it says that the file ended where more was to be read.
    [[nodiscard]] bool isEndOfFile() const;

    friend bool operator==(const ReadMessage&, const ReadMessage&) = default;
};

/// The reader's complaints in order, however many.
///
/// A file cut short inside nested collections gives millions of messages in a few repeating
/// patterns (the four of a reference that the end cuts off, over and over), so runs of one
/// message, or of one group of up to four, are kept once with their count.
class ReadMessages {
public:
    /// The longest group kept as one run.
    static constexpr std::size_t kLongestGroup = 4;

    /// Adds one message.
    void add(ReadMessage message);
    /// Adds the messages of `group` in order, `times` over; a group longer than kLongestGroup
    /// goes in one message at a time.
    void add(std::span<const ReadMessage> group, std::uint64_t times);

    /// How many messages there are.
    [[nodiscard]] std::uint64_t size() const { return total_; }
    [[nodiscard]] bool empty() const { return total_ == 0; }
    /// The first message; only when not empty.
    [[nodiscard]] const ReadMessage& front() const { return runs_.front().group[0]; }

    /// Calls `f(group, times)` for each run in order: the messages of `group`, `times` over.
    template <class F> void forEachRun(F f) const {
        for (const Run& run : runs_)
            f(std::span<const ReadMessage>(run.group.data(), run.length), run.times);
    }
    /// The first `limit` messages, in order.
    [[nodiscard]] std::vector<ReadMessage> first(std::uint64_t limit) const;

private:
    struct Run {
        std::array<ReadMessage, kLongestGroup> group;
        std::uint8_t length = 0;
        std::uint64_t times = 0;
    };
    void mergeLast();

    std::vector<Run> runs_;
    std::uint64_t total_ = 0;
};

} // namespace zarv
