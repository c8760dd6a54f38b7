/*
 * Sorts a failed load into one LoadProblem and words it for two readers. classify() makes the
 * decision from the facts in the failure alone, and both inPlainWords() and briefly() switch on
 * its answer, so the window text and the tool line agree on the problem. The helpers between them
 * build the details and the byte positions.
 */
#include "persist/LoadFailure.h"

#include "model/Failure.h"
#include "model/Said.h"

namespace zarv {

// The order of the tests matters. A file that could not be read may also have size 0, and an empty
// file cannot begin like a configuration, so each earlier test keeps its case from the later ones.
LoadProblem classify(const LoadFailure& failure) {
    if (!failure.unreadable.empty())
        return LoadProblem::Unreadable;
    if (failure.size == 0)
        return LoadProblem::Empty;
    if (!failure.beginsLikeConfiguration)
        return LoadProblem::NotAConfiguration;
    // Only the first message counts: an end of file that follows another complaint is Damaged. So
    // is a failure with no messages at all.
    if (!failure.messages.empty() && failure.messages.front().isEndOfFile())
        return LoadProblem::EndsEarly;
    return LoadProblem::Damaged;
}

namespace {

std::string unreadableDetails(const LoadFailure& failure) {
    if (failure.outOfMemory)
        return said("not enough memory to load %1", {pathText(failure.path)});
    return said("Cannot read %1: %2", {pathText(failure.path), systemText(failure.unreadable)});
}

// With 25 messages this gives 20 lines and then "... and 5 more."; with none it gives an empty
// string.
std::string messageLines(const ReadMessages& messages) {
    std::string lines;
    for (const ReadMessage& message : messages.first(kDetailedMessages)) {
        if (!lines.empty())
            lines += '\n';
        lines += message.text();
    }
    if (messages.size() > kDetailedMessages)
        lines += said("\n... and %1 more.", {std::to_string(messages.size() - kDetailedMessages)});
    return lines;
}

std::string at(std::size_t offset) {
    return std::to_string(offset);
}

} // namespace

PlainWords inPlainWords(const LoadFailure& failure, std::string_view name) {
    const std::string file(name);
    // The sentences that say where in the file the reading went wrong.
    const auto placed = [&](const char* pattern) {
        // The order fixes the placeholders: %1 is the file, %2 the first problem, %3 the size, as
        // in "at byte 812 of 4096".
        return filled(pattern, {file, at(failure.firstProblemAt), at(failure.size)});
    };
    std::string sentence;
    switch (classify(failure)) {
    case LoadProblem::Unreadable:
        // The flag is looked at only once classify() has found `unreadable` set, so whoever sets
        // it must fill `unreadable` too.
        if (failure.outOfMemory)
            return {said("There is not enough memory to load %1. Your current work is unchanged.",
                         {file}),
                    unreadableDetails(failure)};
        return {said("%1 could not be read: %2. Your current work is unchanged.",
                     {file, systemText(failure.unreadable)}),
                unreadableDetails(failure)};
    case LoadProblem::Empty:
        sentence = said("%1 is not a Quorvane configuration: it is empty.", {file});
        break;
    case LoadProblem::EndsEarly:
        sentence = placed(said("%1 is not a complete Quorvane configuration: it ends early (at "
                               "byte %2 of %3)."));
        break;
    case LoadProblem::NotAConfiguration:
        sentence =
            said("%1 is not a Quorvane configuration at all: its first bytes are wrong.", {file});
        break;
    case LoadProblem::Damaged:
        sentence = placed(said("%1 is a damaged Quorvane configuration: its contents do not "
                               "read cleanly (first at byte %2 of %3)."));
        break;
    }
    // Unreadable has returned by now, because its details are the path and the system's reason,
    // not the reader's messages.
    return {sentence + said(" Your current work is unchanged."), messageLines(failure.messages)};
}

std::string briefly(const LoadFailure& failure) {
    switch (classify(failure)) {
    case LoadProblem::Unreadable:
        return unreadableDetails(failure);
    case LoadProblem::Empty:
        return said("not a configuration (it is empty)");
    case LoadProblem::EndsEarly:
        return said("not a complete configuration (it ends early at byte %1)",
                    {at(failure.firstProblemAt)});
    case LoadProblem::NotAConfiguration:
        return said("not a configuration (its first bytes are wrong)");
    case LoadProblem::Damaged:
        return said("a damaged configuration (its contents do not read cleanly from byte %1)",
                    {at(failure.firstProblemAt)});
    }
    // Each enumerator returns above; this satisfies the function's return for a value outside the
    // enum.
    return {};
}

} // namespace zarv
