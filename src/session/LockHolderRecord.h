#pragma once

#include <optional>
#include <string>

#include <sys/types.h>

// A note, beside the exchange lock, of the manager that holds it: its
// process and the lock it took (the semaphore's file, which a restarted
// service makes anew). The exchange lock is a semaphore that knows no
// owner, so a manager that dies holding it leaves it held for ever; with
// the note, the next one can tell that lock from one in use and give it
// back.
//
// The holder keeps an advisory lock on the note for as long as it holds the
// exchange lock, and empties the note before it gives the exchange lock
// back. A note that is not empty, whose advisory lock is free, that names
// the lock as it is now and a process that no longer exists, was left by a
// holder that died. The client service writes no note: a lock it holds is
// never taken for abandoned.
class LockHolderRecord
{
public:
    explicit LockHolderRecord(std::string path);
    ~LockHolderRecord();
    LockHolderRecord(const LockHolderRecord&) = delete;
    LockHolderRecord& operator=(const LockHolderRecord&) = delete;

    // Just after the exchange lock was taken: this process holds
    // `lockFile`.
    void claim(const std::string& lockFile);
    // Just before the exchange lock is given back.
    void release();

    // The process that died holding `lockFile`, when the note says one did.
    static std::optional<pid_t> abandonedBy(const std::string& path, const std::string& lockFile);
    // Empties the note if it still says that `holder` died holding
    // `lockFile`; true when it did, and the caller is then the one that
    // gives the lock back for it (two managers doing so at once would let
    // two holders in).
    static bool takeOver(const std::string& path, const std::string& lockFile, pid_t holder);

    // What a note says: the process that holds the lock and the lock's
    // identity. The note is writable by every user, so anything may stand
    // in it; what does not read as a note says nothing.
    struct Note
    {
        pid_t pid = 0;
        std::string lock;
    };
    static std::optional<Note> parse(const std::string& text);

    // The note's descriptor while this process holds the lock, for emptying
    // it on the ways out that run no destructor; -1 when none.
    int descriptor() const { return fd_; }

private:
    std::string path_;
    int fd_ = -1;
};
