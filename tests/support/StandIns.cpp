// Stand-ins that let the framework tests link while the application object's source is
// not in the tree yet. The block drops out by itself once the real source exists.

#if !__has_include("Main.cpp")
#include "Main.h"

Main* Main::getInstance() { return nullptr; }
#endif
