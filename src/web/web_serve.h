#pragma once
// kegwise --serve: the page and the API on a local address until Ctrl+C.
#include <string>

struct ServeOptions {
    std::string listen = "127.0.0.1:8765";  // ADDR:PORT as given to --listen
    std::string token_file;                 // --token-file FILE (a host path); empty: a new token each start
};

// Serves until SIGINT (status 130) or SIGTERM (143); 1 when the server cannot
// start (the reason on standard error). Prints the pairing address and its
// QR code on standard output at the start.
int serve(const ServeOptions& options);
