#pragma once

#include <QStringList>

#include <sstream>
#include <streambuf>
#include <string>

// Catches what the code under test writes to std::cout and std::cerr (the
// log's standard-output destination and the logger's warnings) while it
// lives.
class OutputCapture
{
public:
    OutputCapture();
    ~OutputCapture();
    OutputCapture(const OutputCapture&) = delete;
    OutputCapture& operator=(const OutputCapture&) = delete;

    std::string out() const { return out_.str(); }
    std::string err() const { return err_.str(); }

    // The log lines written to standard output, each without its
    // "[date time] " stamp; a line without a stamp is marked "NO STAMP: ".
    QStringList logMessages() const { return messages(out()); }
    static QStringList messages(const std::string& log);

private:
    std::ostringstream out_;
    std::ostringstream err_;
    std::streambuf* previousOut_;
    std::streambuf* previousErr_;
};
