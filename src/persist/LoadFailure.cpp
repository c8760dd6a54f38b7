#include "persist/LoadFailure.h"

#include "model/Failure.h"

namespace zarv {

LoadProblem classify(const LoadFailure& failure) {
    if (!failure.unreadable.empty())
        return LoadProblem::Unreadable;
    if (failure.size == 0)
        return LoadProblem::Empty;
    if (!failure.beginsLikeConfiguration)
        return LoadProblem::NotAConfiguration;
    if (!failure.messages.empty() && failure.messages.front().isEndOfFile())
        return LoadProblem::EndsEarly;
    return LoadProblem::Damaged;
}

namespace {

constexpr std::string_view kUnchanged = " Your current work is unchanged.";

std::string unreadableDetails(const LoadFailure& failure) {
    if (failure.outOfMemory)
        return "not enough memory to load " + pathText(failure.path);
    return "Cannot read " + pathText(failure.path) + ": " + systemText(failure.unreadable);
}

std::string messageLines(const ReadMessages& messages) {
    std::string lines;
    for (const ReadMessage& message : messages.first(kDetailedMessages)) {
        if (!lines.empty())
            lines += '\n';
        lines += message.text();
    }
    if (messages.size() > kDetailedMessages)
        lines += "\n... and " + std::to_string(messages.size() - kDetailedMessages) + " more.";
    return lines;
}

std::string at(std::size_t offset) {
    return std::to_string(offset);
}

} // namespace

PlainWords inPlainWords(const LoadFailure& failure, std::string_view name) {
    const std::string file(name);
    std::string sentence;
    switch (classify(failure)) {
    case LoadProblem::Unreadable:
        if (failure.outOfMemory)
            return {"There is not enough memory to load " + file + "." + std::string(kUnchanged),
                    unreadableDetails(failure)};
        return {file + " could not be read: " + systemText(failure.unreadable) + "." +
                    std::string(kUnchanged),
                unreadableDetails(failure)};
    case LoadProblem::Empty:
        sentence = file + " is not a Quorvane configuration: it is empty.";
        break;
    case LoadProblem::EndsEarly:
        sentence = file + " is not a complete Quorvane configuration: it ends early (at byte " +
                   at(failure.firstProblemAt) + " of " + at(failure.size) + ").";
        break;
    case LoadProblem::NotAConfiguration:
        sentence = file + " is not a Quorvane configuration at all: its first bytes are wrong.";
        break;
    case LoadProblem::Damaged:
        sentence = file +
                   " is a damaged Quorvane configuration: its contents do not read "
                   "cleanly (first at byte " +
                   at(failure.firstProblemAt) + " of " + at(failure.size) + ").";
        break;
    }
    return {sentence + std::string(kUnchanged), messageLines(failure.messages)};
}

std::string briefly(const LoadFailure& failure) {
    switch (classify(failure)) {
    case LoadProblem::Unreadable:
        return unreadableDetails(failure);
    case LoadProblem::Empty:
        return "not a configuration (it is empty)";
    case LoadProblem::EndsEarly:
        return "not a complete configuration (it ends early at byte " + at(failure.firstProblemAt) +
               ")";
    case LoadProblem::NotAConfiguration:
        return "not a configuration (its first bytes are wrong)";
    case LoadProblem::Damaged:
        return "a damaged configuration (its contents do not read cleanly from byte " +
               at(failure.firstProblemAt) + ")";
    }
    return {};
}

} // namespace zarv
