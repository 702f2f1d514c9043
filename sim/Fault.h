#pragma once

#include <cstddef>
#include <string>

namespace hvsim {

// A way for the stand-in service to misbehave when it answers one command.
// Set per request prefix with ServiceSimulator::setFault. The list faults
// (NotAnArchive, LengthNotNumber and those after Delay) leave a plain reply
// as it is. Only NoReply
// and the replaced replies skip what the request would have done (a task
// started, a password set); the others let it happen. The last two are no
// faults at all: a list written as another client service may write it,
// which the manager must take as it takes the usual one.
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
        // A list answered with its keyword, the right length message and its
        // payload, in which the element count of the list reads `text`
        // (default "50000000").
        HugeCount,
        // A list answered with its keyword and the length of its whole
        // payload, then only the first `bytes` bytes of the payload (in
        // messages as usual).
        TruncatedPayload,
        // A list whose payload is cut to its first `bytes` bytes, with the
        // length message of the cut payload: the framing agrees, the archive
        // is cut short.
        CutArchive,
        // A list answered as usual, with `text` (default "junk") after the
        // payload: in its last message when there is room, else as one more
        // message.
        BytesAfterPayload,
        // A list answered with its keyword and `text` (default "3221225472",
        // 3 GiB) as the length message, then a payload without end in full
        // messages, `delayMs` milliseconds apart (0: as fast as the queue
        // takes them): until the manager sends its next request, a message
        // cannot be sent before the deadline, or the service stops.
        // Meanwhile nothing else is answered. The payload reads as the list
        // it should be, its last element written again and again under a
        // count that fits the length; with `junk` (or for an empty list) it
        // is 'x' bytes.
        EndlessStream,
        // A list answered with its keyword and the right length message, then
        // nothing: a service that went away in the middle of the transfer.
        GoneAfterLength,
        // A list answered as usual, but its archive is the text Boost has
        // written while the archive is still open: without the line end
        // that closes it.
        ArchiveLeftOpen,
        // A list answered as usual, but its length message is written as
        // `text` (default " #\n") with the length's digits in place of the
        // '#': white space around the number.
        PaddedLength,
    };

    Kind kind = Kind::NoReply;
    std::string text;
    int delayMs = 0;
    // How many of the next matching requests misbehave; 0 means all of them.
    int times = 0;
    // How many bytes of the payload TruncatedPayload and CutArchive keep.
    std::size_t bytes = 0;
    // EndlessStream: 'x' bytes instead of a list.
    bool junk = false;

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
    static Fault hugeCount(std::string count = "50000000", int times = 0)
    {
        return {Kind::HugeCount, std::move(count), 0, times};
    }
    static Fault truncatedPayload(std::size_t keep, int times = 0)
    {
        return {Kind::TruncatedPayload, {}, 0, times, keep};
    }
    static Fault cutArchive(std::size_t keep, int times = 0)
    {
        return {Kind::CutArchive, {}, 0, times, keep};
    }
    static Fault bytesAfterPayload(std::string bytes = "junk", int times = 0)
    {
        return {Kind::BytesAfterPayload, std::move(bytes), 0, times};
    }
    static Fault endlessStream(std::string length = "3221225472", int pauseMs = 0, int times = 0)
    {
        return {Kind::EndlessStream, std::move(length), pauseMs, times};
    }
    static Fault endlessJunk(std::string length = "3221225472", int pauseMs = 0, int times = 0)
    {
        return {Kind::EndlessStream, std::move(length), pauseMs, times, 0, true};
    }
    static Fault goneAfterLength(int times = 0) { return {Kind::GoneAfterLength, {}, 0, times}; }
    static Fault archiveLeftOpen(int times = 0) { return {Kind::ArchiveLeftOpen, {}, 0, times}; }
    static Fault paddedLength(std::string form = " #\n", int times = 0)
    {
        return {Kind::PaddedLength, std::move(form), 0, times};
    }
};

} // namespace hvsim
