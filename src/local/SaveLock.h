#pragma once

#include <QString>

#include <chrono>

// One save at a time in a directory of local files, among every manager of
// the host: an advisory lock on the directory itself. A save replaces its
// file by another one, so a lock on the file would not outlive the save
// that took it; the directory stays. The lock goes with the object, and
// with the process when it dies.
class SaveLock
{
public:
    // Tries to take the lock of `directory` for up to `wait`.
    SaveLock(const QString& directory, std::chrono::milliseconds wait);
    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    // The lock is held.
    bool held() const { return fd_ >= 0 && error_ == 0; }
    // Another save held the lock for all of `wait`.
    bool busy() const;
    // Why the lock is not held: the errno of the failure.
    int error() const { return error_; }
    // The lock cannot be had on this directory at all (a file system
    // without locks, a directory this user may not open): the save goes on
    // without one, as saves did before there was a lock.
    bool unavailable() const { return !held() && !busy(); }

private:
    int fd_ = -1;
    int error_ = 0;
};
