/*
 * Turns the archive reader's complaints into text and keeps long lists of them compact. Both add
 * overloads append to one list of runs and then call mergeLast, which folds the newest run into
 * the one before it when their groups match. The total is counted apart from the runs, so folding
 * leaves it alone, and first unrolls the runs again in order.
 */
#include "persist/ReadMessage.h"

#include "persist/ClassRegistry.h"

#include <algorithm>

namespace zarv {

std::string ReadMessage::text() const {
    switch (kind) {
    case Kind::EofGetChar:
        return "Premature EOF - getChar";
    case Kind::EofGetData:
        return "Premature EOF - getData";
    case Kind::EofGetCntrData:
        return "Premature EOF - getCntrData";
    case Kind::EofGetCString:
        return "Premature EOF - getCString";
    case Kind::ExpectedObjectDefinition:
        return "Archiver expected an object definition";
    case Kind::CannotShare:
        return "Archiver cannot share object " + std::to_string(value);
    case Kind::UnexpectedClass: {
        const auto classes = classRegistry();
        // A negative value turns into a huge index here, so the one bounds check below covers both
        // ends and such a place reads as "unknown".
        const auto place = static_cast<std::size_t>(value);
        return "Unexpected object of class " +
               std::string(place < classes.size() ? classes[place].name : "unknown");
    }
    case Kind::NestingTooDeep:
        return "Archiver nesting too deep";
    }
    return {};
}

bool ReadMessage::isEndOfFile() const {
    return kind == Kind::EofGetChar || kind == Kind::EofGetData || kind == Kind::EofGetCntrData ||
           kind == Kind::EofGetCString;
}

// Single messages fill the last run up to a group of four; a group equal to the run before it
// joins that run. So any pattern of one, two or four messages collapses, wherever it starts.
void ReadMessages::add(ReadMessage message) {
    ++total_;
    if (!runs_.empty()) {
        Run& last = runs_.back();
        // Only a run that has not been repeated may still grow. With A B C D stored twice over, a
        // further A has to open a new run, or both repetitions would change.
        if (last.times == 1 && last.length < kLongestGroup) {
            last.group[last.length++] = message;
            mergeLast();
            return;
        }
    }
    Run run;
    run.group[0] = message;
    run.length = 1;
    run.times = 1;
    runs_.push_back(run);
    mergeLast();
}

void ReadMessages::add(std::span<const ReadMessage> group, std::uint64_t times) {
    if (group.empty() || times == 0)
        return;
    if (group.size() > kLongestGroup) {
        for (std::uint64_t i = 0; i < times; ++i)
            for (const ReadMessage& message : group)
                add(message);
        return;
    }
    total_ += group.size() * times;
    Run run;
    std::copy(group.begin(), group.end(), run.group.begin());
    run.length = static_cast<std::uint8_t>(group.size());
    run.times = times;
    runs_.push_back(run);
    mergeLast();
}

void ReadMessages::mergeLast() {
    if (runs_.size() < 2)
        return;
    Run& last = runs_.back();
    Run& before = runs_[runs_.size() - 2];
    // Messages match on kind and value, so CannotShare for objects 5 and 6 stays apart. The repeat
    // counts may differ: 3 and 5 add up to 8.
    if (before.length != last.length ||
        !std::equal(last.group.begin(), last.group.begin() + last.length, before.group.begin()))
        return;
    before.times += last.times;
    runs_.pop_back();
}

std::vector<ReadMessage> ReadMessages::first(std::uint64_t limit) const {
    std::vector<ReadMessage> out;
    out.reserve(static_cast<std::size_t>(std::min(limit, total_)));
    for (const Run& run : runs_)
        for (std::uint64_t i = 0; i < run.times; ++i)
            for (std::size_t k = 0; k < run.length; ++k) {
                // Tested before each message, so a limit of 6 over a repeated group of four gives
                // it once and then its first two.
                if (out.size() == limit)
                    return out;
                out.push_back(run.group[k]);
            }
    return out;
}

} // namespace zarv
