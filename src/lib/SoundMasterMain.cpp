// The game's construction of the sound service, apart from the rest so that the
// service can be built on its own with any environment.
#include "Main.h"
#include "lib/SoundMaster.h"

SoundMaster::SoundMaster(Main* main_) : SoundMaster(main_, soundEnvOf(*main_)) {}
