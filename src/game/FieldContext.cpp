// The field's managers as the application holds them.

#include "Main.h"
#include "game/GAME_BASE.h"

FieldContext FieldContext::fromMain() {
    Main* m = Main::getInstance();
    return {m->_tables.get(), m->pro.get(), m->bitmapDataMaster.get(), m->mcInBmpDisposer.get()};
}
