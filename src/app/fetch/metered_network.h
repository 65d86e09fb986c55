#pragma once

namespace hifz {

/// Whether the system says the network in use is metered (a phone's data,
/// say). False where it cannot tell: no network manager to ask.
bool onMeteredNetwork();

}  // namespace hifz
