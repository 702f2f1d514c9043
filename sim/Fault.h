#pragma once

#include <string>

namespace hvsim {

// A way for the stand-in service to misbehave when it answers one command.
// Set per request prefix with ServiceSimulator::setFault. The list faults
// (NotAnArchive, LengthNotNumber) leave a plain reply as it is. Only NoReply
// and the replaced replies skip what the request would have done (a task
// started, a password set); the others let it happen.
class Fault
{
public:
    enum class Kind
    {
        // Read the request (and what follows it), answer nothing.
        NoReply,
        // Answer `text` instead of the normal reply, with nothing after it.
        ReplyText,
        // A list answered with `text` (default "WRONG KEYWORD") in place of
        // its keyword and nothing after it; a plain reply becomes `text`.
        WrongKeyword,
        // A list answered with its keyword, the right length message for
        // `text` (default "this is not an archive") and `text` as payload.
        NotAnArchive,
        // A list answered with its keyword and `text` (default "twelve")
        // as the length message, and nothing after it.
        LengthNotNumber,
        // The version verdict: "WRONG UTILITY VERSION. CLIENT VERSION:" and
        // `text` (default "2.2.0").
        WrongVersion,
        // "NO CONNECTION WITH HALVANE SERVER".
        NoServerConnection,
        // The normal reply, after `delayMs` milliseconds.
        Delay,
    };

    Kind kind = Kind::NoReply;
    std::string text;
    int delayMs = 0;
    // How many of the next matching requests misbehave; 0 means all of them.
    int times = 0;

    static Fault noReply(int times = 0) { return {Kind::NoReply, {}, 0, times}; }
    static Fault reply(std::string text, int times = 0)
    {
        return {Kind::ReplyText, std::move(text), 0, times};
    }
    static Fault wrongKeyword(std::string keyword = "WRONG KEYWORD", int times = 0)
    {
        return {Kind::WrongKeyword, std::move(keyword), 0, times};
    }
    static Fault notAnArchive(std::string payload = "this is not an archive", int times = 0)
    {
        return {Kind::NotAnArchive, std::move(payload), 0, times};
    }
    static Fault lengthNotNumber(std::string length = "twelve", int times = 0)
    {
        return {Kind::LengthNotNumber, std::move(length), 0, times};
    }
    static Fault wrongVersion(std::string version = "2.2.0", int times = 0)
    {
        return {Kind::WrongVersion, std::move(version), 0, times};
    }
    static Fault noServerConnection(int times = 0) { return {Kind::NoServerConnection, {}, 0, times}; }
    static Fault delay(int delayMs, int times = 0) { return {Kind::Delay, {}, delayMs, times}; }
};

} // namespace hvsim
