#pragma once

namespace HvDestinationStrategy {

// Where a message goes besides its own destinations.
enum destinationStrategy
{
    // The common destinations and then the message's own.
    Both = 0,
    // The message's own destinations, or the common ones when it has none.
    OwnOrDefault = 1,
};

} // namespace HvDestinationStrategy
