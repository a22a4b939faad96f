#pragma once
// The embedded demo server as a module of its own (libitdemo), which the simulator loads on a thread of its own as
// it starts: the HTTP server, TLS and crypto libraries it needs are mapped beside the client's start instead of
// before main. A plain C entry, so that nothing of C++ crosses the module's edge; no exception leaves it.

#include <stddef.h>

extern "C" {

struct itdemo_server;

// Starts the server on 127.0.0.1 with a free port, its world seeded on a thread of its own from here on, the pictures
// uploaded to it kept in the folder (a private temporary one when null); null when it cannot listen.
itdemo_server* itdemo_start(const char* upload_folder);
// The address it listens on: "127.0.0.1" and its port.
const char* itdemo_host(void);
int itdemo_port(const itdemo_server* server);
// Waits for the seeding: 1 when the world is made, else 0 and why in *error (freed with itdemo_free).
int itdemo_wait_world(itdemo_server* server, char** error);
// Stops the server, waiting for its calls under way, and frees it.
void itdemo_stop(itdemo_server* server);
// Hands every SMS the server sends from here on to the receiver, with the number and the text (good only during the
// call), on the sending server thread; a null receiver hands none. The receiver must not call the server.
typedef void (*itdemo_sms_receiver)(void* context, const char* cellphone, const char* text);
void itdemo_set_sms_receiver(itdemo_server* server, itdemo_sms_receiver receiver, void* context);
// The demo world's throw-away merchant key in this file, made unless it exists: 1 when it is there.
int itdemo_ensure_signing_key(const char* file);
// The key the payment providers' stand-ins sign their notices of paid orders with, good while the server lives.
const char* itdemo_payment_notice_key(const itdemo_server* server);
void itdemo_free(void* memory);
}
