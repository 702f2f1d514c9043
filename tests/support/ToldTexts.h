#pragma once

#include <QString>

// What the window tells of an answer that came from the service but could
// not be taken: one that cannot be read (not the list asked for, cut short,
// longer than the manager takes), and one whose rest never came.
namespace ToldTexts {

inline QString unreadableAnswer()
{
    return QStringLiteral("The Halvane client service sent an answer that cannot be read: it is cut short, is "
                          "not what was asked for, or is longer than the manager takes.");
}

inline QString cutShortAnswer()
{
    return QStringLiteral("The Halvane client service began its answer but did not send the rest of it in time.");
}

// Nothing came that answers the request before the deadline (what came
// for another request was dropped).
inline QString noAnswer()
{
    return QStringLiteral("It looks like Halvane client process doesn's work now. Unable to recieve message from "
                          "client's process");
}

} // namespace ToldTexts
