/*
 * Gives a comment back as its line, with the "#" that `text_` leaves out.
 */
#include "Comment.h"

std::string hv_config::Comment::get() const
{
    return "#" + text_;
}
