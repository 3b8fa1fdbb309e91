#pragma once
// Every path the game asks of the API and push servers, answered as the game expects,
// and the save transfer's six requests with their own small state: keys issued, saves
// held until they are cancelled or fetched and completed.
//
// Paths under /stand-in/ steer the server from tests: `fail?path=P&mode=M` makes path P
// answer with M ("ng": res_stat ng, "status": HTTP 500, "hang": no answer for 8 s or
// until the server stops, "garbage": 512 bytes of binary noise, "cut": half of the
// answer its headers announce, then the connection closes; "big": a page of 10 MB;
// "long": a page of 240 kB;
// "endless": a page that goes on for a minute as fast as it is read; "ok": normal again);
// `requests` lists every request so far, one a line.

#include <mutex>
#include <string>
#include <vector>

namespace httplib {
class Server;
}

void addRoutes(httplib::Server& server);
// Releases every held ("hang") request, so that a stop never waits on one.
void stopRoutes();
