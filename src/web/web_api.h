#pragma once
// The JSON answers of /api/ and the report page, each reading the files
// afresh (web_data.h).
#include <string>

#include "platform/http/http_server.h"

// A JSON answer: {"error": text} with the status.
HttpResponse json_error(int status, const std::string& text);
HttpResponse json_answer(int status, std::string body);

// GET /api/players: [{"name", "games", "average", "high", "last_date"}],
// in roster order.
HttpResponse api_players();
// GET /api/players/NAME/games: the export's JSON of the player's games.
HttpResponse api_games(const std::string& player);
// GET /api/players/NAME/games/N: that game as the export has it, its
// identity as the ETag that a PUT or DELETE carries in If-Match.
HttpResponse api_game(const std::string& player, int game);
// GET /api/players/NAME/stats: the statistics panel's figures.
HttpResponse api_stats(const std::string& player);
// GET /report/NAME: the report page.
HttpResponse report_page(const std::string& player);

// The ETag of the current player's game `index`: a digest of its key (its
// date, balls, split flags and comment: game_key.h), quoted.
std::string game_etag(int index);
