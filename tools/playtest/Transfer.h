#pragma once
// The save transfer between two devices through the API server, by taps alone. The
// sending device, with a save past the first episodes, opens the side menu, sends its
// save, cancels that transfer and sends again; the receiving device starts from a fresh
// data directory, plays the first episode (the side menu stays hidden until it is
// cleared), is refused the cancelled key, imports under the new one and shows the
// restart panel. Started again, it plays on with the sender's progress. The key and
// the id go from one device to the other as a player carries them: copied on the one,
// pasted on the other.

#include <filesystem>

#include "Main.h"
#include "Transcript.h"

namespace playtest {

struct TransferOptions {
    std::filesystem::path appDir;
    std::filesystem::path routesDir;
    AppSettings settings;         // must name the server
    std::filesystem::path shots;  // empty: no pictures
};

// Returns the number of faults.
int playTransfer(const TransferOptions& o, Transcript& log);

}  // namespace playtest
