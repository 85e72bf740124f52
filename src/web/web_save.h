#pragma once
// The answers that change a player's files: each one change, saved as the
// screens save it (the game file, the leaves beside it, the roster entry,
// the score sheet) through files/, under the data directory's save lock,
// held from the read of the games on disk to the last file written, so
// that nothing another Kegwise saved is lost or overwritten.
#include <string>

#include "platform/http/http_server.h"

// POST /api/players: {"name": NAME} registered as the player screen
// registers (the roster entry, an empty game file): 201, or 200 when the
// roster has the player already.
HttpResponse api_register(const std::string& body);
// POST /api/players/NAME/games: one game in the export's JSON form, checked
// as --import checks a row (422 with every reason; 409 "duplicate" for a
// game the player holds already), appended and saved: 201 with the game as
// saved. A player not on the roster is registered, as --import does.
HttpResponse api_add_game(const std::string& player, const std::string& body);
// PUT /api/players/NAME/games/N: game N replaced by the body's game, when
// game N on disk is still the one whose ETag `if_match` carries (else 409,
// nothing written; 428 without it). DELETE: game N removed, the same way.
HttpResponse api_change_game(const std::string& player, int game, const std::string* if_match, const std::string& body);
HttpResponse api_delete_game(const std::string& player, int game, const std::string* if_match);
